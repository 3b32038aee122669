// The zoo's looks, as templates in engine::Resources that the zoo scene instantiates by path:
//   "Prefabs/Zoo/Park"                 lawn, the central path, flower beds, trees, bushes, lamps,
//                                      benches, the border hedge, the entrance arch, a fountain,
//                                      and a meadow with woods beyond the hedge (decoration in
//                                      bands across z, so the camera culls what it does not see);
//   "Prefabs/Zoo/Enclosure_<Model>"    a 1.6 x 1.6 pen with ground that suits the animal, the fence
//                                      with its 0.6-wide gate on local -z, and the empty child
//                                      "AnimalSpot" where the animal stands, facing the gate;
//   "Prefabs/Zoo/Keeper"               the walker's body (about 0.32 tall, facing +z) with an
//                                      Animator: bool "IsRun" switches "Idle" <-> "Run";
//   "Prefabs/Zoo/Banana"               about 0.08 long, centred on its origin;
//   "Prefabs/Zoo/GiftBox"              a wrapped present about 0.22 across on y = 0, bobbing;
//   "Prefabs/Zoo/NotifyBadge"          a bubble with "!" about 0.12 tall, bobbing, facing the camera;
//   "Prefabs/Zoo/EffectUpgrade"        a one-shot burst of rings, stars and sparkles about 0.5
//                                      across that destroys its object when done;
//   "Prefabs/Zoo/Spark"                a ParticleSystem of golden sparkles rising about 0.4, idle
//                                      until Play().
// Scene units throughout (the park spans x in [-4.5, 4.5], z in [-3, 12]; y up). No look carries a
// collider or a rigid body. The trees of the park and of the pens are objects of their own, each
// with an engine::SeeThroughOccluder, so a tree fades while it hides the keeper. Meshes are deferred: a headless zoo never builds the geometry.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
}

class ZooLooks {
public:
    static constexpr const char* PARK = "Prefabs/Zoo/Park";
    static constexpr const char* ENCLOSURE_PREFIX = "Prefabs/Zoo/Enclosure_";
    static constexpr const char* KEEPER = "Prefabs/Zoo/Keeper";
    static constexpr const char* BANANA = "Prefabs/Zoo/Banana";
    static constexpr const char* GIFT_BOX = "Prefabs/Zoo/GiftBox";
    static constexpr const char* NOTIFY_BADGE = "Prefabs/Zoo/NotifyBadge";
    static constexpr const char* EFFECT_UPGRADE = "Prefabs/Zoo/EffectUpgrade";
    static constexpr const char* SPARK = "Prefabs/Zoo/Spark";
    static constexpr const char* ANIMAL_SPOT = "AnimalSpot";

    static constexpr float ENCLOSURE_SIZE = 1.6f;     // square footprint
    static constexpr float FENCE_HEIGHT = 0.22f;
    static constexpr float GATE_WIDTH = 0.6f;
    static constexpr float KEEPER_HEIGHT = 0.32f;
    static constexpr float EFFECT_SECONDS = 2.0f;     // the upgrade burst's object lives this long

    // Registers every template above (again after a Resources::Clear).
    static void RegisterTemplates();
    // Every path RegisterTemplates registers, the ten enclosures in ModelNames order.
    static std::vector<std::string> TemplatePaths();

    // The builders behind the templates (parent may be null).
    static engine::GameObject* BuildPark(engine::Transform* parent);
    // Throws std::invalid_argument naming the model when it is not one of the ten zoo animals.
    static engine::GameObject* BuildEnclosure(const std::string& model, engine::Transform* parent);
    static engine::GameObject* BuildKeeper(engine::Transform* parent);
    static engine::GameObject* BuildBanana(engine::Transform* parent);
    static engine::GameObject* BuildGiftBox(engine::Transform* parent);
    static engine::GameObject* BuildNotifyBadge(engine::Transform* parent);
    static engine::GameObject* BuildEffectUpgrade(engine::Transform* parent);
    static engine::GameObject* BuildSpark(engine::Transform* parent);

    // The ten zoo animals (AnimalMeshes::ModelNames without the human).
    static const std::vector<std::string>& AnimalModels();
};

// Gentle idle motion of a look object about the local pose it had when it started: a vertical
// bob of `amplitude` (scene units) every `period` seconds, a spin about y, and optionally a turn
// that keeps its -z face (where the badge's "!" is) towards the main camera.
class LookBob : public engine::Component {
public:
    float amplitude = 0.01f;
    float period = 1.6f;                 // seconds per bob
    float phase = -1;                    // 0..1 of a period; negative: from where the object stands,
                                         // so neighbouring badges do not bob in step
    float spinDegreesPerSecond = 0;
    bool faceCamera = false;

    void Start() override;
    void Update() override;

private:
    glm::vec3 _rest{0};
    float _time = 0;
    float _spin = 0;
};

// The upgrade burst's own motion: its ring children grow and flatten out, its star children fly
// out and shrink, and after `lifetime` seconds of game time the object destroys itself.
class LookBurst : public engine::Component {
public:
    float lifetime = ZooLooks::EFFECT_SECONDS;
    float Age() const { return _age; }

    void Update() override;

private:
    float _age = 0;
    bool _destroying = false;
};
