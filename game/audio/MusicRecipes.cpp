// The two music loops, stereo, written into wrapping buffers so that notes ringing over the end
// continue at the start: the loop point is inaudible. Tempos are chosen so one beat is a whole
// number of samples at 44.1 kHz (140 BPM = 18900, 84 BPM = 31500), keeping every bar on the grid.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/synth/Instruments.h"
#include "audio/Recipes.h"

using namespace engine::synth;
using engine::AudioClip;

namespace SoundRecipes {

namespace {

struct Note {
    int step;     // start, in grid steps (eighth notes)
    int length;   // in grid steps
    float midi;
};

// Music is built from tones and band-limited noise, which carry no offset to remove.
std::shared_ptr<AudioClip> Finish(SampleBuffer& b, const std::string& name) {
    b.NormalizePeak(MUSIC_PEAK);
    return std::move(b).ToClip(name);
}

// Race: C major, 140 BPM, 8 bars of C G Am F C G F G. Bouncy octave bass, off-beat chord stabs,
// a square-ish lead in the pentatonic scale, four-on-the-floor kick, claps on 2 and 4, hats.
std::shared_ptr<AudioClip> Main() {
    constexpr double BEAT = 60.0 / 140.0;   // s
    constexpr double EIGHTH = BEAT / 2;
    constexpr int BARS = 8;
    SampleBuffer b(BARS * 4 * BEAT, 2, true);
    NoiseSource random = NoiseSource::FromName("music_main");

    struct Chord { float root; float tones[3]; };
    const Chord chords[BARS] = {{48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}},
                                {48, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}};
    // Bass and stabs depend only on the chord, the drums only on the bar's parity: render each
    // distinct bar once (with room for its ringing tail) and lay it down where it repeats.
    constexpr double TAIL = 0.4;   // s
    auto accompaniment = [&](const Chord& chord) {
        SampleBuffer bar(4 * BEAT + TAIL, 2, false);
        for (int e = 0; e < 8; ++e) {
            Tone bass{
                .start = e * EIGHTH,
                .duration = EIGHTH * 0.7,
                .freq = Midi(chord.root + (e % 2 ? 12.0f : 0.0f)),
                .gain = 0.42f,
                .attack = 0.004,
                .release = 0.04,
                .decay = 5,
                .partialDecay = 6,
                .harmonics = {1, 0.55f, 0.3f, 0.15f, 0, 0, 0, 0},
            };
            AddTone(bar, bass);
        }
        for (int beat = 0; beat < 4; ++beat) {
            for (int i = 0; i < 3; ++i) {
                Tone stab{
                    .start = beat * BEAT + EIGHTH,
                    .duration = 0.09,
                    .freq = Midi(chord.tones[i]),
                    .gain = 0.13f,
                    .pan = (i - 1) * 0.35f,
                    .attack = 0.003,
                    .release = 0.06,
                    .decay = 9,
                    .partialDecay = 8,
                    .harmonics = {1, 0.6f, 0.4f, 0.2f, 0, 0, 0, 0},
                };
                AddTone(bar, stab);
            }
        }
        return bar;
    };
    auto drums = [&](bool openHat) {
        SampleBuffer bar(4 * BEAT + TAIL, 2, false);
        for (int beat = 0; beat < 4; ++beat) {
            AddKick(bar, beat * BEAT, 0.55f);
            if (beat % 2 == 1) AddSnare(bar, beat * BEAT, 0.3f, random, 0.1f);
            AddHat(bar, beat * BEAT + EIGHTH, 0.12f, random, -0.3f, openHat && beat == 3);
            AddHat(bar, beat * BEAT, 0.06f, random, -0.3f);
        }
        return bar;
    };
    const SampleBuffer drumBars[2] = {drums(false), drums(true)};
    std::vector<std::pair<float, SampleBuffer>> rendered;   // chord root -> its bar
    for (int bar = 0; bar < BARS; ++bar) {
        const long at = b.FrameAt(bar * 4 * BEAT);
        const SampleBuffer* chordBar = nullptr;
        for (const auto& [root, buffer] : rendered)
            if (root == chords[bar].root) chordBar = &buffer;
        if (!chordBar) chordBar = &rendered.emplace_back(chords[bar].root, accompaniment(chords[bar])).second;
        b.MixBuffer(*chordBar, at);
        b.MixBuffer(drumBars[bar % 2], at);
    }
    const Note melody[] = {
        {0, 1, 67},  {1, 1, 72},  {2, 2, 76},  {4, 2, 79},  {6, 1, 76},  {7, 1, 74},    // C
        {8, 2, 74},  {10, 1, 71}, {11, 1, 74}, {12, 3, 79},                             // G
        {16, 1, 69}, {17, 1, 72}, {18, 2, 76}, {20, 2, 81}, {22, 1, 79}, {23, 1, 76},   // Am
        {24, 2, 77}, {26, 1, 76}, {27, 1, 72}, {28, 3, 69},                             // F
        {32, 1, 76}, {33, 1, 79}, {34, 2, 84}, {36, 1, 83}, {37, 1, 79}, {38, 2, 76},   // C
        {40, 1, 74}, {41, 1, 79}, {42, 2, 83}, {44, 1, 81}, {45, 1, 79}, {46, 2, 74},   // G
        {48, 1, 72}, {49, 1, 77}, {50, 2, 81}, {52, 1, 79}, {53, 1, 77}, {54, 1, 76}, {55, 1, 74},   // F
        {56, 1, 71}, {57, 1, 74}, {58, 2, 79}, {60, 1, 74}, {61, 1, 71}, {62, 2, 67}};  // G, back to the top
    for (const Note& n : melody) {
        Tone lead{
            .start = n.step * EIGHTH,
            .duration = n.length * EIGHTH * 0.8,
            .freq = Midi(n.midi),
            .gain = 0.26f,
            .pan = 0.15f,
            .attack = 0.008,
            .release = 0.06,
            .decay = 1.8f,
            .vibratoHz = 5.5f,
            .vibratoDepth = 0.005f,
        };
        lead.harmonics = {1, 0, 0.33f, 0, 0.15f, 0, 0, 0};   // odd harmonics: a hollow square-like lead
        AddTone(b, lead);
    }
    return Finish(b, "music_main");
}

// Zoo: F major, 84 BPM, 4 bars of F Dm Bb C. A soft pad, a marimba arpeggio, a breathy flute
// tune, a round bass, a gentle kick, a rim click and a shaker.
std::shared_ptr<AudioClip> Zoo() {
    constexpr double BEAT = 60.0 / 84.0;   // s
    constexpr double EIGHTH = BEAT / 2;
    constexpr int BARS = 4;
    SampleBuffer b(BARS * 4 * BEAT, 2, true);
    NoiseSource random = NoiseSource::FromName("music_zoo");

    struct Chord { float root; float tones[3]; };
    const Chord chords[BARS] = {{41, {57, 60, 65}}, {38, {57, 62, 65}}, {46, {58, 62, 65}}, {36, {55, 60, 64}}};
    for (int bar = 0; bar < BARS; ++bar) {
        const double barStart = bar * 4 * BEAT;
        for (int i = 0; i < 3; ++i) {
            Tone pad{
                .start = barStart,
                .duration = 4 * BEAT - 0.3,
                .freq = Midi(chords[bar].tones[i]),
                .gain = 0.085f,
                .pan = (i - 1) * 0.5f,
                .attack = 0.45,
                .release = 0.6,
                .harmonics = {1, 0.25f, 0, 0, 0, 0, 0, 0},
            };
            AddTone(b, pad);
        }
        Tone bass;
        for (int half = 0; half < 2; ++half) {
            bass.start = barStart + half * 2 * BEAT;
            bass.freq = Midi(chords[bar].root + (half ? 7.0f : 0.0f));
            bass.duration = 1.6 * BEAT;
            bass.attack = 0.01;
            bass.release = 0.15;
            bass.decay = 1.5f;
            bass.gain = 0.32f;
            bass.harmonics = {1, 0.2f, 0, 0, 0, 0, 0, 0};
            AddTone(b, bass);
        }
        const int arpeggio[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            Tone mallet{
                .start = barStart + e * EIGHTH,
                .duration = 0.3,
                .freq = Midi(chords[bar].tones[arpeggio[e]] + (e >= 4 && arpeggio[e] == 2 ? 12.0f : 0.0f)),
                .gain = 0.16f,
                .pan = -0.35f,
                .attack = 0.002,
                .release = 0.05,
                .decay = 9,
                .partialDecay = 6,
                .harmonics = {1, 0, 0, 0.2f, 0, 0, 0, 0},
            };
            AddTone(b, mallet);
        }
    }
    // The percussion is the same in every bar: render it once.
    SampleBuffer drums(4 * BEAT + 0.3, 2, false);
    for (int beat = 0; beat < 4; ++beat) {
        const double t = beat * BEAT;
        if (beat % 2 == 0) AddKick(drums, t, 0.32f);
        if (beat % 2 == 1) {
            Tone rim{
                .start = t,
                .duration = 0.02,
                .freq = 880,
                .gain = 0.14f,
                .pan = 0.25f,
                .attack = 0.0005,
                .release = 0.02,
                .decay = 60,
                .harmonics = {1, 0, 0.4f, 0, 0, 0, 0, 0},
            };
            AddTone(drums, rim);
        }
        for (int e = 0; e < 2; ++e) {
            Noise shaker{
                .start = t + e * EIGHTH,
                .duration = 0.07,
                .attack = 0.012,
                .decay = 35,
                .hz = 6500,
                .q = 1,
                .gain = e ? 0.09f : 0.05f,
                .pan = 0.4f,
            };
            AddNoise(drums, shaker, random);
        }
    }
    for (int bar = 0; bar < BARS; ++bar) b.MixBuffer(drums, b.FrameAt(bar * 4 * BEAT));
    const Note melody[] = {
        {0, 3, 81},  {3, 1, 79},  {4, 2, 77},  {6, 2, 72},    // F
        {8, 2, 74},  {10, 2, 77}, {12, 3, 81}, {15, 1, 79},   // Dm
        {16, 2, 77}, {18, 2, 74}, {20, 2, 77}, {22, 2, 79},   // Bb
        {24, 3, 79}, {27, 1, 76}, {28, 4, 72}};               // C
    for (const Note& n : melody) {
        Tone flute{
            .start = n.step * EIGHTH,
            .duration = n.length * EIGHTH * 0.85,
            .freq = Midi(n.midi),
            .gain = 0.22f,
            .pan = 0.2f,
            .attack = 0.05,
            .release = 0.12,
            .decay = 0.6f,
            .vibratoHz = 5,
            .vibratoDepth = 0.008f,
            .harmonics = {1, 0.15f, 0.05f, 0, 0, 0, 0, 0},
        };
        AddTone(b, flute);
    }
    return Finish(b, "music_zoo");
}

}  // namespace

std::shared_ptr<AudioClip> MakeMusic(int index) {
    static const std::function<std::shared_ptr<AudioClip>()> RECIPES[] = {Main, Zoo};
    return RECIPES[index]();
}

}  // namespace SoundRecipes
