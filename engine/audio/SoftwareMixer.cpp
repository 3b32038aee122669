// Mixing: each voice adds its samples times its gain into a float block (mono to both sides at
// full level, as a mono source sounds centred); a gain change ramps linearly across the block so
// fades do not step. The block then goes through the limiter and is rounded to 16 bits.
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Reaching this size triggers a sweep of expired entries, not an eviction: tracks still in use
// stay, so the map can grow past it.
constexpr size_t TRACK_CACHE_SOFT_LIMIT = 96;
}

SoftwareMixer::SoftwareMixer(int sampleRate, const Limiter::Settings& bus) : _rate(sampleRate), _bus(sampleRate, bus) {}

std::vector<float> SoftwareMixer::Resample(const std::vector<float>& samples, int sourceChannels, double sourceRate,
                                           int targetRate, int targetChannels, bool wrap) {
    // Output frame i lies at source position i * step, between two neighbouring frames. From 22050
    // to 44100 Hz the step is 0.5: 100 frames become 200, and output frame 3 is halfway between
    // source frames 1 and 2.
    const size_t inFrames = samples.size() / static_cast<size_t>(sourceChannels);
    const double step = sourceRate / targetRate;   // source frames per output frame
    // With equal rates each position is a whole number, so the fraction is 0 and samples come
    // through unchanged.
    const bool sameRate = std::abs(step - 1.0) < 1e-12;
    const size_t outFrames = sameRate ? inFrames : static_cast<size_t>(std::llround(inFrames / step));
    std::vector<float> out(outFrames * static_cast<size_t>(targetChannels), 0.0f);
    auto at = [&](size_t frame, int channel) -> float {
        // The last output frames can ask for a frame past the end. A loop gets its first frame
        // there, which joins the seam; a one-shot gets silence and fades towards it.
        if (frame >= inFrames) {
            if (!wrap || inFrames == 0) return 0.0f;
            frame %= inFrames;
        }
        return samples[frame * sourceChannels + channel];
    };
    for (size_t i = 0; i < outFrames; ++i) {
        const double pos = sameRate ? static_cast<double>(i) : i * step;
        const size_t i0 = static_cast<size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(i0));
        float l, r;
        auto lerp = [&](int channel) { return at(i0, channel) + (at(i0 + 1, channel) - at(i0, channel)) * frac; };
        if (sourceChannels == 1) {
            l = r = lerp(0);
        } else {
            l = lerp(0);
            r = lerp(1);
        }
        float* o = &out[i * targetChannels];
        if (targetChannels == 1) {
            o[0] = sourceChannels == 1 ? l : 0.5f * (l + r);
        } else {
            o[0] = l;
            o[1] = r;   // any further channels stay silent
        }
    }
    return out;
}

std::shared_ptr<const SoftwareMixer::Track> SoftwareMixer::TrackFor(const std::shared_ptr<const AudioClip>& clip,
                                                                     float pitch) {
    if (!clip || clip->Frames() == 0) return nullptr;
    // Pitches are told apart to a thousandth: 1.0004 gets key 1000, shares the track of pitch 1
    // and so can play the clip's own samples.
    const int pitchKey = static_cast<int>(std::lround(pitch * 1000.0f));
    const auto key = std::make_pair(clip.get(), pitchKey);
    if (auto it = _tracks.find(key); it != _tracks.end()) {
        // The cache holds weak pointers, so a track lives only as long as someone outside holds
        // it. Once it has expired its clip may be gone too and the address in the key reused by
        // another clip, so the stale entry is removed and the track built again.
        if (auto track = it->second.lock(); track && track->clip == clip) return track;
        _tracks.erase(it);
    }
    if (_tracks.size() >= TRACK_CACHE_SOFT_LIMIT) std::erase_if(_tracks, [](const auto& entry) { return entry.second.expired(); });

    auto track = std::make_shared<Track>();
    track->clip = clip;
    track->channels = clip->Channels();
    if (clip->SampleRate() == _rate && pitchKey == 1000) {
        // Borrowed, not copied: the clip pointer held by the track keeps these samples alive.
        track->data = clip->Pcm().data();
        track->frames = clip->Frames();
    } else {
        // Pitch is applied by overstating the source rate: at pitch 2 a 44100 Hz clip is read as
        // 88200 Hz and comes out half as long. Playback then moves one track frame per output
        // frame, whatever the pitch.
        const std::vector<float> frames = Resample(clip->Samples(), clip->Channels(), clip->SampleRate() * static_cast<double>(pitch),
                                                   _rate, clip->Channels(), clip->Loopable());
        track->resampled.resize(frames.size());
        for (size_t i = 0; i < frames.size(); ++i)
            track->resampled[i] = static_cast<int16_t>(std::lround(std::clamp(frames[i], -1.0f, 1.0f) * AudioClip::PCM_SCALE));
        track->data = track->resampled.data();
        track->frames = frames.size() / static_cast<size_t>(track->channels);
        // A very short clip can round to nothing: one frame at pitch 4 gives 0.25, so 0 frames.
        // Start takes the null as nothing to play.
        if (track->frames == 0) return nullptr;
    }
    _tracks[key] = track;
    return track;
}

void SoftwareMixer::Start(uint64_t id, std::shared_ptr<const Track> track, float pitch, double offsetSeconds, bool loop,
                          float gain) {
    // The id's earlier voice ends even when the new one turns out to have nothing to play.
    _voices.erase(id);
    if (!track) return;
    // Seconds of the clip to frames of the track: the track runs at the mixer's rate, `pitch` times faster.
    size_t offset = static_cast<size_t>(std::max(0.0, offsetSeconds) * _rate / std::max(0.01f, pitch));
    if (offset >= track->frames) {
        if (!loop) return;   // already over
        offset %= track->frames;
    }
    Voice v;
    v.track = std::move(track);
    v.position = offset;
    v.loop = loop;
    // Both gains are set, so the voice starts at its level instead of ramping from the default of
    // 1.
    v.gain = v.lastGain = std::clamp(gain, 0.0f, 1.0f);
    _voices[id] = std::move(v);
}

void SoftwareMixer::SetGain(uint64_t id, float gain) {
    // Sets only the target; Sum moves lastGain there over the voice's next unpaused block.
    if (auto it = _voices.find(id); it != _voices.end()) it->second.gain = std::clamp(gain, 0.0f, 1.0f);
}

void SoftwareMixer::SetPaused(uint64_t id, bool paused) {
    if (auto it = _voices.find(id); it != _voices.end()) it->second.paused = paused;
}

void SoftwareMixer::Stop(uint64_t id) { _voices.erase(id); }

bool SoftwareMixer::Sounding(uint64_t id) const {
    auto it = _voices.find(id);
    return it != _voices.end() && !it->second.paused && it->second.position < it->second.track->frames;
}

void SoftwareMixer::Sum(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    for (auto& [id, v] : _voices) {
        // A paused voice keeps its position and lastGain, so a gain set meanwhile is ramped in
        // when it resumes.
        if (v.paused) continue;
        const Track& t = *v.track;
        const float scale = 1.0f / AudioClip::PCM_SCALE;
        // The step is added before each frame is scaled, so the last frame has the full target:
        // from 1 to 0 over four frames gives 0.75, 0.5, 0.25, 0.
        const float step = frames > 0 ? (v.gain - v.lastGain) / static_cast<float>(frames) : 0.0f;
        float gain = v.lastGain;
        for (size_t i = 0; i < frames; ++i) {
            if (v.position >= t.frames) {
                // A finished one-shot stays in the map at its end position and adds nothing until
                // it is stopped or its id is started again.
                if (!v.loop) break;
                v.position = 0;
            }
            gain += step;
            const int16_t* s = t.data + v.position * static_cast<size_t>(t.channels);
            const float l = s[0] * scale * gain;
            const float r = t.channels == 2 ? s[1] * scale * gain : l;
            out[2 * i] += l;
            out[2 * i + 1] += r;
            ++v.position;
        }
        // Assigned from the target, not from the running sum, so rounding does not build up and a
        // voice that ended early in the block is settled too.
        v.lastGain = v.gain;
    }
}

void SoftwareMixer::MixFloat(float* out, size_t frames, bool throughBus) {
    Sum(out, frames);
    // The limiter works in place and carries state from block to block; the raw path leaves that
    // state alone.
    if (throughBus) _bus.Process(out, frames);
}

void SoftwareMixer::Mix(int16_t* out, size_t frames) {
    // Kept between calls, so memory is allocated only when a block is larger than those before it.
    _scratch.resize(frames * 2);
    MixFloat(_scratch.data(), frames);
    for (size_t i = 0; i < frames * 2; ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(_scratch[i], -1.0f, 1.0f) * AudioClip::PCM_SCALE));
}

}  // namespace engine
