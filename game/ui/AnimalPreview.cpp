#include "ui/AnimalPreview.h"

#include <fmt/format.h>

#include "core/Utils.h"
#include "engine/assets/Resources.h"

std::string AnimalPreview::Path(Configs::ANIMAL_TYPE animal) {
    // The same clamped level the race's skin and speed use: a saved level above the top shows the
    // top level's picture, not none.
    return fmt::format("AnimalPreview/{}_{}", Utils::GetModelName(animal), Utils::GetAnimalLevel(animal));
}

std::shared_ptr<engine::Sprite> AnimalPreview::Load(Configs::ANIMAL_TYPE animal) {
    const std::string path = Path(animal);
    // Checking first lets a missing picture return null without calling Load.
    if (!engine::Resources::Has<engine::Sprite>(path)) return nullptr;
    auto sprite = engine::Resources::Load<engine::Sprite>(path);
    // Copies the sprite so the caller's changes don't reach the loaded asset.
    return sprite ? std::make_shared<engine::Sprite>(*sprite) : nullptr;
}
