// One terrain segment: the kind of ground racers find on it, its running direction (the object's
// forward axis), a wall's top mark, and an optional ambient loop that follows the sound settings.
#pragma once
#include <utility>

#include "core/Configs.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {
class AudioSource;
}

class TerrainInfo : public engine::Component {
public:
    // What the level builder knows of a segment, handed over once as the component is added.
    struct Settings {
        int _length = 0;   // authored length in world units; not used by the race logic
        Configs::SPEED_TYPE _speedModifyer = Configs::SPEED_TYPE::LAND;
        engine::Ref<engine::Transform> _teleportMark;   // climb walls only
        engine::Ref<engine::AudioSource> _audio;        // optional ambient loop
    };
    TerrainInfo() = default;
    explicit TerrainInfo(Settings settings) : _settings(std::move(settings)) {}
    const Settings& GetSettings() const { return _settings; }

    int Length() const { return _settings._length; }
    Configs::SPEED_TYPE SpeedModifyer() const { return _settings._speedModifyer; }
    glm::vec3 TeleportPosition() const;   // world position of the wall's top mark (the segment's own without one)
    glm::vec3 Forward() const;            // unit running direction, world space
    void PauseSound();
    void UnPauseSound();
    void PlaySound();
    void StopSound();

    bool WantsUpdate() const override { return false; }
    void Start() override;       // plays the ambient loop, subscribes to the sound events
    void OnDestroy() override;   // unsubscribes while the sound manager still exists

private:
    Settings _settings;
    bool _subscribed = false;
};
