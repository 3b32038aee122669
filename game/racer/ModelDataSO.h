// One animal's stats asset: kind, body size and mass, ground speed per terrain kind, air speeds,
// clips and whether it breaks obstacles. Loaded from assets/models/<Model>.json as
// "Prefabs/Models/<Model>" (the template of the same path builds the model object): made from the
// plain record the file's reader returns (content/ModelStats.h).
#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "content/ModelStats.h"
#include "core/AudioData.h"
#include "core/Configs.h"

namespace engine {
class JsonReader;
}

class ModelDataSO {
public:
    ModelDataSO() = default;
    explicit ModelDataSO(const ModelStats& stats) : _stats(stats) {}

    // Ground speed (units/s) on a kind: the eagle answers its forward air speed on every kind;
    // a slope gives the land speed capped at 1.5; cliff and air give 0.
    float GetGroundSpeed(Configs::SPEED_TYPE type) const;
    // FALL: the fall component; UP: the up component; anything else the forward component.
    float GetAirSpeed(Configs::AIR_SPEED type) const;

    Configs::ANIMAL_TYPE Type() const { return _stats._type; }
    float Mass() const { return _stats._mass; }
    float ColliderRadius() const { return _stats._colliderRadius; }
    float ColliderHeight() const { return _stats._colliderHeight; }
    glm::vec3 ModelPosition() const { return _stats._modelPosition; }
    glm::vec3 ModelSize() const { return _stats._modelSize; }
    bool TriggerObstacle() const { return _stats._triggerObstacle; }
    const AudioData& GetAudioData() const { return _stats._audioData; }

    // Reads the asset of model `model` ("Horse") through ModelFile::Read (content/ModelFile.h has
    // the rules); a missing, mistyped or out-of-range field throws AssetError naming it.
    static ModelDataSO FromJson(const engine::JsonReader& reader, std::string_view model);
    // Serves Load<ModelDataSO>("Prefabs/Models/<Model>") from models/<Model>.json.
    static void RegisterLoader();

private:
    ModelStats _stats;   // as read from the file
};
