// Every UI picture of the game (panels, buttons, icons, medals, the bonus wheel, splash looks,
// the logo), drawn with Raster2D at start-up and kept by name. docs/art.md lists the names,
// sizes, nine-slice borders and pivots. Get, Has and Names: main thread only.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/Raster2D.h"
#include "engine/render/Sprite.h"

class UiArt {
public:
    // Draws every sprite once; later calls do nothing.
    static void RegisterAll();
    // The sprite of that name (drawing everything first if needed). An unknown name logs an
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
    // nine-slice border = (left, bottom, right, top) px, as engine::Sprite keeps it.
    static void Add(const std::string& name, const engine::Raster2D& canvas, glm::vec4 border = glm::vec4(0));

    // Each drawing step runs on one of the drawing threads; Add may be called from any of them.
    static void DrawPanels();    // UiArtPanels.cpp: panels, buttons, bars, rows, cards, frames
    static void DrawIcons();     // UiArtIcons.cpp: the 128 px icons
    static void DrawRewards();   // UiArtRewards.cpp: medals, wheel, needle, gift, rays
    // UiArtSplash.cpp: splash backgrounds, animal faces, logo, one step per picture (they are
    // the largest), longest first.
    static std::vector<std::function<void()>> SplashJobs();

    static std::map<std::string, std::shared_ptr<engine::Sprite>>& Registry();
    static bool _registered;
};
