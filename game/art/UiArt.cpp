// The UI sprite registry: draws every picture once and hands out shared sprites by name.
#include "art/UiArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Parallel.h"

bool UiArt::_registered = false;

std::map<std::string, std::shared_ptr<engine::Sprite>>& UiArt::Registry() {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    return sprites;
}

namespace {
std::mutex g_registryMutex;   // Add runs on the drawing threads
}

void UiArt::RegisterAll() {
    if (_registered) return;
    _registered = true;   // set first: a Get from inside the drawing must not start over
    // The pictures are independent and drawing them is most of the launch before the first
    // frame: draw them on several threads, the longest jobs first.
    std::vector<std::function<void()>> jobs = {DrawRewards, DrawPanels, DrawIcons};
    for (std::function<void()>& job : SplashJobs()) jobs.push_back(std::move(job));
    engine::RunParallel(jobs.size(), [&jobs](size_t i) { jobs[i](); });
}

void UiArt::Add(const std::string& name, const engine::Raster2D& canvas, glm::vec4 border) {
    auto sprite = engine::Sprite::FromTexture(canvas.ToTexture(name));
    sprite->name = name;
    sprite->border = border;
    std::lock_guard lock(g_registryMutex);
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
    if (!(degreesFromLeft > 0)) return 0;   // also NaN
    const int zone = static_cast<int>(std::floor(degreesFromLeft / WHEEL_ZONE_DEGREES));
    return std::clamp(zone, 0, static_cast<int>(WHEEL_MULTIPLIERS.size()) - 1);
}
