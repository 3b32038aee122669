// Rendering of the synthesiser's voices. Envelopes and glides run as per-sample multipliers so the
// inner loops do table lookups and multiplies only; harmonics above 0.45 x the sample rate are
// skipped (they would alias).
#include "engine/audio/synth/Instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synth/SineTable.h"

namespace engine::synth {

// Renders single notes and noise hits and mixes them into a SampleBuffer. AddTone, AddBell and
// AddNoise each take the thread's work arrays from Work, fill them with a mono signal and pass
// them to SampleBufferMix, which applies gain and pan; AddKick and AddSnare layer such calls, and
// AddHat shapes one noise. The arrays are shared by the notes of a thread, so a note must be mixed
// before the next one begins. ReleaseScratch gives their memory back once a clip is done.
float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

namespace {

// Per-note work arrays, reused between notes (synthesis runs on one thread at a time per clip;
// thread_local keeps parallel generation of different clips safe).
struct Scratch {
    // AddPartial multiplies it by the harmonic number, so the partials of a tone follow the same
    // glide and vibrato.
    std::vector<uint32_t> phase;   // fundamental phase per frame
    std::vector<float> env;        // amplitude envelope per frame
    std::vector<float> acc;        // summed partials per frame
};
thread_local Scratch t_scratch;

Scratch& Work(size_t frames) {
    Scratch& scratch = t_scratch;
    // The three arrays grow together, so the size of phase speaks for them all. They may be longer
    // than the note, which is why callers pass frame counts along.
    if (scratch.phase.size() < frames) {
        scratch.phase.resize(frames);
        scratch.env.resize(frames);
        scratch.acc.resize(frames);
    }
    // Partials are added into acc, so the last note's samples must go. phase and env are left
    // stale: a caller that reads them writes its frames first.
    std::fill(scratch.acc.begin(), scratch.acc.begin() + static_cast<long>(frames), 0.0f);
    return scratch;
}

// acc[i] += amp * decay^i * sin(phase[i] * harmonic): the inner loop of every tone. Four
// interleaved amplitude chains keep the multiplies independent; the loop stops once the partial
// has decayed below -100 dB of its start.
void AddPartial(float* acc, const uint32_t* phase, long frames, uint32_t harmonic, float amp, float decayMul) {
    if (decayMul < 1.0f) {
        // Solves decayMul^n = 1e-5 for n. At a decay of 14 per second that is 11.5 / 14, about
        // 0.82 s, however long the note is.
        const double audible = std::log(1e-5) / std::log(static_cast<double>(decayMul));
        frames = std::min(frames, static_cast<long>(audible) + 1);
    }
    const float* table = SineTable::Data();
    const float m2 = decayMul * decayMul, m4 = m2 * m2;
    // The chains start at decay^0 to decay^3 and each round multiplies them by decay^4. After the
    // loop a0 holds the amplitude for frame i, so the tail goes on without a jump.
    float a0 = amp, a1 = amp * decayMul, a2 = amp * m2, a3 = a1 * m2;
    long i = 0;
    for (; i + 4 <= frames; i += 4) {
        acc[i] += a0 * SineTable::At(table, phase[i] * harmonic);
        acc[i + 1] += a1 * SineTable::At(table, phase[i + 1] * harmonic);
        acc[i + 2] += a2 * SineTable::At(table, phase[i + 2] * harmonic);
        acc[i + 3] += a3 * SineTable::At(table, phase[i + 3] * harmonic);
        a0 *= m4;
        a1 *= m4;
        a2 *= m4;
        a3 *= m4;
    }
    for (; i < frames; ++i) {
        acc[i] += a0 * SineTable::At(table, phase[i] * harmonic);
        a0 *= decayMul;
    }
}

// Linear pan law with the centre at full level in both channels.
void PanGains(float pan, float& left, float& right) {
    // Pan -1 gives left 1 and right 0, pan 0 gives 1 and 1, pan 0.5 gives 0.5 and 1.
    const float r = 0.5f + 0.5f * pan;
    left = std::min(1.0f, 2.0f * (1.0f - r));
    right = std::min(1.0f, 2.0f * r);
}

// Mixes a rendered note into the buffer at its pan (mono buffers ignore the pan).
void SampleBufferMix(SampleBuffer& buffer, long first, const float* mono, const float* env, long frames, float gain,
                     float pan) {
    float left = 1, right = 1;
    if (buffer.Channels() == 2) PanGains(pan, left, right);
    buffer.MixIn(first, mono, env, frames, gain * left, gain * right);
}

}  // namespace

void ReleaseScratch() { t_scratch = Scratch(); }

void AddTone(SampleBuffer& buffer, const Tone& tone) {
    const double rate = buffer.Rate();
    const long first = buffer.FrameAt(tone.start);
    const long holdFrames = static_cast<long>(tone.duration * rate);
    const long releaseFrames = std::max(1L, static_cast<long>(tone.release * rate));
    const long attackFrames = std::max(1L, static_cast<long>(tone.attack * rate));
    // The release comes after the duration, so a kick body of 0.22 s with a 0.03 s release lasts
    // 0.25 s. The minimum of one frame keeps the ramps from dividing by zero.
    const long total = holdFrames + releaseFrames;

    const double glideFrames = std::max(1.0, (tone.glideTime > 0 ? tone.glideTime : tone.duration) * rate);
    // The same ratio each frame, so pitch moves evenly to the ear: a kick going from 150 to 48 Hz
    // passes about 85 Hz halfway, not 99. An endFreq of 0 means no glide.
    const double glideMul = tone.endFreq > 0 ? std::pow(static_cast<double>(tone.endFreq) / tone.freq, 1.0 / glideFrames) : 1.0;
    // The highest pitch the note can reach, so a harmonic is dropped whole if glide or vibrato
    // would take it past the limit.
    const float topFreq = std::max(tone.freq, tone.endFreq) * (1.0f + tone.vibratoDepth);

    Scratch& w = Work(static_cast<size_t>(total));
    // Phase of the fundamental: glide and vibrato shape the step; a plain note has a fixed step.
    {
        uint32_t phase = 0, vibPhase = 0;
        double step = tone.freq / rate * SineTable::PHASE_UNIT;
        const uint32_t vibStep = SineTable::Step(tone.vibratoHz, rate);
        const long glideEnd = tone.endFreq > 0 ? static_cast<long>(glideFrames) : 0;
        for (long i = 0; i < total; ++i) {
            w.phase[i] = phase;
            double s = step;
            if (tone.vibratoDepth > 0) {
                // Works on the copy s: the vibrato must not build up in step, which carries the
                // glide.
                s *= 1.0 + tone.vibratoDepth * SineTable::At(vibPhase);
                vibPhase += vibStep;
            }
            phase += static_cast<uint32_t>(static_cast<int64_t>(s));
            if (i < glideEnd) step *= glideMul;
        }
    }
    // Envelope: linear attack, hold, linear release, optional tremolo.
    {
        uint32_t tremPhase = 0;
        const uint32_t tremStep = SineTable::Step(tone.tremoloHz, rate);
        for (long i = 0; i < total; ++i) {
            float e = i < attackFrames ? static_cast<float>(i) / attackFrames : 1.0f;
            if (i >= holdFrames) e *= 1.0f - static_cast<float>(i - holdFrames) / releaseFrames;
            if (tone.tremoloDepth > 0) {
                // Only lowers the level: a depth of 0.4 swings it between 1 and 0.6.
                e *= 1.0f - tone.tremoloDepth * 0.5f * (1.0f + SineTable::At(tremPhase));
                tremPhase += tremStep;
            }
            w.env[i] = e;
        }
    }
    bool any = false;
    for (int n = 0; n < 8; ++n) {
        if (tone.harmonics[n] == 0 || topFreq * (n + 1) > 0.45 * rate) continue;
        // Decay per second grows with the harmonic: decay 7 and partialDecay 9 give the third
        // harmonic (n = 2) 25, so the note dulls as it rings.
        const double d = tone.decay + tone.partialDecay * n;
        AddPartial(w.acc.data(), w.phase.data(), total, static_cast<uint32_t>(n + 1), tone.harmonics[n],
                   static_cast<float>(std::exp(-d / rate)));
        any = true;
    }
    if (any) SampleBufferMix(buffer, first, w.acc.data(), w.env.data(), total, tone.gain, tone.pan);
}

void AddBell(SampleBuffer& buffer, double start, float freq, float gain, double ring, float pan) {
    // Ratios of a small struck bar/bell; the upper partials fade first, leaving a pure tone.
    static constexpr float RATIOS[] = {1.0f, 2.0f, 2.76f, 4.07f, 5.4f};
    static constexpr float AMPS[] = {1.0f, 0.45f, 0.35f, 0.2f, 0.12f};
    const double rate = buffer.Rate();
    const long total = static_cast<long>(ring * rate) + static_cast<long>(0.02 * rate);
    Scratch& w = Work(static_cast<size_t>(total));
    for (int p = 0; p < 5; ++p) {
        const double hz = freq * RATIOS[p];
        if (hz > 0.45 * rate) continue;
        const uint32_t step = SineTable::Step(hz, rate);
        uint32_t phase = 0;
        float amp = AMPS[p];
        // Scaled by ring: after ring seconds the fundamental has fallen to e^-3, about 5%, and the
        // fifth partial to e^-13.
        const float decayMul = static_cast<float>(std::exp(-(3.0 + 2.5 * p) / ring / rate));
        float* acc = w.acc.data();
        const float* table = SineTable::Data();
        for (long i = 0; i < total; ++i) {
            acc[i] += amp * SineTable::At(table, phase);
            phase += step;
            amp *= decayMul;
        }
    }
    const long attack = std::max(1L, static_cast<long>(0.001 * rate)), release = static_cast<long>(0.02 * rate);
    for (long i = 0; i < total; ++i) {
        float e = i < attack ? static_cast<float>(i) / attack : 1.0f;
        // The fade covers just the 20 ms added to total beyond ring.
        if (i >= total - release) e *= static_cast<float>(total - i) / release;
        w.env[i] = e;
    }
    SampleBufferMix(buffer, buffer.FrameAt(start), w.acc.data(), w.env.data(), total, gain, pan);
}

void AddNoise(SampleBuffer& buffer, const Noise& noise, NoiseSource& random) {
    const double rate = buffer.Rate();
    const long first = buffer.FrameAt(noise.start);
    const long total = std::max(1L, static_cast<long>(noise.duration * rate));
    const long attackFrames = std::max(1L, static_cast<long>(noise.attack * rate));
    // A third of the hit or 15 ms, whichever is less, so a short one keeps its body: 14 ms fades
    // over about 4.7 ms, 50 ms over the full 15.
    const long fadeFrames = std::max(1L, std::min(total / 3, static_cast<long>(0.015 * rate)));
    const double decayMul = std::exp(-noise.decay / rate);
    const bool sweep = noise.endHz > 0 && noise.endHz != noise.hz;
    const double sweepMul = sweep ? std::pow(static_cast<double>(noise.endHz) / noise.hz, 1.0 / total) : 1.0;
    constexpr int SWEEP_STEP = 32;   // frames between coefficient updates of a sweep

    Biquad filter(noise.kind, noise.hz, noise.q, rate);
    Scratch& w = Work(static_cast<size_t>(total));
    double hz = noise.hz, env = 1.0;
    uint32_t tremPhase = 0;
    const uint32_t tremStep = SineTable::Step(noise.tremoloHz, rate);
    for (long i = 0; i < total; ++i) {
        // The filter follows hz in steps of 32 frames, which avoids a sine and cosine per frame;
        // frame 0 has its coefficients from the constructor.
        if (sweep && i % SWEEP_STEP == 0 && i > 0) filter.Set(noise.kind, hz, noise.q, rate);
        float e = static_cast<float>(env);
        if (i < attackFrames) {
            e *= static_cast<float>(i) / attackFrames;
        } else {
            // Decay waits for the attack to finish, so a slow swell still reaches full level; in
            // AddTone the decay runs from the first frame.
            env *= decayMul;
        }
        if (i >= total - fadeFrames) e *= static_cast<float>(total - i) / fadeFrames;
        if (noise.tremoloDepth > 0) {
            e *= 1.0f - noise.tremoloDepth * 0.5f * (1.0f + SineTable::At(tremPhase));
            tremPhase += tremStep;
        }
        w.acc[i] = filter.Process(random.White()) * e;
        hz *= sweepMul;
    }
    // The envelope is already multiplied into acc, hence the null env.
    SampleBufferMix(buffer, first, w.acc.data(), nullptr, total, noise.gain, noise.pan);
}

void AddKick(SampleBuffer& buffer, double start, float gain, float pan) {
    Tone body;
    body.start = start;
    body.freq = 150;
    body.endFreq = 48;
    body.glideTime = 0.09;
    body.duration = 0.22;
    body.release = 0.03;
    body.attack = 0.0015;
    body.decay = 14;
    body.gain = gain;
    body.pan = pan;
    AddTone(buffer, body);
    // The copy brings start, attack, pan and harmonics along, so changing those in body changes
    // the click too.
    Tone click = body;   // a short bright edge so the kick reads on small speakers
    click.freq = 1400;
    click.endFreq = 300;
    click.glideTime = 0.01;
    click.duration = 0.012;
    click.release = 0.006;
    click.decay = 120;
    click.gain = gain * 0.25f;
    AddTone(buffer, click);
}

void AddSnare(SampleBuffer& buffer, double start, float gain, NoiseSource& random, float pan) {
    Noise n;
    n.start = start;
    n.duration = 0.2;
    n.attack = 0.001;
    n.decay = 22;
    n.kind = Biquad::Kind::BandPass;
    n.hz = 2200;
    n.q = 0.6f;
    n.gain = gain * 1.6f;
    n.pan = pan;
    AddNoise(buffer, n, random);
    Tone body;
    body.start = start;
    body.freq = 200;
    body.endFreq = 170;
    body.duration = 0.1;
    body.decay = 30;
    body.gain = gain * 0.5f;
    body.pan = pan;
    AddTone(buffer, body);
}

void AddHat(SampleBuffer& buffer, double start, float gain, NoiseSource& random, float pan, bool open) {
    Noise n;
    n.start = start;
    n.duration = open ? 0.18 : 0.05;
    n.attack = 0.0008;
    // Decay goes with the length: about e^-2.9 is left at the end when open and e^-3.5 when
    // closed, before the final fade.
    n.decay = open ? 16.0f : 70.0f;
    n.kind = Biquad::Kind::HighPass;
    n.hz = 7500;
    n.q = 0.7f;
    n.gain = gain;
    n.pan = pan;
    AddNoise(buffer, n, random);
}

}  // namespace engine::synth
