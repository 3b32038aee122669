// SDL event translation, haptics, URL opening, the stored device id and the frame limiter.
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

bool IsDeviceId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string NewDeviceId() {
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", device());
    return id;
}

}  // namespace

SdlPlatform::SdlPlatform(SDL_Window* window, SdlPlatformSettings settings) : _window(window), _settings(std::move(settings)) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(fmt::format("platform: SDL events init failed: {}", SDL_GetError()));
    // SDL starts with text input on; a phone would show its keyboard for no field at all.
    if (_window) SDL_StopTextInput();
    // Controllers plugged in now arrive as device-added events on the first poll.
    _controllersInit = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_controllersInit) Log::Info("platform: no game controller support: {}", SDL_GetError());
}

std::string SdlPlatform::PadKeyName(int sdlButton) {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(sdlButton));
    if (!name || !*name) return {};
    std::string key = "Pad ";
    key += static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    // SDL spells them "a", "leftshoulder", "dpup": the key names read "Pad A", "Pad Leftshoulder".
    key += name + 1;
    return key;
}

SdlPlatform::~SdlPlatform() {
    for (auto& [id, controller] : _controllers) SDL_GameControllerClose(controller);
    if (_controllersInit) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (_haptic) SDL_HapticClose(_haptic);
    if (_hapticInit) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

glm::ivec2 SdlPlatform::ScreenSize() const {
    if (!_window) return _settings.screenSize;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

glm::vec2 SdlPlatform::WindowToPixels(float x, float y) const {
    if (!_window) return {x, y};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    const glm::ivec2 drawable = ScreenSize();
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * static_cast<float>(drawable.x) / static_cast<float>(ww), y * static_cast<float>(drawable.y) / static_cast<float>(wh)};
}

glm::vec2 SdlPlatform::NormalizedToPixels(float x, float y) const {
    const glm::ivec2 size = ScreenSize();
    return {x * static_cast<float>(size.x), y * static_cast<float>(size.y)};
}

int SdlPlatform::FingerPointer(long long fingerId, bool allocate) {
    auto it = _fingers.find(fingerId);
    if (it != _fingers.end()) return it->second;
    if (!allocate) return -1;
    const bool multiTouch = !Engine::Exists() || Engine::Get().multiTouchEnabled;
    if (!multiTouch && !_fingers.empty()) return -1;   // one finger at a time
    auto used = [this](int pointer) {
        for (const auto& [finger, p] : _fingers)
            if (p == pointer) return true;
        return false;
    };
    int id = 0;   // the lowest free pointer id
    while (used(id)) ++id;
    _fingers[fingerId] = id;
    return id;
}

void SdlPlatform::PollEvents(Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, input);
}

void SdlPlatform::HandleEvent(const SDL_Event& e, Input& input) {
    switch (e.type) {
    case SDL_QUIT:
        _quit = true;
        break;
    case SDL_WINDOWEVENT:
#ifdef __EMSCRIPTEN__
        // In a browser the game is away when its page is hidden (another tab, the phone's home
        // screen); a canvas that only lost the keyboard focus (a tap beside it, a headless
        // browser that never gives it) is still in front of the player.
        if (e.window.event == SDL_WINDOWEVENT_HIDDEN && Engine::Exists()) Engine::Get().SetFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_SHOWN && Engine::Exists()) Engine::Get().SetFocus(true);
#else
        // A minimised window may keep the keyboard focus on some desktops: it is away all the same.
        if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) && Engine::Exists())
            Engine::Get().SetFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && Engine::Exists()) Engine::Get().SetFocus(true);
#endif
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) _quit = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        if (Engine::Exists()) Engine::Get().SetFocus(false);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (Engine::Exists()) Engine::Get().SetFocus(true);
        break;
    case SDL_APP_TERMINATING:
        _quit = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events too; their synthesised mouse copies would tap twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        input.QueuePointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                            WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.QueuePointer({PointerPhase::Move, WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        const int id = FingerPointer(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                   : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Move;
        input.QueuePointer({phase, NormalizedToPixels(e.tfinger.x, e.tfinger.y), id});
        if (e.type == SDL_FINGERUP) _fingers.erase(static_cast<long long>(e.tfinger.fingerId));
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which)) {
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (_controllers.count(id)) SDL_GameControllerClose(controller);
            else _controllers[id] = controller;
            Log::Info("game controller connected: {}", SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "?");
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = _controllers.find(e.cdevice.which); it != _controllers.end()) {
            SDL_GameControllerClose(it->second);
            _controllers.erase(it);
            Log::Info("game controller disconnected");
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const std::string key = PadKeyName(e.cbutton.button); !key.empty())
            input.QueueKey({key, e.type == SDL_CONTROLLERBUTTONDOWN});
        break;
    case SDL_TEXTINPUT:
        input.QueueText(e.text.text);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat) break;
        input.QueueKey({SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN});
        break;
    default:
        break;
    }
}

void SdlPlatform::SetTextInput(bool on) {
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

void SdlPlatform::Vibrate(int milliseconds) {
    if (!_hapticInit) {
        _hapticInit = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
        if (_hapticInit && SDL_NumHaptics() > 0) {
            _haptic = SDL_HapticOpen(0);
            if (_haptic && (SDL_HapticRumbleSupported(_haptic) != SDL_TRUE || SDL_HapticRumbleInit(_haptic) != 0)) {
                SDL_HapticClose(_haptic);
                _haptic = nullptr;
            }
        }
    }
    if (!_haptic) throw std::runtime_error("vibration is not supported on this device (no haptic device with rumble)");
    if (milliseconds <= 0) return;
    if (SDL_HapticRumblePlay(_haptic, 0.8f, static_cast<Uint32>(milliseconds)) != 0)
        throw std::runtime_error(fmt::format("vibration failed: {}", SDL_GetError()));
}

void SdlPlatform::OpenURL(const std::string& url) {
    // Only web and store links: anything else (file:, javascript:, an option-like "-x") could make
    // the system handler do something other than show a page.
    const bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("market://", 0) == 0;
    if (!allowed) {
        Log::Error("OpenURL: refused '{}' (only http, https and market links are opened)", url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Log::Error("OpenURL: cannot open '{}': {}", url, SDL_GetError());
}

std::string SdlPlatform::DeviceId() const {
    if (!_deviceId.empty()) return _deviceId;
    if (_settings.dataDir.empty()) {
        _deviceId = NewDeviceId();
        Log::Warning("device id: no data directory; using '{}' for this run only", _deviceId);
        return _deviceId;
    }
    const std::filesystem::path path = std::filesystem::path(_settings.dataDir) / DEVICE_ID_FILE;
    {
        std::ifstream in(path);
        std::string stored;
        if (in && std::getline(in, stored) && IsDeviceId(stored)) return _deviceId = stored;
        if (in) Log::Warning("device id: '{}' is not a device id; making a new one", path.string());
    }
    _deviceId = NewDeviceId();
    // Write then rename, so a crash never leaves a half-written id behind.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << _deviceId << '\n';
        if (!out) {
            Log::Error("device id: cannot write '{}'; the id will change next run", temp.string());
            return _deviceId;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) Log::Error("device id: cannot store '{}': {}", path.string(), ec.message());
    return _deviceId;
}

SdlPlatform::TimePoint SdlPlatform::NextFrameDeadline(TimePoint previous, TimePoint now, TimePoint::duration period) {
    // Deadlines advance by whole periods so the rate holds on average: a frame that ran a little
    // over is followed by a shorter wait, not a whole extra period. More than a period behind (a
    // stall), the schedule restarts from now instead of racing to catch up.
    if (previous.time_since_epoch().count() == 0) return now + period;
    const TimePoint next = previous + period;
    return now - next > period ? now : next;
}

void SdlPlatform::EndFrame(int targetFrameRate) {
#ifdef __EMSCRIPTEN__
    // The browser's animation frame paces the page; sleeping here would only stall it.
    targetFrameRate = 0;
#endif
    if (targetFrameRate <= 0) return;
    const auto period = std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
    const TimePoint now = std::chrono::steady_clock::now();
    _nextFrame = NextFrameDeadline(_nextFrame, now, period);
    if (_nextFrame > now) std::this_thread::sleep_until(_nextFrame);
}

}  // namespace engine
