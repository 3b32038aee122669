/*
 * Turns a window's placement into JSON and back, and reads or switches the fullscreen state of a
 * live SDL window. Load takes a file whole or not at all: one bad field discards the rest, while
 * an absent field keeps its default. Of needs the last windowed state from its caller, because a
 * fullscreen window's own position and size are not the ones to restore.
 */
#include "engine/platform/WindowState.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int MAX_POINTS = 16384;   // beyond any screen: a value past it is a damaged file
}

std::optional<WindowState> WindowState::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("{}: not a JSON object; the window opens at its default place", path);
        return std::nullopt;
    }
    WindowState s;
    // An absent key counts as success. The range is tested as long long before the int read, so
    // 4294967296 is refused rather than narrowed to 0.
    auto number = [&](const char* key, int& field, int low) {
        if (!j.contains(key)) return true;
        const auto& v = j[key];
        if (!v.is_number_integer() || v.get<long long>() < low || v.get<long long>() > MAX_POINTS) {
            Log::Warning("{}: {}: expected a whole number from {} to {}, got {}; the window opens at its default place", path, key, low,
                         MAX_POINTS, v.dump());
            return false;
        }
        field = v.get<int>();
        return true;
    };
    if (!number("x", s.x, -MAX_POINTS) || !number("y", s.y, -MAX_POINTS) || !number("width", s.width, 0) ||
        !number("height", s.height, 0))
        return std::nullopt;
    if (j.contains("fullscreen")) {
        if (!j["fullscreen"].is_boolean()) {
            Log::Warning("{}: fullscreen: expected true or false; the window opens at its default place", path);
            return std::nullopt;
        }
        s.fullscreen = j["fullscreen"].get<bool>();
    }
    return s;
}

bool WindowState::Save(const std::string& path) const {
    const nlohmann::ordered_json j = {{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    const std::string temp = path + ".tmp";
    {
        // The stream's scope ends before the rename, so the file is closed by then.
        std::ofstream out(temp, std::ios::trunc);
        out << j.dump(2) << '\n';
        if (!out) {
            Log::Warning("cannot write {}; the window's place is not kept", temp);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Warning("cannot store {}: {}", path, ec.message());
        return false;
    }
    return true;
}

WindowState WindowState::Of(SDL_Window* window, const WindowState& windowed) {
    // A null window returns this copy unchanged; a fullscreen one changes only the flag.
    WindowState s = windowed;
    if (!window) return s;
    s.fullscreen = IsFullscreen(window);
    if (!s.fullscreen) {
        SDL_GetWindowPosition(window, &s.x, &s.y);
        SDL_GetWindowSize(window, &s.width, &s.height);
    }
    return s;
}

void WindowState::SetFullscreen(SDL_Window* window, bool fullscreen) {
    if (!window) return;
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning("window: cannot {} fullscreen: {}", fullscreen ? "go" : "leave", SDL_GetError());
}

bool WindowState::IsFullscreen(SDL_Window* window) {
    // The desktop flag includes the plain SDL_WINDOW_FULLSCREEN bit, so either kind of fullscreen
    // gives true.
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace engine
