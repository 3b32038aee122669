// The UI sprite registry: a recipe per picture, shared sprites by name.
#include "art/UiArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"

// Sprites live in one map by name, filled on the first use of Get, Has or Names, so callers need
// no setup call. Add stores a sprite whose drawing waits inside its deferred texture, and lookups
// hand out that same shared sprite.
bool UiArt::_registered = false;

std::map<std::string, std::shared_ptr<engine::Sprite>>& UiArt::Registry() {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    return sprites;
}

void UiArt::RegisterAll() {
    if (_registered) return;
    _registered = true;   // set first: a Get from inside a recipe must not start over
    AddPanels();
    AddIcons();
    AddRewards();
    AddSplash();
}

void UiArt::Add(const std::string& name, glm::ivec2 size, Drawing draw, glm::vec4 border) {
    auto sprite = engine::Sprite::FromTexture(engine::Raster2D::Defer(name, size.x, size.y, std::move(draw)));
    sprite->name = name;
    sprite->border = border;
    // Adding a name again replaces the sprite kept under it.
    Registry()[name] = std::move(sprite);
}

std::shared_ptr<engine::Sprite> UiArt::Get(const std::string& name) {
    RegisterAll();
    auto it = Registry().find(name);
    if (it != Registry().end()) return it->second;
    engine::Log::Error("UiArt: no sprite named \"{}\" (docs/art.md lists the names)", name);
    return nullptr;
}

bool UiArt::Has(const std::string& name) {
    RegisterAll();
    return Registry().count(name) > 0;
}

std::vector<std::string> UiArt::Names() {
    RegisterAll();
    std::vector<std::string> names;
    for (const auto& [name, sprite] : Registry()) names.push_back(name);
    return names;
}

int UiArt::WheelZoneAt(float degreesFromLeft) {
    // Written as a negated test because NaN fails every comparison, and casting it to int would be
    // undefined.
    if (!(degreesFromLeft > 0)) return 0;   // also NaN
    // At 100 degrees, 100 / 25.71 = 3.89 gives zone 3, multiplier 5; 180 gives about 7 and is
    // clamped to 6.
    const int zone = static_cast<int>(std::floor(degreesFromLeft / WHEEL_ZONE_DEGREES));
    return std::clamp(zone, 0, static_cast<int>(WHEEL_MULTIPLIERS.size()) - 1);
}
