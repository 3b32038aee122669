/*
 * Builds an animal's sprite path from its model name and saved level, and loads a copy of that
 * sprite.
 */
#include "ui/AnimalPreview.h"

#include <fmt/format.h>

#include "core/Utils.h"
#include "engine/assets/Resources.h"
#include "engine/storage/PlayerPrefs.h"

std::string AnimalPreview::Path(Configs::ANIMAL_TYPE animal) {
    const int level = engine::PlayerPrefs::GetInt(fmt::format("Level_{}", Configs::Name(animal)), 0);
    return fmt::format("AnimalPreview/{}_{}", Utils::GetModelName(animal), level);
}

std::shared_ptr<engine::Sprite> AnimalPreview::Load(Configs::ANIMAL_TYPE animal) {
    const std::string path = Path(animal);
    // Checking first lets a missing picture return null without calling Load.
    if (!engine::Resources::Has<engine::Sprite>(path)) return nullptr;
    auto sprite = engine::Resources::Load<engine::Sprite>(path);
    // Copies the sprite so the caller's changes don't reach the loaded asset.
    return sprite ? std::make_shared<engine::Sprite>(*sprite) : nullptr;
}
