// What the game needs from the device, behind one interface: the screen, input events, vibration,
// network reachability, opening a URL and the device identifier. HeadlessPlatform serves tests and
// headless runs (every answer switchable); SdlPlatform serves the windowed game.
#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Input;

enum class NetworkReachability { NotReachable = 0, ViaCarrier = 1, ViaLocalArea = 2 };

class Platform {
public:
    virtual ~Platform() = default;
    // Moves pending device events into `input`; focus changes are reported through the engine.
    virtual void PollEvents(Input& /*input*/) {}
    virtual glm::ivec2 ScreenSize() const = 0;             // pixels
    // Vibrates for `milliseconds`; throws std::runtime_error when the device cannot vibrate.
    virtual void Vibrate(int milliseconds) = 0;
    virtual NetworkReachability Reachability() const = 0;
    virtual void OpenURL(const std::string& url) = 0;
    virtual std::string DeviceId() const = 0;               // the OS's device identifier
    virtual bool QuitRequested() const { return false; }
    // Text input (an on-screen keyboard on phones, composed characters on desktops) on or off;
    // typed text arrives through Input::TextEvents while it is on.
    virtual void SetTextInput(bool /*on*/) {}
    // Called at the end of a frame with the target frame rate (-1 = as fast as possible).
    virtual void EndFrame(int /*targetFrameRate*/) {}
};

class HeadlessPlatform : public Platform {
public:
    glm::ivec2 ScreenSize() const override { return screenSize; }
    void Vibrate(int milliseconds) override;
    NetworkReachability Reachability() const override { return reachability; }
    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
    std::string DeviceId() const override { return deviceId; }
    void SetTextInput(bool on) override { textInput = on; }

    // Switches for tests and headless runs.
    glm::ivec2 screenSize{1080, 1920};
    bool vibrationSupported = true;
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;
    std::string deviceId = "wildlane-headless-device";
    std::vector<int> vibrations;            // milliseconds of every vibration
    std::vector<std::string> openedUrls;
    bool textInput = false;                 // a text field has the keyboard
};

}  // namespace engine
