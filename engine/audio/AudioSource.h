// A component that plays clips: one main voice (Play/Stop/Pause/UnPause, optionally looping) plus
// any number of overlapping fire-and-forget one-shots (PlayOneShot). Playback is counted on the
// engine's unscaled clock by the AudioDevice: a non-looping voice ends once its clip length (over
// the pitch) has elapsed, so IsPlaying() is exact and repeatable in headless runs. A source stops
// every voice when its object is deactivated or destroyed or the component is disabled; with
// playOnAwake it starts its clip again each time it becomes active and enabled.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioDevice;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // The main clip. Setting a different clip stops the main voice (one-shots keep playing).
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);

    // Read live every frame, so tweens and code may change them while a voice plays.
    float volume = 1;           // 0..1 (values outside are clamped when mixed)
    float pitch = 1;            // playback rate, clamped to 0.25..4; fixed per voice in the SDL mixer
    bool loop = false;          // the main voice repeats until stopped
    bool mute = false;          // voices go on (and end) silently
    bool playOnAwake = false;   // Play() whenever the source becomes active and enabled
    float spatialBlend = 0;     // 0 = 2D .. 1 = 3D; kept for content, every sound is mixed 2D

    // Starts the main clip from its beginning (restarts it if playing). Nothing happens without a
    // clip; on an inactive or disabled source it logs one warning per source and does nothing.
    void Play();
    // Ends the main voice and every one-shot, and clears the pause.
    void Stop();
    // Holds every voice now playing where it is; UnPause resumes them. One-shots started while
    // the source is paused play at once (a click heard over a paused scene).
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever the source is playing, at volume x volumeScale (0..1).
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

    // True while any voice sounds (not paused), muted or not.
    bool IsPlaying() const;
    bool IsPaused() const;
    int ActiveOneShots() const { return static_cast<int>(_oneShots.size()); }
    // Position of the main voice in seconds of its clip (0 when stopped). SetTime clamps to the
    // clip's length and is ignored when the main voice is not playing or paused.
    float time() const;
    void SetTime(float seconds);

    bool WantsUpdate() const override { return false; }
    void OnEnable() override;    // playOnAwake
    void OnDisable() override;   // stops every voice
    void OnDestroy() override;   // stops every voice, leaves the device

private:
    friend class AudioDevice;
    struct Voice {
        uint64_t id = 0;
        std::shared_ptr<AudioClip> clip;
        double position = 0;     // seconds into the clip
        float volumeScale = 1;   // one-shots only
        bool paused = false;
        uint32_t seek = 0;       // bumped when the position is set by code (the backend restarts)
    };
    bool CanPlay(const char* call);
    // Advances every unpaused voice by `seconds` of clock time; drops those that ended.
    void Advance(double seconds);
    float ClampedPitch() const;
    float MainGain() const;
    float OneShotGain(const Voice& v) const;

    AudioDevice* _device = nullptr;   // cleared by the device if it goes first
    std::shared_ptr<AudioClip> _clip;
    std::optional<Voice> _main;
    std::vector<Voice> _oneShots;
    bool _warnedInactive = false;
};

}  // namespace engine
