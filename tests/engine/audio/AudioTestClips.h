// Small clips for the audio tests: a constant tone of a given length and name.
#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audio_test {

inline std::shared_ptr<engine::AudioClip> ToneClip(const std::string& name, double seconds, bool loopable = false,
                                                   int channels = 1) {
    const int rate = engine::AudioClip::DEFAULT_SAMPLE_RATE;
    const size_t frames = static_cast<size_t>(seconds * rate + 0.5);
    std::vector<float> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * channels + c] = 0.5f * static_cast<float>(std::sin(2 * 3.14159265358979 * 441.0 * i / rate));
    return engine::AudioClip::Create(name, rate, channels, std::move(samples), loopable);
}

}  // namespace audio_test
