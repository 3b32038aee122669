// Registers the zoo's look templates, and the small motions the looks carry (bob, burst).
#include "art/ZooLooks.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "art/AnimalMeshes.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

// Maps prefab paths to the functions that build the zoo's looks and animates two of those looks
// frame by frame. The animal list is filtered once, on first use, and then feeds both the path
// list and the registration, so a new template has to be added in both places. The two motion
// components run on engine delta time: the bob records its rest pose in Start and moves about it
// in Update, while the burst ages until it destroys its object.
const std::vector<std::string>& ZooLooks::AnimalModels() {
    static const std::vector<std::string> models = [] {
        std::vector<std::string> list;
        for (const std::string& name : AnimalMeshes::ModelNames())
            if (name != AnimalMeshes::HUMAN) list.push_back(name);
        return list;
    }();
    return models;
}

std::vector<std::string> ZooLooks::TemplatePaths() {
    std::vector<std::string> paths{PARK};
    for (const std::string& model : AnimalModels()) paths.push_back(ENCLOSURE_PREFIX + model);
    for (const char* p : {KEEPER, BANANA, GIFT_BOX, NOTIFY_BADGE, EFFECT_UPGRADE, SPARK}) paths.emplace_back(p);
    return paths;
}

void ZooLooks::RegisterTemplates() {
    using engine::Resources;
    Resources::RegisterTemplate(PARK, BuildPark);
    for (const std::string& model : AnimalModels())
        Resources::RegisterTemplate(ENCLOSURE_PREFIX + model, [model](engine::Transform* parent) { return BuildEnclosure(model, parent); });
    Resources::RegisterTemplate(KEEPER, BuildKeeper);
    Resources::RegisterTemplate(BANANA, BuildBanana);
    Resources::RegisterTemplate(GIFT_BOX, BuildGiftBox);
    Resources::RegisterTemplate(NOTIFY_BADGE, BuildNotifyBadge);
    Resources::RegisterTemplate(EFFECT_UPGRADE, BuildEffectUpgrade);
    Resources::RegisterTemplate(SPARK, BuildSpark);
}

// --- LookBob ---

void LookBob::Start() {
    _rest = transform()->LocalPosition();
    float start = phase;
    if (start < 0) {
        const glm::vec3 p = transform()->Position();
        // Hashes the position into a phase: x = 2, z = 3 gives 0.74 + 1.83 = 2.57, and the floor
        // leaves 0.57. Negative sums also land in 0..1, as -0.37 becomes 0.63.
        start = p.x * 0.37f + p.z * 0.61f;
        start -= std::floor(start);
    }
    _time = start * period;
}

void LookBob::Update() {
    const float dt = engine::Time::DeltaTime();
    _time += dt;
    _spin = std::fmod(_spin + spinDegreesPerSecond * dt, 360.0f);
    const float w = 2.0f * std::numbers::pi_v<float> / std::max(0.05f, period);
    // Offsets from the stored rest position, not the current one, so the bob cannot drift.
    transform()->SetLocalPosition(_rest + glm::vec3(0, amplitude * std::sin(w * _time), 0));
    if (faceCamera) {
        if (engine::Camera* camera = engine::Camera::Main()) {
            // Turn about y only, so the "!" stays upright: its -z face looks at the camera.
            glm::vec3 to = camera->transform()->Position() - transform()->Position();
            to.y = 0;
            // With the camera straight above or below there is no heading, so the last rotation
            // stays.
            if (glm::dot(to, to) > 1e-8f) {
                // A yaw turns -z to (-sin, -cos) in x and z, hence both signs: a camera towards +z
                // gives a half turn.
                const float yaw = std::atan2(-to.x, -to.z);
                transform()->SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
            }
        }
    } else if (spinDegreesPerSecond != 0) {
        transform()->SetLocalRotation(glm::angleAxis(glm::radians(_spin), glm::vec3(0, 1, 0)));
    }
}

// --- LookBurst ---

void LookBurst::Update() {
    _age += engine::Time::DeltaTime();
    const float life = std::max(0.1f, lifetime);
    // Children named "Ring*" grow out over the first 0.7 s and sink away; "Star*" fly out along
    // their rest direction, spin and shrink to nothing by 1.2 s.
    for (engine::Transform* child : transform()->Children()) {
        engine::GameObject* go = child->gameObject();
        const std::string& name = go->Name();
        if (name.rfind("Ring", 0) == 0) {
            const float delay = name == "Ring1" ? 0.15f : 0.0f;
            const float t = std::clamp((_age - delay) / 0.7f, 0.0f, 1.0f);
            // Halfway through, t = 0.5 gives grow = 0.75 and a width of 0.8.
            const float grow = 1.0f - (1.0f - t) * (1.0f - t);   // ease out
            const float thin = t < 1.0f ? 1.0f - t * 0.85f : 0.0f;
            child->SetLocalScale(glm::vec3(0.2f + 0.8f * grow, std::max(0.001f, thin), 0.2f + 0.8f * grow));
        } else if (name.rfind("Star", 0) == 0) {
            const float t = std::clamp(_age / 1.2f, 0.0f, 1.0f);
            const float out = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
            const glm::vec3 dir = glm::vec3(child->LocalPosition().x, 0, child->LocalPosition().z);
            const float len = glm::length(dir);
            const glm::vec3 flat = len > 1e-5f ? dir / len : glm::vec3(1, 0, 0);
            // The radius starts at 0.04, never 0, so the direction can be read back from the
            // position next frame. It ends at radius 0.25, height 0.18.
            child->SetLocalPosition(flat * (0.04f + 0.21f * out) + glm::vec3(0, 0.08f + 0.22f * out - 0.12f * t * t, 0));
            child->SetLocalEulerAngles({0, t * 540.0f, 0});
            child->SetLocalScale(glm::vec3(std::max(0.001f, t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f)));
        }
    }
    if (_age >= life && !_destroying) {
        // Keeps Destroy from being requested twice if Update runs again first.
        _destroying = true;
        engine::Destroy(gameObject());
    }
}
