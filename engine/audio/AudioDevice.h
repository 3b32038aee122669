// The engine's audio subsystem. It owns the list of live AudioSources, advances their voices on
// the unscaled clock at the start of every frame, and at the end of the frame brings its backend
// in line: new voices start, gains (volume, mute, fades) and pauses follow, ended voices stop.
// The backend is silent by default (tests, headless runs); OpenMixer() switches to the SDL sound
// device and falls back to silent with one warning if the device cannot be opened. RecordTo()
// adds a recording of the mix to a WAV file, beside whichever backend plays.
//
// Clips are made when they are about to be heard: a silent run makes none (play state needs only
// their lengths). With a sound device, a voice whose clip is not made yet waits for a background
// maker (ClipMaker.h), which starts after the first frame and takes the clips in the order they
// are wanted: voices about to start first, then what Prefetch() named, then the clips sources
// hold; the voice then starts where the clock says it is. Without threads (the web build) and
// while recording (so a recording is the same on every run) a clip is made at once when first
// played; a recording alone has no background maker.
// It also counts what was played, by clip name, for tests of game code.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipMaker.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

// One voice as the device sees it (for tests and debugging).
struct AudioVoiceInfo {
    std::string objectName;   // the source's GameObject
    std::string clipName;
    bool oneShot = false;
    bool loop = false;
    bool paused = false;
    float gain = 0;           // effective 0..1
    double time = 0;          // seconds into the clip
};

class AudioDevice : public Subsystem {
public:
    AudioDevice();
    ~AudioDevice() override;

    // Opens the SDL sound device (SDL_AUDIODRIVER=dummy works without a sound card). Voices already
    // playing continue on it from where they are. Returns false, logging one warning, and keeps
    // the silent backend if SDL audio or the mixer cannot open.
    bool OpenMixer(const MixerSettings& settings = {});
    // Back to the silent backend (closes the mixer).
    void UseSilent();
    bool MixerOpen() const { return _mixerOpen; }
    AudioBackend& Backend() { return *_backend; }
    std::string BackendName() const { return _backend->Name(); }

    // Records the mix from now on into a 16-bit stereo WAV file at 44.1 kHz (voices already
    // playing are recorded from where they are). Throws std::runtime_error naming the path when
    // the file cannot be created. StopRecording completes the file (so does the device's end).
    void RecordTo(const std::string& path);
    void StopRecording();
    RecordingAudioBackend* Recorder() const { return _recorder.get(); }

    // True when something makes use of the samples (a sound device or a recording).
    bool Audible() const { return _backend->Audible() || _recorder; }
    // Asks for the clip to be made in the background soon, in the order of the calls (a scene's
    // music, then the clicks of its first screen). Nothing happens without a sound device.
    void Prefetch(const std::shared_ptr<AudioClip>& clip);
    // The background maker, while a sound device is open and threads exist (tests wait on it).
    ClipMaker* Maker() const { return _maker.get(); }

    // What is playing now, in source registration order (main voice before its one-shots).
    std::vector<AudioVoiceInfo> Voices() const;
    // True when a voice of the clip with this name sounds (not paused).
    bool IsClipPlaying(const std::string& clipName) const;
    // How many one-shots / main-voice plays of the clip were started since the last reset.
    int OneShotsPlayed(const std::string& clipName) const;
    int PlaysStarted(const std::string& clipName) const;
    int TotalOneShots() const { return _totalOneShots; }
    void ResetCounters();

    int Order() const override { return 900; }   // after tweens and most subsystems in each hook
    void OnInput() override;                      // advance voices by the frame's unscaled time
    void OnEndOfFrame() override;                 // sync the backend

    // Brings the backend in line now (also done at the end of every frame).
    void Sync();

private:
    friend class AudioSource;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);   // stops its voices in the backend at once
    uint64_t NextVoiceId() { return ++_lastVoiceId; }
    void CountPlay(const std::string& clipName) { ++_plays[clipName]; }
    void CountOneShot(const std::string& clipName) { ++_oneShots[clipName]; ++_totalOneShots; }
    void ResetBackendState();   // forget what the backend plays (after a backend switch)
    void OutputChanged();       // a backend came or went: start or stop the maker, bring both in line
    // Whether a voice of `clip` must wait before it starts (its clip is being made in the background).
    bool WaitsForClip(const std::shared_ptr<AudioClip>& clip);
    template <typename F> void EachBackend(F&& f) {
        f(*_backend);
        if (_recorder) f(*_recorder);
    }

    struct Pushed {
        const AudioSource* owner = nullptr;
        float gain = 0;
        bool paused = false;
        bool loop = false;
        uint32_t seek = 0;
        bool seen = false;   // still live in this sync
    };
    std::unique_ptr<AudioBackend> _backend;
    std::unique_ptr<RecordingAudioBackend> _recorder;
    bool _mixerOpen = false;
    std::unique_ptr<ClipMaker> _maker;
    bool _firstFrameDone = false;
    std::vector<std::shared_ptr<const AudioClip>> _prefetched;   // asked for, in order (given to a maker)
    std::vector<const AudioClip*> _handedToMaker;                 // sources' clips already queued
    std::vector<const AudioClip*> _failedClips;                   // their making threw: not tried again
    std::vector<AudioSource*> _sources;   // live sources, registration order
    std::vector<AudioSource*> _advancing;   // OnInput's copy of _sources
    std::map<uint64_t, Pushed> _pushed;   // voices the backend is playing
    std::map<std::string, int> _plays;
    std::map<std::string, int> _oneShots;
    int _totalOneShots = 0;
    uint64_t _lastVoiceId = 0;
};

}  // namespace engine
