// Level and edge operations on a synthesis buffer.
#include "engine/audio/synth/SampleBuffer.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

// Accumulates sounds into one block of interleaved floats, then sets the level and hands the block
// over as a clip. Both mixing methods add to what is there, so sums may exceed 1 until
// NormalizePeak scales them. They share one scheme: map a source position to a frame, wrap or skip
// it if outside, then copy the longest contiguous run. RemoveDc shifts the samples and so changes
// the peak, which is why it has to run before NormalizePeak. The minimum of one frame keeps the
// wrapping modulo from dividing by zero.
SampleBuffer::SampleBuffer(double seconds, int channels, bool wrap, int sampleRate)
    : _frames(std::max(1L, static_cast<long>(seconds * sampleRate + 0.5))), _channels(channels), _rate(sampleRate),
      _wrap(wrap) {
    _samples.assign(static_cast<size_t>(_frames) * _channels, 0.0f);
}

// With 10 wrapping frames, first = 8 and frames = 5, the first run fills frames 8 and 9, then
// frame 10 maps to 0 and a run of 3 finishes. Input longer than the loop goes round repeatedly and
// piles up.
void SampleBuffer::MixIn(long first, const float* mono, const float* env, long frames, float left, float right) {
    const float centre = 0.5f * (left + right);
    long i = 0;
    while (i < frames) {
        long frame = first + i;
        if (frame < 0 || frame >= _frames) {
            if (!_wrap) {
                if (frame < 0) {
                    i = -first;   // skip to the buffer's start
                    continue;
                }
                // Frames only increase from here, so nothing later can land inside.
                return;
            }
            frame %= _frames;
            // C++ remainders keep the sign: -3 % 10 is -3, which becomes frame 7.
            if (frame < 0) frame += _frames;
        }
        // A contiguous run up to the buffer's end.
        const long run = std::min(frames - i, _frames - frame);
        float* out = _samples.data() + static_cast<size_t>(frame) * _channels;
        for (long k = 0; k < run; ++k) {
            const float v = mono[i + k] * (env ? env[i + k] : 1.0f);
            if (_channels == 1) {
                out[k] += v * centre;
            } else {
                out[2 * k] += v * left;
                out[2 * k + 1] += v * right;
            }
        }
        i += run;
    }
}

// Frames are paired one to one without resampling, so both buffers need the same rate.
void SampleBuffer::MixBuffer(const SampleBuffer& source, long first) {
    const long n = source.Frames();
    const int sc = source.Channels();
    long i = 0;
    while (i < n) {
        long frame = first + i;
        if (frame < 0 || frame >= _frames) {
            if (!_wrap) {
                if (frame >= _frames) return;
                i = -first;
                continue;
            }
            frame %= _frames;
            if (frame < 0) frame += _frames;
        }
        const long run = std::min(n - i, _frames - frame);   // contiguous up to the buffer's end
        float* out = _samples.data() + static_cast<size_t>(frame) * _channels;
        const float* in = source._samples.data() + static_cast<size_t>(i) * sc;
        if (sc == _channels) {
            for (long k = 0; k < run * _channels; ++k) out[k] += in[k];
        } else if (_channels == 1) {
            for (long k = 0; k < run; ++k) out[k] += 0.5f * (in[2 * k] + in[2 * k + 1]);
        } else {
            for (long k = 0; k < run; ++k) {
                out[2 * k] += in[k];
                out[2 * k + 1] += in[k];
            }
        }
        i += run;
    }
}

float SampleBuffer::Peak() const {
    float peak = 0;
    for (float s : _samples) peak = std::max(peak, std::abs(s));
    return peak;
}

void SampleBuffer::Scale(float gain) {
    for (float& s : _samples) s *= gain;
}

void SampleBuffer::NormalizePeak(float target) {
    const float peak = Peak();
    // The threshold avoids dividing by a zero peak.
    if (peak > 1e-9f) Scale(target / peak);
}

void SampleBuffer::FadeEdges(double inSeconds, double outSeconds) {
    const long in = std::min(_frames, static_cast<long>(inSeconds * _rate));
    const long out = std::min(_frames, static_cast<long>(outSeconds * _rate));
    // The first frame is multiplied by 0; a zero-length fade skips the loop, and with it the
    // division.
    for (long i = 0; i < in; ++i)
        for (int c = 0; c < _channels; ++c) _samples[static_cast<size_t>(i) * _channels + c] *= static_cast<float>(i) / in;
    for (long i = 0; i < out; ++i) {
        // Counts back from the end: with out = 4 the last frames get 0.75, 0.5, 0.25, 0.
        const long f = _frames - 1 - i;
        for (int c = 0; c < _channels; ++c) _samples[static_cast<size_t>(f) * _channels + c] *= static_cast<float>(i) / out;
    }
}

void SampleBuffer::RemoveDc() {
    double sum[2] = {0, 0};
    // The index is always 0 for mono and alternates 0, 1 for stereo, giving each channel its own
    // mean.
    for (size_t i = 0; i < _samples.size(); ++i) sum[i % 2 * (_channels - 1)] += _samples[i];
    float mean[2];
    for (int c = 0; c < _channels; ++c) mean[c] = static_cast<float>(sum[c] / _frames);
    for (size_t i = 0; i < _samples.size(); ++i) _samples[i] -= mean[i % 2 * (_channels - 1)];
}

std::shared_ptr<AudioClip> SampleBuffer::ToClip(const std::string& name) && {
    return AudioClip::Create(name, _rate, _channels, std::move(_samples), _wrap);
}

}  // namespace engine::synth
