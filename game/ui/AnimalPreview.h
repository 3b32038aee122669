// The preview picture of an animal at its zoo level: the sprite asset "AnimalPreview/{model}_{level}",
// the level being the animal's zoo level as the race reads it (Utils::GetAnimalLevel: the saved key
// "Level_{ENUM}", missing = 0, clamped to the levels the race knows). The animal buttons, the
// boost offers, the start screen's reels and the zoo's info panel share this rule.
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
