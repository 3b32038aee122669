// Plays the scene's music and every short sound effect under the music and sound settings, and
// relays sound-wide commands to the looping ambient sounds of terrain segments.
#pragma once
#include <array>
#include <memory>

#include "core/Configs.h"
#include "core/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"

namespace engine {
class AudioSource;
}

class SFXManager : public Singleton<SFXManager> {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    void PlaySound(Configs::SOUND_INDEX soundIndex, float volume);
    void PlayAudioData(const Clip& clip, float volume);
    void PlayDelayedSound(Configs::SOUND_INDEX soundIndex, float delay);
    void SetupMusicBg(const Clip& clip);
    void PlayMusic();
    void StopSFXAudio();
    void PauseAudio(bool isPause);
    void ReplayAudio();
    engine::AudioSource* SoundAudio() const { return _settings._soundAudio.Get(); }
    engine::AudioSource* MusicAudio() const { return _settings._musicAudio.Get(); }

    // Plays an effect at volume 1 on the scene's sound manager, if the scene has one.
    static void Play(Configs::SOUND_INDEX soundIndex);

    engine::Event<> PauseSoundFX;
    engine::Event<> UnPauseSoundFX;
    engine::Event<> PlaySoundFX;
    engine::Event<> StopSoundFX;

    // What the scene's builder gives the sound manager, handed over once (Configure).
    struct Settings {
        std::array<Clip, Configs::SOUND_COUNT> _listSound;
        engine::Ref<engine::AudioSource> _soundAudio;
        engine::Ref<engine::AudioSource> _musicAudio;
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

protected:
    void Awake() override;

private:
    // Asks the audio device to make the scene's clips in the background (nothing when silent).
    void PrefetchClips(const Clip& music);
    engine::Routine DelaySound(Configs::SOUND_INDEX soundIndex, float delay);
    Settings _settings;
};
