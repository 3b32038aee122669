// The device as SDL2 sees it, for the windowed game: window and touch events become engine
// pointer events (in drawable pixels, top-left origin, so high-DPI screens match what is drawn),
// key events keep SDL's key names ("1", "2", "3", "Space", "Escape"), focus changes reach every
// component through Engine::SetFocus, game controllers' buttons arrive as keys ("Pad A", "Pad B",
// ...), and closing the window requests quit. Vibration uses SDL's
// haptic device when there is one; network reachability comes from the settings (reachable unless
// they say otherwise); the device id is made once and kept in the data directory; EndFrame paces
// frames to the target frame rate.
#pragma once
#include <chrono>
#include <map>
#include <string>

#include "engine/platform/Platform.h"

struct SDL_Window;
union SDL_Event;
struct _SDL_Haptic;
struct _SDL_GameController;

namespace engine {

struct SdlPlatformSettings {
    std::string dataDir;                                     // where the device id file lives; empty: id kept in memory
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;
    glm::ivec2 screenSize{540, 960};                         // pixels, used when there is no window
};

class SdlPlatform : public Platform {
public:
    static constexpr const char* DEVICE_ID_FILE = "device_id";
    // The key name a game controller's button arrives as ("Pad A", "Pad LeftShoulder", ...; SDL's
    // button names after "Pad "), or "" for a button SDL does not name.
    static std::string PadKeyName(int sdlButton);

    // `window` may be nullptr (offscreen rendering): pointer positions are then taken as pixels.
    explicit SdlPlatform(SDL_Window* window, SdlPlatformSettings settings = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void PollEvents(Input& input) override;
    // Turns one SDL event into input, focus or quit (PollEvents uses it for each event).
    void HandleEvent(const SDL_Event& event, Input& input);

    glm::ivec2 ScreenSize() const override;
    void Vibrate(int milliseconds) override;
    NetworkReachability Reachability() const override { return _settings.reachability; }
    void SetReachability(NetworkReachability reachability) { _settings.reachability = reachability; }
    // Opens http(s) and market links with the system's handler; other schemes are refused (logged).
    void OpenURL(const std::string& url) override;
    std::string DeviceId() const override;
    bool QuitRequested() const override { return _quit; }
    void SetTextInput(bool on) override;   // SDL text input (off until a text field asks)
    void EndFrame(int targetFrameRate) override;
    // The frame limiter's next deadline after a frame ending at `now` (previous = epoch: none yet).
    using TimePoint = std::chrono::steady_clock::time_point;
    static TimePoint NextFrameDeadline(TimePoint previous, TimePoint now, TimePoint::duration period);

private:
    glm::vec2 WindowToPixels(float x, float y) const;
    glm::vec2 NormalizedToPixels(float x, float y) const;
    int FingerPointer(long long fingerId, bool allocate);

    SDL_Window* _window;
    SdlPlatformSettings _settings;
    bool _quit = false;
    bool _hapticInit = false;
    _SDL_Haptic* _haptic = nullptr;
    std::map<long long, int> _fingers;      // SDL finger id -> pointer id (0 = first finger)
    bool _controllersInit = false;
    std::map<int, _SDL_GameController*> _controllers;   // open game controllers by SDL instance id
    mutable std::string _deviceId;          // loaded or made on first use
    std::chrono::steady_clock::time_point _nextFrame{};
};

}  // namespace engine
