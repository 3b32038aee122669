// The device keeps the truth about playback (in the sources, on the engine clock) and treats the
// backend as a mirror it brings up to date by difference. That keeps headless runs exact and lets
// the SDL mixer lag or finish a chunk early without the game seeing a different state.
#include "engine/audio/AudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

AudioDevice::AudioDevice() : _backend(std::make_unique<SilentAudioBackend>()) {}

AudioDevice::~AudioDevice() {
    _maker.reset();   // joins the worker before anything it might touch goes
    for (AudioSource* s : _sources) s->_device = nullptr;
    for (auto& [id, pushed] : _pushed) EachBackend([id = id](AudioBackend& b) { b.StopVoice(id); });
    _pushed.clear();
    _recorder.reset();   // completes the file
}

bool AudioDevice::OpenMixer(const MixerSettings& settings) {
    if (_mixerOpen) return true;
    std::string error;
    auto mixer = MixerAudioBackend::Open(settings, error);
    if (!mixer) {
        Log::Warning("audio: no sound device ({}); the game plays silent", error);
        return false;
    }
    ResetBackendState();
    _backend = std::move(mixer);
    _mixerOpen = true;
    OutputChanged();
    return true;
}

void AudioDevice::UseSilent() {
    if (!_mixerOpen) return;
    ResetBackendState();
    _backend = std::make_unique<SilentAudioBackend>();
    _mixerOpen = false;
    OutputChanged();
}

void AudioDevice::RecordTo(const std::string& path) {
    auto recorder = std::make_unique<RecordingAudioBackend>(path);   // throws naming the path
    ResetBackendState();
    _recorder = std::move(recorder);
    Log::Info("audio: recording the mix to {} ({} Hz, 16-bit stereo)", path, RecordingAudioBackend::SAMPLE_RATE);
    OutputChanged();
}

void AudioDevice::StopRecording() {
    if (!_recorder) return;
    ResetBackendState();
    _recorder.reset();
    OutputChanged();
}

void AudioDevice::ResetBackendState() {
    for (auto& [id, pushed] : _pushed) EachBackend([id = id](AudioBackend& b) { b.StopVoice(id); });
    _pushed.clear();
}

void AudioDevice::OutputChanged() {
    // Only a sound device plays in real time and so needs clips ahead of time; a recording alone
    // makes each clip when it is first played.
    if (_backend->Audible() && ClipMaker::Threaded() && !_maker) {
        _maker = std::make_unique<ClipMaker>();
        for (const auto& clip : _prefetched) _maker->Want(clip, false);
        _prefetched.clear();
        if (_firstFrameDone) _maker->Begin();
    } else if (!_backend->Audible()) {
        _maker.reset();
        _handedToMaker.clear();
    }
    Sync();
}

void AudioDevice::Prefetch(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || clip->Ready()) return;
    if (_maker) {
        _maker->Want(clip, false);
        return;
    }
    // Kept until sound comes on (a window opens its device after the first scene may have asked).
    if (std::find(_prefetched.begin(), _prefetched.end(), clip) == _prefetched.end()) _prefetched.push_back(clip);
}

bool AudioDevice::WaitsForClip(const std::shared_ptr<AudioClip>& clip) {
    if (clip->Ready() || !Audible()) return false;   // a silent backend needs only the length
    if (_maker && !_recorder) {
        _maker->Want(clip, true);
        return true;
    }
    // No threads, or a recording that must not depend on a thread's timing: made now.
    if (std::find(_failedClips.begin(), _failedClips.end(), clip.get()) != _failedClips.end()) return true;
    try {
        clip->Prepare();
    } catch (const std::exception& e) {
        Log::Error("audio: {}; its voices stay silent", e.what());
        _failedClips.push_back(clip.get());
        return true;
    }
    return false;
}

void AudioDevice::Register(AudioSource* source) { _sources.push_back(source); }

void AudioDevice::Unregister(AudioSource* source) {
    auto it = std::find(_sources.begin(), _sources.end(), source);
    if (it == _sources.end()) return;
    _sources.erase(it);
    for (auto p = _pushed.begin(); p != _pushed.end();) {
        if (p->second.owner == source) {
            EachBackend([id = p->first](AudioBackend& b) { b.StopVoice(id); });
            p = _pushed.erase(p);
        } else {
            ++p;
        }
    }
}

void AudioDevice::OnInput() {
    const double dt = Engine::Get().time.unscaledDeltaTime;
    if (dt <= 0) return;
    if (_recorder) _recorder->Elapse(dt);   // the last frame's time, with the voices as they were
    // Copy: a source is never added or removed during Advance, but stay safe against it.
    _advancing.assign(_sources.begin(), _sources.end());   // kept between frames: no allocation
    for (AudioSource* s : _advancing) s->Advance(dt);
}

void AudioDevice::OnEndOfFrame() {
    // The silent backend only remembers what it was told, for checks of what would be heard. In a
    // run nobody sees or hears (the sim's races) nothing checks it, and telling it was a fiftieth
    // of a racing frame. A sound device or a recording opened later is told everything at once.
    if (Audible() || Engine::Get().Presented()) Sync();
    const bool first = !_firstFrameDone;
    _firstFrameDone = true;
    if (!_maker) return;
    if (first) _maker->Begin();   // the first frame is out: making clips may start
    for (const std::string& failure : _maker->TakeFailures()) Log::Error("audio: {}", failure);
    // Then whatever a source holds (a terrain bed, a racer's footsteps) comes next.
    for (const AudioSource* s : _sources) {
        const AudioClip* clip = s->_clip.get();
        if (!clip || clip->Ready() || std::find(_handedToMaker.begin(), _handedToMaker.end(), clip) != _handedToMaker.end())
            continue;
        _handedToMaker.push_back(clip);
        _maker->Want(s->_clip, false);
    }
}

void AudioDevice::Sync() {
    for (auto& [id, pushed] : _pushed) pushed.seen = false;

    auto syncVoice = [this](const AudioSource* owner, const AudioSource::Voice& v, float gain, bool loop) {
        auto it = _pushed.find(v.id);
        if (it != _pushed.end() && (it->second.loop != loop || it->second.seek != v.seek)) {
            // The mixer cannot change a playing channel's loop mode or position: restart it.
            EachBackend([&](AudioBackend& b) { b.StopVoice(v.id); });
            _pushed.erase(it);
            it = _pushed.end();
        }
        if (it == _pushed.end()) {
            if (v.paused) return;   // starts when it is resumed, from where it was held
            if (WaitsForClip(v.clip)) return;   // starts once made, from where the clock has got to
            AudioVoiceStart start;
            start.id = v.id;
            start.clip = v.clip;
            start.offset = v.position;
            start.loop = loop;
            start.pitch = owner->ClampedPitch();
            start.gain = gain;
            EachBackend([&](AudioBackend& b) { b.StartVoice(start); });
            _pushed[v.id] = Pushed{owner, gain, false, loop, v.seek, true};
            return;
        }
        Pushed& p = it->second;
        p.seen = true;
        if (p.gain != gain) {
            EachBackend([&](AudioBackend& b) { b.SetVoiceGain(v.id, gain); });
            p.gain = gain;
        }
        if (p.paused != v.paused) {
            EachBackend([&](AudioBackend& b) { b.SetVoicePaused(v.id, v.paused); });
            p.paused = v.paused;
        }
    };

    for (const AudioSource* s : _sources) {
        if (s->_main) syncVoice(s, *s->_main, s->MainGain(), s->loop);
        for (const auto& v : s->_oneShots) syncVoice(s, v, s->OneShotGain(v), false);
    }
    for (auto it = _pushed.begin(); it != _pushed.end();) {
        if (!it->second.seen) {
            EachBackend([id = it->first](AudioBackend& b) { b.StopVoice(id); });
            it = _pushed.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<AudioVoiceInfo> AudioDevice::Voices() const {
    std::vector<AudioVoiceInfo> out;
    for (const AudioSource* s : _sources) {
        const std::string objectName = s->gameObject() ? s->gameObject()->Name() : std::string();
        auto add = [&](const AudioSource::Voice& v, bool oneShot, float gain, bool loop) {
            out.push_back({objectName, v.clip->Name(), oneShot, loop, v.paused, gain, v.position});
        };
        if (s->_main) add(*s->_main, false, s->MainGain(), s->loop);
        for (const auto& v : s->_oneShots) add(v, true, s->OneShotGain(v), false);
    }
    return out;
}

bool AudioDevice::IsClipPlaying(const std::string& clipName) const {
    for (const auto& v : Voices())
        if (v.clipName == clipName && !v.paused) return true;
    return false;
}

int AudioDevice::OneShotsPlayed(const std::string& clipName) const {
    auto it = _oneShots.find(clipName);
    return it == _oneShots.end() ? 0 : it->second;
}

int AudioDevice::PlaysStarted(const std::string& clipName) const {
    auto it = _plays.find(clipName);
    return it == _plays.end() ? 0 : it->second;
}

void AudioDevice::ResetCounters() {
    _plays.clear();
    _oneShots.clear();
    _totalOneShots = 0;
}

}  // namespace engine
