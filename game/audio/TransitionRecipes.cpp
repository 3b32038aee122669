// The cue heard when the player's racer turns into an animal: a soft "poof" shared by all, then a
// short call that says which animal it is. Mono, 0.5 to 1 s.
#include <functional>
#include <string>
#include <utility>

#include "engine/audio/synth/Instruments.h"
#include "audio/Recipes.h"

using namespace engine::synth;
using engine::AudioClip;

namespace SoundRecipes {

namespace {

// A voice-like tone: a fundamental with a falling row of harmonics.
Tone Call(double start, float freq, float endFreq, double duration, float gain) {
    // The defaults suit a sung note: 15 ms to open, 50 ms to close, and five partials falling from
    // 1 to 0.08. Recipes overwrite single fields on the tone they get back, so a change here
    // reaches each call that leaves that field alone.
    Tone t{
        .start = start,
        .duration = duration,
        .freq = freq,
        .endFreq = endFreq,
        .gain = gain,
        .attack = 0.015,
        .release = 0.05,
        .decay = 2,
        .harmonics = {1, 0.5f, 0.3f, 0.15f, 0.08f, 0, 0, 0},
    };
    return t;
}

// Starts a cue with the poof already mixed into a one-shot buffer, so that the animal's sounds are
// added on top of it. The generator comes in by reference because the poof and the recipe's own
// noises share it; the recipe adds those noises after this call.
SampleBuffer Begin(double seconds, NoiseSource& random) {
    SampleBuffer b(seconds, 1, false);
    Noise poof{
        .duration = 0.16,
        .attack = 0.006,
        .decay = 20,
        .hz = 1500,
        .endHz = 700,
        .q = 0.5f,
        .gain = 0.35f,
    };
    AddNoise(b, poof, random);
    return b;
}

// The order matters. The offset goes first, since removing it after the fades would lift the
// silent edges off zero. The level goes last, since a fade can lower the loudest sample and leave
// the peak under TRANSITION_PEAK. The buffer is moved from at the end, so a recipe must not touch
// it after this call.
std::shared_ptr<AudioClip> Finish(SampleBuffer& b, const std::string& name) {
    b.RemoveDc();
    // A one-shot that starts or stops away from zero clicks. The terrain loops have no such step,
    // because fading their ends would leave a dip at the seam.
    b.FadeEdges(0.0005, 0.015);
    b.NormalizePeak(TRANSITION_PEAK);
    return std::move(b).ToClip(name);
}

std::shared_ptr<AudioClip> Monkey() {
    // "Oo-oo-ah-ah": two low hoots, two higher calls, each sliding up.
    NoiseSource random = NoiseSource::FromName("transition_monkey");
    SampleBuffer b = Begin(0.75, random);
    struct Hoot { double t, len; float from, to; };
    // Each hoot ends before the next begins: 0.05 to 0.15, 0.18 to 0.28, 0.32 to 0.45 and 0.5 to
    // 0.64 s. A longer one would run into its neighbour; the last leaves 0.11 s of the buffer.
    for (const Hoot& h : {Hoot{0.05, 0.1, 420, 620}, Hoot{0.18, 0.1, 440, 660}, Hoot{0.32, 0.13, 620, 980},
                          Hoot{0.5, 0.14, 600, 950}}) {
        Tone t = Call(h.t, h.from, h.to, h.len, 0.5f);
        t.vibratoHz = 8;
        t.vibratoDepth = 0.03f;
        t.decay = 4;
        AddTone(b, t);
    }
    return Finish(b, "transition_monkey");
}

std::shared_ptr<AudioClip> Horse() {
    // A fluttering whinny falling in pitch, then two hoof clops.
    NoiseSource random = NoiseSource::FromName("transition_horse");
    SampleBuffer b = Begin(0.88, random);
    Tone whinny = Call(0.03, 1100, 700, 0.55, 0.5f);
    whinny.attack = 0.03;
    whinny.decay = 2.5f;
    whinny.vibratoHz = 11;
    whinny.vibratoDepth = 0.06f;
    whinny.harmonics = {1, 0.6f, 0.4f, 0.25f, 0.15f, 0, 0, 0};
    AddTone(b, whinny);
    // The whinny ends at 0.03 + 0.55 = 0.58 s, so both clops stand clear of it. The second lasts
    // until 0.795 s, inside the 0.88 s buffer.
    for (double t : {0.64, 0.76}) {
        Tone clop{
            .start = t,
            .duration = 0.035,
            .freq = 700,
            .gain = 0.5f,
            .attack = 0.0005,
            .release = 0.02,
            .decay = 70,
            .harmonics = {1, 0, 0.4f, 0, 0, 0, 0, 0},
        };
        AddTone(b, clop);
        // Shares the clop's start so that the two are heard as one strike: 10 ms of noise for the
        // contact, 35 ms of tone for the hollow ring.
        Noise knock{
            .start = t,
            .duration = 0.01,
            .attack = 0.0003,
            .decay = 300,
            .hz = 2000,
            .gain = 0.4f,
        };
        AddNoise(b, knock, random);
    }
    return Finish(b, "transition_horse");
}

std::shared_ptr<AudioClip> Fish() {
    // A splash and a string of bubbles rising in pitch.
    NoiseSource random = NoiseSource::FromName("transition_fish");
    SampleBuffer b = Begin(0.68, random);
    Noise splash{
        .start = 0.02,
        .duration = 0.3,
        .attack = 0.005,
        .decay = 10,
        .hz = 1800,
        .endHz = 900,
        .q = 0.8f,
        .gain = 0.6f,
    };
    AddNoise(b, splash, random);
    // Bubbles start 55 ms apart and last 30 ms, so they stay separate. The last starts at 0.1 + 7
    // * 0.055 = 0.485 s, at 600 + 7 * 110 = 1370 Hz.
    for (int i = 0; i < 8; ++i) {
        Tone bubble{
            .start = 0.1 + i * 0.055,
            .freq = 600 + i * 110.0f,
        };
        // Derived from the bubble's own pitch, hence set once freq is known: the first slides from
        // 600 to 1020 Hz, the last from 1370 to 2329 Hz.
        bubble.endFreq = bubble.freq * 1.7f;
        bubble.duration = 0.03;
        bubble.release = 0.015;
        bubble.attack = 0.001;
        bubble.decay = 50;
        bubble.gain = 0.45f;
        AddTone(b, bubble);
    }
    return Finish(b, "transition_fish");
}

std::shared_ptr<AudioClip> Elephant() {
    // A trumpet call: a brassy, rasping tone swooping up, with breath noise.
    NoiseSource random = NoiseSource::FromName("transition_elephant");
    SampleBuffer b = Begin(0.8, random);
    Tone trumpet = Call(0.04, 330, 520, 0.55, 0.5f);
    // Much shorter than the 0.55 s note: the swoop from 330 to 520 Hz is over early and the rest
    // of the call holds the upper pitch.
    trumpet.glideTime = 0.12;
    trumpet.attack = 0.03;
    trumpet.decay = 1.5f;
    trumpet.release = 0.12;
    trumpet.vibratoHz = 6;
    trumpet.vibratoDepth = 0.02f;
    trumpet.tremoloHz = 14;
    trumpet.tremoloDepth = 0.25f;
    // All eight partials sound and fall off slowly, which makes the brassy colour; Call's default
    // row stops after five.
    trumpet.harmonics = {1, 0.8f, 0.7f, 0.55f, 0.45f, 0.35f, 0.25f, 0.15f};
    AddTone(b, trumpet);
    Noise breath{
        .start = 0.04,
        .duration = 0.5,
        .attack = 0.04,
        .decay = 3,
        .hz = 1200,
        .gain = 0.15f,
    };
    AddNoise(b, breath, random);
    return Finish(b, "transition_elephant");
}

std::shared_ptr<AudioClip> Cheetah() {
    // A short purring snarl, then a fast whoosh away.
    NoiseSource random = NoiseSource::FromName("transition_cheetah");
    SampleBuffer b = Begin(0.68, random);
    Noise growl{
        .start = 0.02,
        .duration = 0.38,
        .attack = 0.02,
        .decay = 4,
        .kind = Biquad::Kind::LowPass,
        .hz = 420,
        .q = 0.8f,
        .gain = 0.9f,
        .tremoloHz = 28,
        .tremoloDepth = 0.8f,
    };
    AddNoise(b, growl, random);
    // Starts with the growl and pulses at the same 28 Hz, so noise and tone throb as one snarl.
    // Change both rates together, or the pulses drift apart.
    Tone rumble = Call(0.02, 95, 85, 0.33, 0.4f);
    rumble.decay = 4;
    rumble.tremoloHz = 28;
    rumble.tremoloDepth = 0.7f;
    rumble.harmonics = {1, 0.6f, 0.5f, 0.3f, 0, 0, 0, 0};
    AddTone(b, rumble);
    // Begins at 0.32 s, before the growl ends at 0.4 s, so its slow 0.1 s attack hides under the
    // snarl. It stops at 0.65 s, just ahead of the closing fade of the 0.68 s buffer.
    Noise whoosh{
        .start = 0.32,
        .duration = 0.33,
        .attack = 0.1,
        .decay = 6,
        .hz = 800,
        .endHz = 4000,
        .q = 1.2f,
        .gain = 0.5f,
    };
    AddNoise(b, whoosh, random);
    return Finish(b, "transition_cheetah");
}

std::shared_ptr<AudioClip> Eagle() {
    // "Kip - keee-eer": a short high chirp and a long screech sliding down, then a wing beat.
    NoiseSource random = NoiseSource::FromName("transition_eagle");
    SampleBuffer b = Begin(0.72, random);
    Tone kip = Call(0.02, 2400, 2500, 0.05, 0.3f);
    kip.harmonics = {1, 0.3f, 0, 0, 0, 0, 0, 0};
    AddTone(b, kip);
    Tone screech = Call(0.1, 2600, 1900, 0.45, 0.4f);
    screech.attack = 0.02;
    screech.decay = 2.5f;
    screech.vibratoHz = 28;
    screech.vibratoDepth = 0.015f;
    screech.harmonics = {1, 0.35f, 0.15f, 0, 0, 0, 0, 0};
    AddTone(b, screech);
    // Waits for the screech, which ends at 0.1 + 0.45 = 0.55 s.
    Noise flap{
        .start = 0.56,
        .duration = 0.12,
        .attack = 0.02,
        .decay = 12,
        .kind = Biquad::Kind::LowPass,
        .hz = 600,
        .gain = 0.6f,
    };
    AddNoise(b, flap, random);
    return Finish(b, "transition_eagle");
}

std::shared_ptr<AudioClip> Rabbit() {
    // Two springy "boing" hops, the second higher.
    NoiseSource random = NoiseSource::FromName("transition_rabbit");
    SampleBuffer b = Begin(0.62, random);
    struct Hop { double t; float from, to; };
    for (const Hop& h : {Hop{0.04, 260, 820}, Hop{0.32, 320, 900}}) {
        Tone boing = Call(h.t, h.from, h.to, 0.2, 0.5f);
        // Most of the 0.2 s hop is spent climbing, which gives the spring; only the last 0.04 s
        // stays at the top pitch.
        boing.glideTime = 0.16;
        boing.decay = 5;
        boing.vibratoHz = 18;
        boing.vibratoDepth = 0.04f;
        boing.harmonics = {1, 0.2f, 0, 0, 0, 0, 0, 0};
        AddTone(b, boing);
    }
    return Finish(b, "transition_rabbit");
}

std::shared_ptr<AudioClip> Squirrel() {
    // A quick chitter of high chirps, then a squeak.
    NoiseSource random = NoiseSource::FromName("transition_squirrel");
    SampleBuffer b = Begin(0.56, random);
    for (int i = 0; i < 9; ++i) {
        // Even chirps slide from 3300 to 4125 Hz, odd ones from 3800 to 4750 Hz; the alternation
        // turns a plain row of chirps into a chitter.
        const float base = i % 2 ? 3800.0f : 3300.0f;
        // A 22 ms chirp every 40 ms leaves 18 ms of quiet between them. The ninth ends at 0.372 s,
        // before the squeak at 0.42 s.
        Tone chirp = Call(0.03 + i * 0.04, base, base * 1.25f, 0.022, 0.35f);
        chirp.attack = 0.002;
        chirp.release = 0.01;
        chirp.decay = 60;
        chirp.harmonics = {1, 0.2f, 0, 0, 0, 0, 0, 0};
        AddTone(b, chirp);
    }
    Tone squeak = Call(0.42, 2600, 3400, 0.08, 0.35f);
    squeak.harmonics = {1, 0.15f, 0, 0, 0, 0, 0, 0};
    AddTone(b, squeak);
    return Finish(b, "transition_squirrel");
}

std::shared_ptr<AudioClip> Wolf() {
    // A short howl: a slow slide up to a held "ooo" that sinks away.
    NoiseSource random = NoiseSource::FromName("transition_wolf");
    SampleBuffer b = Begin(1.0, random);
    Tone howl = Call(0.03, 380, 720, 0.72, 0.5f);
    // The pitch climbs for 0.28 s of the 0.72 s note, and the held part is what remains. The note
    // ends at 0.75 s, so the 1 s buffer has room to spare for the 0.2 s release.
    howl.glideTime = 0.28;
    howl.attack = 0.12;
    howl.release = 0.2;
    howl.decay = 0.6f;
    howl.vibratoHz = 5;
    howl.vibratoDepth = 0.015f;
    howl.harmonics = {1, 0.25f, 0.1f, 0, 0, 0, 0, 0};
    AddTone(b, howl);
    return Finish(b, "transition_wolf");
}

std::shared_ptr<AudioClip> Camel() {
    // A gurgling grumble, low and nasal, and the small bell of its harness.
    NoiseSource random = NoiseSource::FromName("transition_camel");
    SampleBuffer b = Begin(0.78, random);
    Tone groan = Call(0.04, 140, 110, 0.55, 0.5f);
    groan.attack = 0.05;
    groan.decay = 2.5f;
    groan.tremoloHz = 9;
    groan.tremoloDepth = 0.6f;
    groan.harmonics = {1, 0.9f, 0.8f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f};
    AddTone(b, groan);
    // Start, length and tremolo match the groan's, so the noise swells and sinks with the voice.
    // Retime the two together.
    Noise gurgle{
        .start = 0.04,
        .duration = 0.55,
        .attack = 0.05,
        .decay = 3,
        .hz = 500,
        .q = 1.5f,
        .gain = 0.3f,
        .tremoloHz = 9,
        .tremoloDepth = 0.6f,
    };
    AddNoise(b, gurgle, random);
    AddBell(b, 0.05, 1050, 0.25f, 0.5);
    return Finish(b, "transition_camel");
}

std::shared_ptr<AudioClip> Human() {
    // A cheerful two-note whistle, "hup!".
    NoiseSource random = NoiseSource::FromName("transition_human");
    SampleBuffer b = Begin(0.52, random);
    Tone first = Call(0.04, 1400, 1420, 0.11, 0.4f);
    first.harmonics = {1, 0.05f, 0, 0, 0, 0, 0, 0};
    first.vibratoHz = 6;
    first.vibratoDepth = 0.01f;
    AddTone(b, first);
    // Copied after the first note's harmonics and vibrato are set, so both notes share one timbre;
    // only timing, pitch and release differ. The first ends at 0.15 s, leaving a 0.04 s gap.
    Tone second = first;
    second.start = 0.19;
    second.freq = 2000;
    second.endFreq = 2120;
    second.duration = 0.2;
    second.release = 0.08;
    AddTone(b, second);
    return Finish(b, "transition_human");
}

}  // namespace

// The index is not checked: it must be 0 (Monkey) to 10 (Human). The table has to keep the order
// of the name list the index comes from, or an animal gets another's call.
std::shared_ptr<AudioClip> MakeTransition(int index) {
    static const std::function<std::shared_ptr<AudioClip>()> RECIPES[] = {
        Monkey, Horse, Fish, Elephant, Cheetah, Eagle, Rabbit, Squirrel, Wolf, Camel, Human};
    // The table is built once, but the recipe runs on each call and synthesises a new clip.
    return RECIPES[index]();
}

}  // namespace SoundRecipes
