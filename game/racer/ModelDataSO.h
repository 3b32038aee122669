// One animal's stats asset: kind, body size and mass, ground speed per terrain kind, air speeds,
// clips and whether it breaks obstacles. Loaded from assets/models/<Model>.json as
// "Prefabs/Models/<Model>" (the template of the same path builds the model object).
#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "core/AudioData.h"
#include "core/Configs.h"

namespace engine {
class JsonReader;
}

class ModelDataSO {
public:
    // Ground speed (units/s) on a kind: the eagle answers its forward air speed on every kind;
    // a slope gives the land speed capped at 1.5; cliff and air give 0.
    float GetGroundSpeed(Configs::SPEED_TYPE type) const;
    // FALL: the fall component; UP: the up component; anything else the forward component.
    float GetAirSpeed(Configs::AIR_SPEED type) const;

    Configs::ANIMAL_TYPE Type() const { return _type; }
    float Mass() const { return _mass; }
    float ColliderRadius() const { return _colliderRadius; }
    float ColliderHeight() const { return _colliderHeight; }
    glm::vec3 ModelPosition() const { return _modelPosition; }
    glm::vec3 ModelSize() const { return _modelSize; }
    bool TriggerObstacle() const { return _triggerObstacle; }
    const AudioData& GetAudioData() const { return _audioData; }

    // Reads the asset of model `model` ("Horse") through ModelFile::Read (content/ModelFile.h has
    // the rules); a missing, mistyped or out-of-range field throws AssetError naming it.
    static ModelDataSO FromJson(const engine::JsonReader& reader, std::string_view model);
    // Serves Load<ModelDataSO>("Prefabs/Models/<Model>") from models/<Model>.json.
    static void RegisterLoader();

    Configs::ANIMAL_TYPE _type = Configs::ANIMAL_TYPE::MONKEY;
    float _mass = 1;                    // kg while shown; also the airborne speed (units/s)
    float _colliderRadius = 0.2f;       // m
    float _colliderHeight = 0.5f;       // m, caps included; centre at half of it
    glm::vec3 _modelPosition{0.0f};     // local position under the racer
    glm::vec3 _modelSize{1.0f};         // full local scale
    bool _triggerObstacle = false;
    AudioData _audioData;
    float _speedLand = 0, _speedWater = 0, _speedSnow = 0, _speedSand = 0, _speedWood = 0, _speedClimb = 0;   // units/s
    glm::vec3 _speedAir{0.0f};          // x forward, y up (unused by motion), z fall (negative: down)
};
