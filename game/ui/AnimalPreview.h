// The preview picture of an animal at its zoo level: the sprite asset "AnimalPreview/{model}_{level}",
// the level read from the saved key "Level_{ENUM}" (missing = 0). The animal buttons, the boost
// offers and the start screen's reels share this rule.
#pragma once
#include <memory>
#include <string>

#include "core/Configs.h"
#include "engine/render/Sprite.h"

struct AnimalPreview {
    AnimalPreview() = delete;
    static std::string Path(Configs::ANIMAL_TYPE animal);
    // Null when the sprite does not exist (the image then stays empty); never logs.
    static std::shared_ptr<engine::Sprite> Load(Configs::ANIMAL_TYPE animal);
};
