// Holds the game still while the app is in the background. Losing focus (another window in front,
// the window minimised, the phone's home button) stops game time (time scale 0), ducks the music
// and shows the "paused" cover; the game goes on only once focus is back and the player taps the
// cover, so nobody comes back to a race that ran on without them. It sits on its own screen canvas
// above every other one and survives scene loads. Other owners of the time scale (a pausing popup,
// the consent form) may change it meanwhile: the latest value they set is what a resume restores.
#pragma once
#include "core/Singleton.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

class FocusPause : public Singleton<FocusPause> {
public:
    static constexpr float MUSIC_DUCK = 0.25f;   // music volume factor while paused

    bool IsPaused() const { return _paused; }
    bool CanResume() const { return _paused && _hasFocus; }
    // The cover's tap: resumes when focus is back, else does nothing.
    void OnClickResume();

    // What the cover's builder makes for it, handed over once (Configure).
    struct Settings {
        engine::Ref<engine::GameObject> _cover;   // the full-screen cover, active while paused
        engine::Ref<engine::Text> _hint;          // "tap to go on", shown once focus is back
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

protected:
    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void Update() override;                   // keeps the time stopped and the music ducked
    void OnDestroy() override;

private:
    void Pause();
    void Resume();
    void DuckMusic();
    void RestoreMusic();

    Settings _settings;
    bool _paused = false;
    bool _hasFocus = true;
    float _resumeScale = 1;                       // the time scale a resume restores
    engine::Ref<engine::AudioSource> _ducked;     // the music source turned down, if any
    float _duckedFrom = 1;                        // its volume before
};
