// Validation of clip data: a bad clip is refused where it is made, with its name in the message,
// instead of producing noise or a crash in the mixer later.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

// Builds clips in two ways that end in the same state: 16-bit samples in _pcm with _ready set. One
// constructor checks and converts floats at once; the other checks only a shape and keeps a maker,
// which Prepare runs under a mutex when samples are first needed. Once _ready is true the samples
// no longer change, so readers take no lock.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples, bool loopable)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _loopable(loopable) {
    if (_sampleRate < 8000 || _sampleRate > 192000)
        throw std::invalid_argument(
            fmt::format("audio clip \"{}\": sample rate {} Hz is outside 8000..192000", _name, _sampleRate));
    if (_channels != 1 && _channels != 2)
        throw std::invalid_argument(
            fmt::format("audio clip \"{}\": {} channels (expected 1 for mono or 2 for stereo)", _name, _channels));
    // Relies on the channel check above, since zero channels would divide by zero here. Five
    // stereo samples leave 1 over and throw; an empty vector passes as a clip of zero frames.
    if (samples.size() % static_cast<size_t>(_channels) != 0)
        throw std::invalid_argument(fmt::format("audio clip \"{}\": {} samples do not fill whole frames of {} channels",
                                                _name, samples.size(), _channels));
    // Must precede the conversion: clamp lets NaN through, and lround has no defined result for
    // it.
    for (size_t i = 0; i < samples.size(); ++i)
        if (!std::isfinite(samples[i]))
            throw std::invalid_argument(fmt::format("audio clip \"{}\": sample {} is not a finite number", _name, i));
    _pcm.resize(samples.size());
    // 0.5 becomes 16383.5 and rounds away from zero to 16384; -1 gives -32767, so -32768 never
    // occurs.
    for (size_t i = 0; i < samples.size(); ++i)
        _pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * PCM_SCALE));
    _frames = _pcm.size() / static_cast<size_t>(_channels);
    _ready.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, const AudioClipShape& shape, Maker make)
    : _name(std::move(name)), _sampleRate(shape.sampleRate), _channels(shape.channels), _frames(shape.frames),
      _loopable(shape.loopable), _make(std::move(make)) {
    // Tests the member because the parameter has already been moved from.
    if (!_make) throw std::invalid_argument(fmt::format("audio clip \"{}\": deferred without a maker", _name));
    if (_sampleRate < 8000 || _sampleRate > 192000 || (_channels != 1 && _channels != 2))
        throw std::invalid_argument(fmt::format("audio clip \"{}\": {} Hz, {} channels is not a playable shape", _name,
                                                _sampleRate, _channels));
}

void AudioClip::Prepare() const {
    if (Ready()) return;
    std::lock_guard lock(_makeMutex);
    if (Ready()) return;   // made by another thread while this one waited
    // Runs with the mutex held, so a maker that asks this same clip for samples would deadlock. If
    // it throws, or the shape check below does, _make is kept and the next call tries again.
    std::shared_ptr<AudioClip> made = _make();
    if (!made || made->_sampleRate != _sampleRate || made->_channels != _channels || made->Frames() != _frames ||
        made->_loopable != _loopable)
        throw std::logic_error(fmt::format(
            "audio clip \"{}\" was announced as {} Hz, {} channels, {} frames{} but made as {}", _name, _sampleRate,
            _channels, _frames, _loopable ? ", loopable" : "",
            made ? fmt::format("{} Hz, {} channels, {} frames{}", made->_sampleRate, made->_channels, made->Frames(),
                               made->_loopable ? ", loopable" : "")
                 : std::string("nothing")));
    _pcm = std::move(made->_pcm);
    _make = nullptr;
    // Comes last: a thread that sees true reads _pcm without the mutex.
    _ready.store(true, std::memory_order_release);
}

// The round trip is not exact: 0.5 is held as 16384 and comes back as about 0.500015.
std::vector<float> AudioClip::Samples() const {
    const std::vector<int16_t>& pcm = Pcm();
    std::vector<float> out(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) out[i] = pcm[i] / PCM_SCALE;
    return out;
}

// A bad shape throws here, a failing maker only at the first Prepare.
std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, const AudioClipShape& shape, Maker make) {
    return std::make_shared<AudioClip>(std::move(name), shape, std::move(make));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels,
                                             std::vector<float> samples, bool loopable) {
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(samples), loopable);
}

}  // namespace engine
