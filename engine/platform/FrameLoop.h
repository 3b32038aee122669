// Who drives the frames. On a desktop the program loops itself; in a browser the page does
// (one callback per display refresh), because a page that never returns to the browser never
// draws. RunFrameLoop hides the difference: `frame` runs once per frame and returns nothing to
// go on or the exit code to stop with.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

using FrameFunction = std::function<std::optional<int>()>;

// Desktop: runs frames until `frame` gives an exit code and returns it. Browser: hands `frame`
// to the page's frame callback and returns 0 at once; when the code comes, `frame` is released
// (with everything it holds), saved data is flushed and the page's Module.onGameExit(code) runs.
int RunFrameLoop(FrameFunction frame);

// Tells the page the first frame is on screen (it hides its loading bar and notes the time);
// nothing on a desktop.
void FirstFrameShown();

// Tells the page the language the player's game shows ("zh", "en"), so its own words (the
// loading bar, the turn-your-phone cover, a failure's message) follow it; nothing on a desktop.
void TellPageLanguage(const std::string& language);

// True where RunFrameLoop returns before the game ends (the browser).
bool FrameLoopReturnsAtOnce();

}  // namespace engine
