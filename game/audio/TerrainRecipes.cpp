// The ambient loops a racer makes on each kind of ground, 1.2 to 2 s long and seamless: every
// event is written into a wrapping buffer (a tail that runs past the end sounds at the start),
// and continuous beds are cross-faded over the loop point. Step rhythms are a running gait.
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/audio/synth/Instruments.h"
#include "audio/Recipes.h"
#include "engine/audio/synth/SineTable.h"

using namespace engine::synth;
using engine::AudioClip;

namespace SoundRecipes {

namespace {

constexpr double STRIDE = 0.3;   // s between the footfalls of the running gait

std::shared_ptr<AudioClip> Finish(SampleBuffer& b, const std::string& name) {
    b.RemoveDc();
    b.NormalizePeak(TERRAIN_PEAK);
    return std::move(b).ToClip(name);
}

// Adds a continuous noise bed that repeats seamlessly: it is rendered longer than the loop and
// its overhang is cross-faded (equal power) into the loop's beginning. `swells` slow amplitude
// cycles per loop (whole numbers keep the seam) shape it, starting at `swellPhase` (0..1).
void AddBed(SampleBuffer& b, Noise noise, NoiseSource& random, int swells = 0, float swellDepth = 0,
            float swellPhase = 0) {
    const double overlap = 0.25;   // s
    noise.start = 0;
    noise.attack = 0.0001;
    noise.decay = 0;
    noise.duration = b.Seconds() + overlap + 0.05;
    SampleBuffer long_(noise.duration, 1, false, b.Rate());
    AddNoise(long_, noise, random);
    const long n = b.Frames(), x = long_.FrameAt(overlap);
    const auto& src = long_.Samples();
    const uint32_t swellStep = SineTable::Step(swells, static_cast<double>(n));
    uint32_t swell = static_cast<uint32_t>(swellPhase * SineTable::PHASE_UNIT);
    for (long i = 0; i < n; ++i) {
        float v = src[static_cast<size_t>(i)];
        if (i < x) {
            const float w = static_cast<float>(i) / x;
            v = v * std::sqrt(w) + src[static_cast<size_t>(i + n)] * std::sqrt(1.0f - w);
        }
        if (swells > 0) {
            v *= 1.0f - swellDepth * 0.5f * (1.0f + SineTable::At(swell));
            swell += swellStep;
        }
        b.Add(i, v, noise.pan);
    }
}

std::shared_ptr<AudioClip> Land() {
    // Paws on firm ground: a soft low thump with a little grit, in gallop pairs.
    SampleBuffer b(1.2, 1, true);
    NoiseSource random = NoiseSource::FromName("terrain_land");
    const double steps[] = {0.0, 0.13, 0.4, 0.53, 0.8, 0.93};
    for (int i = 0; i < 6; ++i) {
        const double t = steps[i] + random.Range(-0.006f, 0.006f);
        const float level = i % 2 ? 0.75f : 1.0f;
        Tone thump{
            .start = t,
            .duration = 0.07,
            .freq = 100 * random.Range(0.95f, 1.05f),
            .endFreq = 55,
            .glideTime = 0.05,
            .gain = 0.8f * level,
            .attack = 0.002,
            .release = 0.03,
            .decay = 30,
        };
        AddTone(b, thump);
        Noise scuff{
            .start = t,
            .duration = 0.08,
            .decay = 40,
            .kind = Biquad::Kind::LowPass,
            .hz = 900,
            .q = 0.8f,
            .gain = 0.8f * level,
        };
        AddNoise(b, scuff, random);
        Noise grit = scuff;
        grit.duration = 0.035;
        grit.decay = 80;
        grit.kind = Biquad::Kind::HighPass;
        grit.hz = 2500;
        grit.gain = 0.15f * level;
        AddNoise(b, grit, random);
    }
    return Finish(b, "terrain_land");
}

std::shared_ptr<AudioClip> Air() {
    // Wind rushing past: three bands of noise swelling at different rates.
    SampleBuffer b(2.0, 1, true);
    NoiseSource random = NoiseSource::FromName("terrain_air");
    Noise band{
        .kind = Biquad::Kind::BandPass,
        .hz = 500,
        .q = 0.8f,
        .gain = 1.0f,
    };
    AddBed(b, band, random, 1, 0.5f, 0.0f);
    band.hz = 1150;
    band.q = 2.0f;
    band.gain = 0.7f;
    AddBed(b, band, random, 2, 0.8f, 0.3f);
    band.kind = Biquad::Kind::LowPass;
    band.hz = 220;
    band.q = 0.7f;
    band.gain = 0.6f;
    AddBed(b, band, random, 1, 0.4f, 0.55f);
    return Finish(b, "terrain_air");
}

std::shared_ptr<AudioClip> Water() {
    // Swimming: a stroke splash every 0.6 s, bubbles rising between them, over a lapping bed.
    SampleBuffer b(1.8, 1, true);
    NoiseSource random = NoiseSource::FromName("terrain_water");
    Noise lap{
        .kind = Biquad::Kind::BandPass,
        .hz = 650,
        .q = 0.5f,
        .gain = 0.12f,
    };
    AddBed(b, lap, random, 3, 0.6f, 0.2f);
    for (int s = 0; s < 3; ++s) {
        Noise splash{
            .start = s * 0.6,
            .duration = 0.36,
            .attack = 0.03,
            .decay = 8,
            .hz = 1500,
            .endHz = 650,
            .q = 0.9f,
            .gain = 0.8f,
        };
        AddNoise(b, splash, random);
    }
    for (int i = 0; i < 20; ++i) {
        Tone bubble{
            .start = random.Uniform() * 1.8,
            .freq = random.Range(500, 1100),
        };
        bubble.endFreq = bubble.freq * 1.8f;
        bubble.duration = 0.03;
        bubble.release = 0.012;
        bubble.attack = 0.001;
        bubble.decay = 60;
        bubble.gain = random.Range(0.15f, 0.35f);
        AddTone(b, bubble);
    }
    return Finish(b, "terrain_water");
}

std::shared_ptr<AudioClip> Snow() {
    // Crunching snow: each footfall is a crackle of tiny bright grains over a soft low press.
    SampleBuffer b(1.2, 1, true);
    NoiseSource random = NoiseSource::FromName("terrain_snow");
    for (int s = 0; s < 4; ++s) {
        const double t = s * STRIDE;
        for (int g = 0; g < 40; ++g) {
            Noise grain{
                .start = t + random.Uniform() * 0.13,
                .duration = 0.004,
                .attack = 0.0002,
                .decay = 400,
                .hz = random.Range(2000, 6000),
                .q = 2,
                .gain = random.Range(0.3f, 0.9f),
            };
            AddNoise(b, grain, random);
        }
        Noise press{
            .start = t,
            .duration = 0.12,
            .attack = 0.01,
            .decay = 25,
            .kind = Biquad::Kind::LowPass,
            .hz = 350,
            .gain = 0.6f,
        };
        AddNoise(b, press, random);
    }
    return Finish(b, "terrain_snow");
}

std::shared_ptr<AudioClip> Sand() {
    // Shuffling through sand: soft swishes with a fine hiss of grains.
    SampleBuffer b(1.2, 1, true);
    NoiseSource random = NoiseSource::FromName("terrain_sand");
    for (int s = 0; s < 4; ++s) {
        const double t = s * STRIDE;
        Noise swish{
            .start = t,
            .duration = 0.2,
            .attack = 0.045,
            .decay = 12,
            .hz = 3000,
            .q = 0.7f,
            .gain = 0.7f,
        };
        AddNoise(b, swish, random);
        Noise push = swish;
        push.duration = 0.14;
        push.attack = 0.02;
        push.decay = 20;
        push.hz = 900;
        push.q = 0.6f;
        push.gain = 0.45f;
        AddNoise(b, push, random);
        for (int g = 0; g < 10; ++g) {
            Noise grain{
                .start = t + 0.02 + random.Uniform() * 0.15,
                .duration = 0.003,
                .attack = 0.0002,
                .decay = 500,
                .kind = Biquad::Kind::HighPass,
                .hz = 5000,
                .gain = random.Range(0.1f, 0.3f),
            };
            AddNoise(b, grain, random);
        }
    }
    return Finish(b, "terrain_sand");
}

std::shared_ptr<AudioClip> Wood() {
    // Hollow clacks on planks: a resonant knock with its overtone and a little body resonance.
    SampleBuffer b(1.2, 1, true);
    NoiseSource random = NoiseSource::FromName("terrain_wood");
    const float pitches[] = {520, 470, 545, 490};
    for (int s = 0; s < 4; ++s) {
        const double t = s * STRIDE;
        Tone knock{
            .start = t,
            .duration = 0.1,
            .freq = pitches[s],
            .gain = 0.7f,
            .attack = 0.0008,
            .release = 0.03,
            .decay = 32,
            .partialDecay = 15,
            .harmonics = {1, 0, 0.5f, 0, 0.2f, 0, 0, 0},
        };
        AddTone(b, knock);
        Tone overtone = knock;
        overtone.freq = pitches[s] * 2.3f;
        overtone.decay = 60;
        overtone.gain = 0.25f;
        overtone.harmonics = {1, 0, 0, 0, 0, 0, 0, 0};
        AddTone(b, overtone);
        Tone body = knock;
        body.freq = 180;
        body.decay = 25;
        body.gain = 0.3f;
        body.harmonics = {1, 0, 0, 0, 0, 0, 0, 0};
        AddTone(b, body);
        Noise click{
            .start = t,
            .duration = 0.008,
            .attack = 0.0003,
            .decay = 300,
            .hz = 2500,
            .gain = 0.5f,
        };
        AddNoise(b, click, random);
    }
    return Finish(b, "terrain_wood");
}

std::shared_ptr<AudioClip> Climb() {
    // Claws scratching up a wall: rough rising scrapes with the ticks of the claws.
    SampleBuffer b(1.6, 1, true);
    NoiseSource random = NoiseSource::FromName("terrain_climb");
    for (int s = 0; s < 4; ++s) {
        const double t = s * 0.4;
        Noise scrape{
            .start = t,
            .duration = 0.17,
            .attack = 0.02,
            .decay = 10,
            .hz = 2400,
            .endHz = 4300,
            .q = 3,
            .gain = 1.0f,
            .tremoloHz = 45,
            .tremoloDepth = 0.7f,
        };
        AddNoise(b, scrape, random);
        for (int c = 0; c < 3; ++c) {
            Tone tick{
                .start = t + 0.2 + c * 0.035,
                .duration = 0.004,
                .freq = random.Range(2800, 3400),
                .gain = 0.3f,
                .attack = 0.0003,
                .release = 0.004,
                .decay = 300,
            };
            AddTone(b, tick);
        }
    }
    return Finish(b, "terrain_climb");
}

}  // namespace

std::shared_ptr<AudioClip> MakeTerrainLoop(int index) {
    static const std::function<std::shared_ptr<AudioClip>()> RECIPES[] = {Land, Air, Water, Snow, Sand, Wood, Climb};
    return RECIPES[index]();
}

}  // namespace SoundRecipes
