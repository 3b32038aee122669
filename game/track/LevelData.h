// The root of a level: the animals it offers (button order) and the finish segment, whose world z
// is the length of the map.
#pragma once
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "core/Configs.h"
#include "engine/core/Component.h"

class TerrainInfo;

class LevelData : public engine::Component {
public:
    // What the level builder read and built, handed over once as the component is added (after
    // the level's pieces, so the finish segment exists).
    struct Settings {
        std::vector<Configs::ANIMAL_TYPE> _listAnimal;   // button order
        engine::Ref<TerrainInfo> _finishLine;            // absent on test tracks without a finish
        // The rivals' base reaction ranges on this level, in rival order (s); empty: the rivals
        // keep their own (racer.json).
        std::vector<glm::vec2> _rivalReactionRanges;
    };
    LevelData() = default;
    explicit LevelData(Settings settings) : _settings(std::move(settings)) {}
    const Settings& GetSettings() const { return _settings; }

    const std::vector<Configs::ANIMAL_TYPE>& ListAnimal() const { return _settings._listAnimal; }
    const std::vector<glm::vec2>& RivalReactionRanges() const { return _settings._rivalReactionRanges; }
    float MapLength() const;   // world z of the finish segment; 0 without one
    bool WantsUpdate() const override { return false; }

private:
    Settings _settings;
};
