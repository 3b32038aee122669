// Validation of clip data: a bad clip is refused where it is made, with its name in the message,
// instead of producing noise or a crash in the mixer later.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

// Turns float samples into 16-bit PCM and back. The constructor checks rate, channels, frame count
// and finiteness in turn and throws before any sample is converted, so a finished clip holds whole
// frames only.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples, bool loopable)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _loopable(loopable) {
    if (_sampleRate < 8000 || _sampleRate > 192000)
        throw std::invalid_argument(
            fmt::format("audio clip \"{}\": sample rate {} Hz is outside 8000..192000", _name, _sampleRate));
    if (_channels != 1 && _channels != 2)
        throw std::invalid_argument(
            fmt::format("audio clip \"{}\": {} channels (expected 1 for mono or 2 for stereo)", _name, _channels));
    // Relies on the channel check above, which rules out a division by zero here.
    if (samples.size() % static_cast<size_t>(_channels) != 0)
        throw std::invalid_argument(fmt::format("audio clip \"{}\": {} samples do not fill whole frames of {} channels",
                                                _name, samples.size(), _channels));
    // Must precede the conversion: clamp lets NaN through, and lround has no defined result for
    // it.
    for (size_t i = 0; i < samples.size(); ++i)
        if (!std::isfinite(samples[i]))
            throw std::invalid_argument(fmt::format("audio clip \"{}\": sample {} is not a finite number", _name, i));
    _pcm.resize(samples.size());
    // For example, 0.5 becomes 16383.5 and rounds away from zero to 16384, while 2.0 is clamped
    // and gives 32767. The lowest value is -32767, so the range is symmetric.
    for (size_t i = 0; i < samples.size(); ++i)
        _pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * PCM_SCALE));
}

std::vector<float> AudioClip::Samples() const {
    std::vector<float> out(_pcm.size());
    // Rounding isn't undone: 0.5 comes back as 16384 / 32767, about 0.500015.
    for (size_t i = 0; i < _pcm.size(); ++i) out[i] = _pcm[i] / PCM_SCALE;
    return out;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels,
                                             std::vector<float> samples, bool loopable) {
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(samples), loopable);
}

}  // namespace engine
