// A barrier on the track: which animals suit it (for the drivers) and the bump the player hears
// when the current animal cannot break it.
#pragma once
#include <utility>
#include <vector>

#include "core/Configs.h"
#include "engine/core/Component.h"

class Obstacle : public engine::Component {
public:
    // What the level builder knows of an obstacle, handed over once as the component is added.
    struct Settings {
        std::vector<Configs::ANIMAL_TYPE> _listSuitableAnimal;   // in order of preference
        bool _isEnableSFX = true;                                // the bump sound for the player
    };
    Obstacle() = default;
    explicit Obstacle(Settings settings) : _settings(std::move(settings)) {}
    const Settings& GetSettings() const { return _settings; }

    const std::vector<Configs::ANIMAL_TYPE>& ListSuitableAnimal() const { return _settings._listSuitableAnimal; }
    bool WantsUpdate() const override { return false; }
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    Settings _settings;
};
