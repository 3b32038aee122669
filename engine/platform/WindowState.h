// Where the player left the game's window: position and size in screen points and whether it
// was fullscreen, kept as a small JSON file in the data directory ("window.json") so that the next
// launch opens the window the same way. Also the fullscreen switch of an SDL window.
#pragma once
#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowState {
    static constexpr const char* FILE_NAME = "window.json";

    int x = -1, y = -1;            // screen points, top-left; -1: centred
    int width = 0, height = 0;     // screen points; 0: the default size
    bool fullscreen = false;       // the desktop's resolution, borderless

    // The saved state, or nothing when the file is missing; a malformed or out-of-range file is
    // logged (naming it and the field) and read as nothing, so a bad file never keeps the game
    // from opening a window.
    static std::optional<WindowState> Load(const std::string& path);
    // Writes atomically (a temporary file, then a rename); false, logged, when it cannot.
    bool Save(const std::string& path) const;

    // The window as it is now. While fullscreen, the position and size are those it returns to.
    static WindowState Of(SDL_Window* window, const WindowState& windowed);
    static void SetFullscreen(SDL_Window* window, bool fullscreen);
    static bool IsFullscreen(SDL_Window* window);
};

}  // namespace engine
