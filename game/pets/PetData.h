// One spirit animal of the catalogue, copied by value wherever it is passed.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

struct PetData {
    std::string Name;                          // text key of the display name ("pet.firefly", assets/strings)
    std::shared_ptr<engine::Sprite> Preview;   // picture for the lists
    int LevelRequired = 0;                     // race level from which it can be chosen (and is announced as new)
    int Index = 0;                             // identity from 1; 0 in the saved key means none
};
