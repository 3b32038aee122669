// The user's preferred locales as the system reports them through SDL ("zh_CN", "en_US",
// "fr"; language, then an optional "_" and country), most wanted first. Empty when the system
// says nothing (no locale set, "C"). Needs no window and no SDL_Init; reads the environment
// (LC_ALL, LC_MESSAGES, LANG, LANGUAGE) on Linux, the browser's languages on the web.
#pragma once
#include <string>
#include <vector>

namespace engine {

std::vector<std::string> PreferredLocales();

}  // namespace engine
