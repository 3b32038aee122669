// Every UI picture of the game (panels, buttons, icons, medals, the bonus wheel, splash looks,
// the logo), kept by name as sprites whose pictures are drawn with Raster2D the first time their
// pixels are read (engine::Texture::Deferred): a sprite's size and borders are known at once, so a
// run that never draws (a headless race) draws none of them. docs/art.md lists the names, sizes,
// nine-slice borders and pivots. Main thread only.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Raster2D.h"
#include "engine/render/Sprite.h"

class UiArt {
public:
    // Registers every sprite's recipe once (nothing is drawn); later calls do nothing.
    static void RegisterAll();
    // The sprite of that name (its picture drawn when first read). An unknown name logs an
    // error naming it and returns nullptr, which an image shows as empty.
    static std::shared_ptr<engine::Sprite> Get(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();   // sorted

    // The bonus wheel: seven equal zones over a half-disc, left to right, with these multipliers.
    static constexpr std::array<int, 7> WHEEL_MULTIPLIERS = {2, 3, 4, 5, 4, 3, 2};
    static constexpr float WHEEL_ZONE_DEGREES = 180.0f / 7.0f;
    // Zone index 0..6 under a needle turned `degreesFromLeft` (0 = pointing left along the
    // wheel's base, 90 = straight up, 180 = right); out-of-range angles clamp to the end zones.
    static int WheelZoneAt(float degreesFromLeft);

private:
    // A canvas of the registered size with the picture on it.
    using Drawing = std::function<engine::Raster2D()>;
    // Registers the sprite `name` of `size` px whose picture `draw` paints when first read;
    // border = nine-slice (left, bottom, right, top) px, as engine::Sprite keeps it.
    static void Add(const std::string& name, glm::ivec2 size, Drawing draw, glm::vec4 border = glm::vec4(0));

    static void AddPanels();    // UiArtPanels.cpp: panels, buttons, bars, rows, cards, frames
    static void AddIcons();     // UiArtIcons.cpp: the 128 px icons
    static void AddRewards();   // UiArtRewards.cpp: medals, wheel, needle, gift, rays
    static void AddSplash();    // UiArtSplash.cpp: splash backgrounds, animal faces, logo

    static std::map<std::string, std::shared_ptr<engine::Sprite>>& Registry();
    static bool _registered;
};
