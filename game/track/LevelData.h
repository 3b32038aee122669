// The root of a level: the animals it offers (button order) and the finish segment, whose world z
// is the length of the map.
#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "core/Configs.h"
#include "engine/core/Component.h"

class TerrainInfo;

class LevelData : public engine::Component {
public:
    const std::vector<Configs::ANIMAL_TYPE>& ListAnimal() const { return _listAnimal; }
    float MapLength() const;   // world z of the finish segment; 0 without one
    bool WantsUpdate() const override { return false; }

    // Template-set.
    std::vector<Configs::ANIMAL_TYPE> _listAnimal;
    engine::Ref<TerrainInfo> _finishLine;
    // The rivals' base reaction ranges on this level, in rival order (s); empty: the rivals keep
    // their own (racer.json).
    std::vector<glm::vec2> _rivalReactionRanges;
};
