// Voice bookkeeping of a source. Times are seconds of clip; the device calls Advance with the
// frame's unscaled time, so audio keeps going while the game's time scale is 0 (a paused game
// pauses its sounds explicitly).
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr double END_EPSILON = 1e-9;   // seconds; absorbs float drift of summed frame steps
}

AudioSource::AudioSource() {
    // The device keeps this raw pointer in its source list, so the source has to leave that list
    // before it dies.
    _device = &Engine::Get().GetSubsystem<AudioDevice>();
    _device->Register(this);
}

AudioSource::~AudioSource() {
    // The pointer is null here when OnDestroy has already left the device, or when the device was
    // destroyed first and cleared it.
    if (_device) _device->Unregister(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again returns early, so it does not cut off the main voice.
    if (clip == _clip) return;
    _clip = std::move(clip);
    _main.reset();
}

bool AudioSource::CanPlay(const char* call) {
    if (IsActiveAndEnabled() && _device) return true;
    if (!_warnedInactive) {
        _warnedInactive = true;
        Log::Warning("AudioSource on '{}': {} ignored, the source is inactive or disabled (activate its object first)",
                     gameObject() ? gameObject()->Name() : "?", call);
    }
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    // A restart is a new voice with a new id, which is how the next Sync knows to stop the old one
    // and start this one from 0.
    _main.reset();
    if (!_clip) return;
    Voice v;
    v.id = _device->NextVoiceId();
    v.clip = _clip;
    _main = std::move(v);
    _device->CountPlay(_clip->Name());
}

void AudioSource::Stop() {
    _main.reset();
    _oneShots.clear();
}

void AudioSource::Pause() {
    if (_main) _main->paused = true;
    for (Voice& v : _oneShots) v.paused = true;
}

void AudioSource::UnPause() {
    if (_main) _main->paused = false;
    for (Voice& v : _oneShots) v.paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource on '{}': PlayOneShot without a clip", gameObject() ? gameObject()->Name() : "?");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    Voice v;
    v.id = _device->NextVoiceId();
    v.volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    // The name is counted before the clip is moved into the voice; after the move `clip` is null.
    _device->CountOneShot(clip->Name());
    v.clip = std::move(clip);
    _oneShots.push_back(std::move(v));
}

bool AudioSource::IsPlaying() const {
    if (_main && !_main->paused) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(), [](const Voice& v) { return !v.paused; });
}

// With one voice held and another sounding, IsPaused and IsPlaying are both true.
bool AudioSource::IsPaused() const {
    if (_main && _main->paused) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(), [](const Voice& v) { return v.paused; });
}

float AudioSource::time() const { return _main ? static_cast<float>(_main->position) : 0.0f; }

void AudioSource::SetTime(float seconds) {
    if (!_main) return;
    _main->position = std::clamp(static_cast<double>(seconds), 0.0, _main->clip->Length());
    // Sync compares this counter with the one it pushed and restarts the backend voice when they
    // differ.
    ++_main->seek;
}

float AudioSource::ClampedPitch() const { return std::clamp(pitch, 0.25f, 4.0f); }

float AudioSource::MainGain() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

// Volume 0.5 with a scale of 0.5 gives 0.25.
float AudioSource::OneShotGain(const Voice& v) const { return MainGain() * v.volumeScale; }

void AudioSource::Advance(double seconds) {
    // Pitch scales clock time into clip time: 0.02 s at pitch 2 moves 0.04 s through the clip.
    const double step = seconds * ClampedPitch();
    if (_main && !_main->paused) {
        const double length = _main->clip->Length();
        _main->position += step;
        if (_main->position + END_EPSILON >= length) {
            // A looping clip of length 0 is dropped like a finished one, which also keeps a zero
            // divisor out of fmod.
            if (loop && length > 0) {
                // The overshoot carries into the next round: 2.03 in a 2 s clip becomes 0.03.
                _main->position = std::fmod(_main->position, length);
                // A position just short of the length passes fmod unchanged, so it is snapped to
                // the start here.
                if (_main->position + END_EPSILON >= length) _main->position = 0;
            } else {
                _main.reset();
            }
        }
    }
    for (Voice& v : _oneShots)
        if (!v.paused) v.position += step;
    std::erase_if(_oneShots, [](const Voice& v) { return v.position + END_EPSILON >= v.clip->Length(); });
}

void AudioSource::OnEnable() {
    if (playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    if (_device) _device->Unregister(this);
    // Cleared so that the destructor does not unregister again and CanPlay refuses from here on.
    _device = nullptr;
}

}  // namespace engine
