// The synthesiser's voices, each added into a SampleBuffer at a start time (seconds):
//  - Tone: a pitched voice of up to 8 harmonics with attack, exponential decay, release, glide,
//    vibrato and tremolo; plucks, brass, leads, basses, pads, whistles and calls are all Tones.
//  - Bell: inharmonic partials that ring out (chimes, sparkles, marimba-like hits).
//  - Noise: filtered white noise with an envelope and an optional filter sweep (wind, splashes,
//    crunches, whooshes, scratches, crashes).
//  - Kick, Snare, Hat: the percussion of the music loops.
// Gains are linear amplitudes before the clip's final normalisation; pans -1 (left) .. 1 (right).
#pragma once
#include <array>

#include "engine/audio/synth/Biquad.h"
#include "engine/audio/synth/NoiseSource.h"
#include "engine/audio/synth/SampleBuffer.h"

namespace engine::synth {

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float Midi(float note);
// Frees this thread's per-note work arrays (they grow to the longest note of a clip); the next
// note makes them again. Called once a clip is made, so no synthesis memory outlives it.
void ReleaseScratch();

struct Tone {
    double start = 0;         // s
    double duration = 0.2;    // s, until the release begins
    float freq = 440;         // Hz at the start
    float endFreq = 0;        // Hz reached after glideTime; 0 keeps freq
    double glideTime = 0;     // s; 0 glides over the whole duration
    float gain = 0.5f;
    float pan = 0;
    double attack = 0.005;    // s, linear
    double release = 0.04;    // s after duration, linear to silence
    float decay = 0;          // 1/s exponential decay of the whole voice (0 = held)
    float partialDecay = 0;   // 1/s extra decay per harmonic number above the first
    float vibratoHz = 0, vibratoDepth = 0;   // depth: fraction of the frequency
    float tremoloHz = 0, tremoloDepth = 0;   // depth: fraction of the amplitude
    std::array<float, 8> harmonics{1, 0, 0, 0, 0, 0, 0, 0};   // amplitude of harmonic n + 1
};
void AddTone(SampleBuffer& buffer, const Tone& tone);

// A struck bell or chime at `freq` Hz ringing for about `ring` seconds.
void AddBell(SampleBuffer& buffer, double start, float freq, float gain, double ring, float pan = 0);

struct Noise {
    double start = 0;         // s
    double duration = 0.1;    // s, total (a short fade closes it)
    double attack = 0.002;    // s, linear
    float decay = 30;         // 1/s exponential decay after the attack (0 = held)
    Biquad::Kind kind = Biquad::Kind::BandPass;
    float hz = 1000;          // filter frequency at the start
    float endHz = 0;          // filter frequency at the end (0 = fixed), swept exponentially
    float q = 1;
    float gain = 0.5f;
    float pan = 0;
    float tremoloHz = 0, tremoloDepth = 0;   // amplitude wobble (growls, purrs)
};
void AddNoise(SampleBuffer& buffer, const Noise& noise, NoiseSource& random);

void AddKick(SampleBuffer& buffer, double start, float gain, float pan = 0);
void AddSnare(SampleBuffer& buffer, double start, float gain, NoiseSource& random, float pan = 0);
void AddHat(SampleBuffer& buffer, double start, float gain, NoiseSource& random, float pan = 0, bool open = false);

}  // namespace engine::synth
