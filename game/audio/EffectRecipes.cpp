// The game's short effects, in its sound-index order. Each is mono, starts on its first sample
// (effects are heard the frame they are triggered) and fades its last few milliseconds to zero.
#include <functional>
#include <string>
#include <utility>

#include "engine/audio/synth/Instruments.h"
#include "audio/Recipes.h"

using namespace engine::synth;
using engine::AudioClip;

namespace SoundRecipes {

namespace {

std::shared_ptr<AudioClip> Finish(SampleBuffer& b, const std::string& name) {
    b.RemoveDc();
    b.FadeEdges(0.0005, 0.012);
    b.NormalizePeak(EFFECT_PEAK);
    return std::move(b).ToClip(name);
}

// A bright plucked note (harmonics fade faster than the fundamental).
Tone Pluck(double start, float freq, float gain, double duration = 0.12) {
    Tone t{
        .start = start,
        .duration = duration,
        .freq = freq,
        .gain = gain,
        .attack = 0.002,
        .release = 0.05,
        .decay = 7,
        .partialDecay = 9,
        .harmonics = {1, 0.5f, 0.33f, 0.2f, 0.12f, 0.06f, 0, 0},
    };
    return t;
}

// A brass-like note: a slightly slow attack and a full row of harmonics.
Tone Brass(double start, float freq, float gain, double duration) {
    Tone t{
        .start = start,
        .duration = duration,
        .freq = freq,
        .gain = gain,
        .attack = 0.025,
        .release = 0.08,
        .decay = 0.8f,
        .partialDecay = 1.5f,
        .harmonics = {1, 0.75f, 0.55f, 0.4f, 0.28f, 0.15f, 0, 0},
    };
    return t;
}

std::shared_ptr<AudioClip> Start() {
    // A rising arpeggio C5 E5 G5 C6, the top note held with a little vibrato, an octave of bells above.
    SampleBuffer b(1.1, 1, false);
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const double t = i * 0.085;
        Tone n = Pluck(t, Midi(notes[i]), 0.5f, i == 3 ? 0.45 : 0.1);
        n.harmonics = {1, 0.1f, 0.4f, 0.05f, 0.22f, 0, 0.1f, 0};   // hollow, square-like
        if (i == 3) {
            n.decay = 2.5f;
            n.vibratoHz = 6;
            n.vibratoDepth = 0.006f;
            n.release = 0.2;
        }
        AddTone(b, n);
        AddBell(b, t, Midi(notes[i] + 12), 0.18f, i == 3 ? 0.7 : 0.3);
    }
    return Finish(b, "sfx_start");
}

std::shared_ptr<AudioClip> Win() {
    // Fanfare: G4 C5 E5 G5 - E5 G5, the last note held over a C major chord, with a cymbal swell.
    SampleBuffer b(2.3, 1, false);
    NoiseSource random = NoiseSource::FromName("sfx_win");
    struct Step { double t, len; float note; };
    const Step steps[] = {{0.0, 0.1, 67}, {0.13, 0.1, 72}, {0.26, 0.1, 76}, {0.39, 0.3, 79},
                          {0.74, 0.1, 76}, {0.87, 1.0, 79}};
    for (const Step& s : steps) {
        Tone lead = Brass(s.t, Midi(s.note), 0.45f, s.len);
        if (s.len > 0.5) {
            lead.vibratoHz = 5.5f;
            lead.vibratoDepth = 0.008f;
            lead.release = 0.35;
        }
        AddTone(b, lead);
        Tone third = Brass(s.t, Midi(s.note - (s.note == 79 ? 3.0f : 4.0f)), 0.25f, s.len);   // a third below
        third.harmonics = {1, 0.6f, 0.4f, 0.2f, 0, 0, 0, 0};
        AddTone(b, third);
    }
    for (float note : {60.0f, 64.0f, 48.0f}) AddTone(b, Brass(0.87, Midi(note), 0.2f, 1.0));
    AddKick(b, 0.87, 0.6f);
    Noise cymbal{
        .start = 0.87,
        .duration = 1.35,
        .attack = 0.004,
        .decay = 2.6f,
        .kind = Biquad::Kind::HighPass,
        .hz = 5000,
        .q = 0.6f,
        .gain = 0.22f,
    };
    AddNoise(b, cymbal, random);
    for (int i = 0; i < 6; ++i) AddSnare(b, 0.62 + i * 0.04, 0.12f + 0.03f * i, random);   // a short roll into the chord
    return Finish(b, "sfx_win");
}

std::shared_ptr<AudioClip> Spin() {
    // Ratchet ticks of a spinning reel: a bright click every 45 ms, each a little different.
    SampleBuffer b(0.8, 1, false);
    NoiseSource random = NoiseSource::FromName("sfx_spin");
    const int ticks = 16;
    for (int i = 0; i < ticks; ++i) {
        const double t = i * 0.045;
        const float level = (i < 2 ? 0.6f + 0.2f * i : 1.0f) * (i >= ticks - 3 ? 0.5f + 0.15f * (ticks - 1 - i) : 1.0f);
        Noise click{
            .start = t,
            .duration = 0.014,
            .attack = 0.0004,
            .decay = 320,
            .hz = 3200 * random.Range(0.9f, 1.1f),
            .q = 3,
            .gain = 0.9f * level,
        };
        AddNoise(b, click, random);
        Tone ping{
            .start = t,
            .duration = 0.01,
            .freq = (i % 2 ? 1750.0f : 1900.0f) * random.Range(0.97f, 1.03f),
            .gain = 0.35f * level,
            .attack = 0.0005,
            .release = 0.01,
            .decay = 200,
        };
        AddTone(b, ping);
    }
    return Finish(b, "sfx_spin");
}

std::shared_ptr<AudioClip> ClickAnimal() {
    // A rising "bloop" with a little chime on top.
    SampleBuffer b(0.28, 1, false);
    Tone bloop{
        .duration = 0.12,
        .freq = 420,
        .endFreq = 900,
        .glideTime = 0.09,
        .gain = 0.6f,
        .attack = 0.003,
        .release = 0.06,
        .decay = 10,
        .harmonics = {1, 0.3f, 0.1f, 0, 0, 0, 0, 0},
    };
    AddTone(b, bloop);
    AddBell(b, 0.05, 1320, 0.22f, 0.2);
    return Finish(b, "sfx_click_animal");
}

std::shared_ptr<AudioClip> Confeti() {
    // Three party-popper pops, then a shower of high sparkling bells fading out.
    SampleBuffer b(1.6, 1, false);
    NoiseSource random = NoiseSource::FromName("sfx_confeti");
    for (double t : {0.0, 0.07, 0.17}) {
        Noise pop{
            .start = t,
            .duration = 0.09,
            .attack = 0.0006,
            .decay = 45,
            .hz = 1300,
            .q = 0.8f,
            .gain = 0.9f,
        };
        AddNoise(b, pop, random);
        Tone body{
            .start = t,
            .duration = 0.06,
            .freq = 190,
            .endFreq = 90,
            .gain = 0.4f,
            .decay = 35,
        };
        AddTone(b, body);
    }
    const float sparkle[] = {96, 98, 100, 103, 105, 108};   // C7 pentatonic, up to C8
    for (int i = 0; i < 22; ++i) {
        const double t = 0.12 + random.Range(0.0f, 1.0f) * 1.0;
        const float note = sparkle[random.NextBits() % 6];
        AddBell(b, t, Midi(note), 0.22f * (1.15f - static_cast<float>(t) * 0.7f), 0.3);
    }
    return Finish(b, "sfx_confeti");
}

std::shared_ptr<AudioClip> ClickBoost() {
    // A whoosh rising through the band, a rising tone inside it and a bright ping at the top.
    SampleBuffer b(0.72, 1, false);
    NoiseSource random = NoiseSource::FromName("sfx_click_boost");
    Noise whoosh{
        .duration = 0.66,
        .attack = 0.28,
        .decay = 5,
        .hz = 300,
        .endHz = 3800,
        .q = 1.3f,
        .gain = 1.2f,
    };
    AddNoise(b, whoosh, random);
    Tone rise{
        .duration = 0.42,
        .freq = 220,
        .endFreq = 880,
        .gain = 0.22f,
        .attack = 0.12,
        .release = 0.1,
        .decay = 1.5f,
        .harmonics = {1, 0.35f, 0.2f, 0.1f, 0, 0, 0, 0},
    };
    AddTone(b, rise);
    AddBell(b, 0.42, 1760, 0.2f, 0.28);
    return Finish(b, "sfx_click_boost");
}

std::shared_ptr<AudioClip> LevelUp() {
    // Ascending chimes C6 E6 G6 C7 E7 and a soft shimmer of the chord under them.
    SampleBuffer b(1.6, 1, false);
    const float notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) AddBell(b, i * 0.1, Midi(notes[i]), 0.45f, i == 4 ? 1.1 : 0.8);
    for (float note : {72.0f, 79.0f}) {
        Tone shimmer{
            .start = 0.05,
            .duration = 1.0,
            .freq = Midi(note),
            .gain = 0.12f,
            .attack = 0.25,
            .release = 0.4,
            .decay = 1.2f,
            .tremoloHz = 7,
            .tremoloDepth = 0.4f,
            .harmonics = {1, 0.2f, 0, 0, 0, 0, 0, 0},
        };
        AddTone(b, shimmer);
    }
    return Finish(b, "sfx_level_up");
}

std::shared_ptr<AudioClip> Button() {
    // A short wooden pluck on E5 with a soft click of the finger.
    SampleBuffer b(0.16, 1, false);
    NoiseSource random = NoiseSource::FromName("sfx_button");
    Tone pluck = Pluck(0, 660, 0.7f, 0.08);
    pluck.decay = 18;
    pluck.partialDecay = 25;
    pluck.release = 0.05;
    AddTone(b, pluck);
    Noise click{
        .duration = 0.005,
        .attack = 0.0003,
        .decay = 600,
        .kind = Biquad::Kind::HighPass,
        .hz = 4000,
        .gain = 0.25f,
    };
    AddNoise(b, click, random);
    return Finish(b, "sfx_button");
}

std::shared_ptr<AudioClip> ObstacleBlock() {
    // A dull thud: a falling low tone and a burst of muffled noise.
    SampleBuffer b(0.38, 1, false);
    NoiseSource random = NoiseSource::FromName("sfx_obstacle_block");
    Tone thud{
        .duration = 0.28,
        .freq = 115,
        .endFreq = 45,
        .glideTime = 0.14,
        .gain = 0.9f,
        .attack = 0.002,
        .release = 0.06,
        .decay = 13,
        .harmonics = {1, 0.35f, 0.1f, 0, 0, 0, 0, 0},
    };
    AddTone(b, thud);
    Noise body{
        .duration = 0.16,
        .attack = 0.001,
        .decay = 25,
        .kind = Biquad::Kind::LowPass,
        .hz = 550,
        .q = 0.7f,
        .gain = 1.2f,
    };
    AddNoise(b, body, random);
    return Finish(b, "sfx_obstacle_block");
}

std::shared_ptr<AudioClip> ObstacleDestroy() {
    // A crash: a low boom, a wide burst of noise and wooden debris clattering down.
    SampleBuffer b(0.95, 1, false);
    NoiseSource random = NoiseSource::FromName("sfx_obstacle_destroy");
    Tone boom{
        .duration = 0.5,
        .freq = 95,
        .endFreq = 38,
        .glideTime = 0.3,
        .gain = 0.8f,
        .attack = 0.002,
        .release = 0.1,
        .decay = 7,
    };
    AddTone(b, boom);
    Noise crash{
        .duration = 0.85,
        .attack = 0.0015,
        .decay = 6,
        .kind = Biquad::Kind::LowPass,
        .hz = 6500,
        .q = 0.6f,
        .gain = 0.7f,
    };
    AddNoise(b, crash, random);
    Noise crack = crash;
    crack.duration = 0.25;
    crack.decay = 14;
    crack.kind = Biquad::Kind::BandPass;
    crack.hz = 900;
    crack.q = 0.9f;
    crack.gain = 1.0f;
    AddNoise(b, crack, random);
    for (int i = 0; i < 14; ++i) {
        const double start = 0.06 + random.Uniform() * 0.62;   // drawn before the pitch
        Tone chip{
            .start = start,
            .duration = 0.03,
            .freq = random.Range(500, 1500),
            .gain = 0.35f * (1.0f - static_cast<float>(start)),
            .attack = 0.0005,
            .release = 0.02,
            .decay = 60,
            .harmonics = {1, 0, 0.5f, 0, 0.2f, 0, 0, 0},
        };
        AddTone(b, chip);
    }
    return Finish(b, "sfx_obstacle_destroy");
}

std::shared_ptr<AudioClip> ButtonFeed() {
    // Munching: three crunchy bites and a small happy "mm" rising at the end.
    SampleBuffer b(0.55, 1, false);
    NoiseSource random = NoiseSource::FromName("sfx_button_feed");
    for (int bite = 0; bite < 3; ++bite) {
        const double t = bite * 0.13;
        Noise chomp{
            .start = t,
            .duration = 0.1,
            .attack = 0.008,
            .decay = 25,
            .hz = static_cast<float>(1400 + 200 * bite),
            .q = 1.4f,
            .gain = 1.0f,
        };
        AddNoise(b, chomp, random);
        for (int g = 0; g < 6; ++g) {
            Noise grain{
                .start = t + 0.01 + random.Uniform() * 0.07,
                .duration = 0.004,
                .attack = 0.0003,
                .decay = 500,
                .kind = Biquad::Kind::HighPass,
                .hz = 3000,
                .gain = random.Range(0.3f, 0.7f),
            };
            AddNoise(b, grain, random);
        }
    }
    Tone mm{
        .start = 0.4,
        .duration = 0.08,
        .freq = 480,
        .endFreq = 680,
        .gain = 0.3f,
        .attack = 0.01,
        .release = 0.05,
        .decay = 8,
        .harmonics = {1, 0.4f, 0.15f, 0, 0, 0, 0, 0},
    };
    AddTone(b, mm);
    return Finish(b, "sfx_button_feed");
}

}  // namespace

std::shared_ptr<AudioClip> MakeEffect(int index) {
    static const std::function<std::shared_ptr<AudioClip>()> RECIPES[] = {
        Start, Win, Spin, ClickAnimal, Confeti, ClickBoost, LevelUp, Button, ObstacleBlock, ObstacleDestroy, ButtonFeed};
    return RECIPES[index]();
}

}  // namespace SoundRecipes
