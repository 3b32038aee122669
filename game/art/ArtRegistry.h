// Puts the drawn UI sprites into the engine's Resources under "UI/<name>" (for example
// "UI/icon_coin"), so code that loads assets by path finds them. Flags are not registered here:
// bot-data loaders draw theirs from the "_flag" recipe with FlagDescription::FromJson and
// FlagArt::Draw, and FlagArt::DrawCountry is the built-in fallback.
#pragma once
#include <string>

class ArtRegistry {
public:
    static constexpr const char* UI_PREFIX = "UI/";

    // Draws the UI art if needed and adds every sprite; calling it again re-adds the same ones
    // (after a Resources::Clear, for instance).
    static void RegisterResources();
    static std::string PathFor(const std::string& spriteName) { return UI_PREFIX + spriteName; }
};
