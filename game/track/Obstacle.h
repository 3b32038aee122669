// A barrier on the track: which animals suit it (for the drivers) and the bump the player hears
// when the current animal cannot break it.
#pragma once
#include <vector>

#include "core/Configs.h"
#include "engine/core/Component.h"

class Obstacle : public engine::Component {
public:
    const std::vector<Configs::ANIMAL_TYPE>& ListSuitableAnimal() const { return _listSuitableAnimal; }
    bool WantsUpdate() const override { return false; }
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Template-set.
    std::vector<Configs::ANIMAL_TYPE> _listSuitableAnimal;   // in order of preference
    bool _isEnableSFX = true;
};
