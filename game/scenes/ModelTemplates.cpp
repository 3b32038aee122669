// The animal model templates and the racer template. Numbers come from the stats files
// (assets/models/<Model>.json) and assets/racer.json; the bodies are low-poly meshes merged from
// primitives in each animal's colours.
#include "scenes/ModelTemplates.h"

#include <algorithm>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/BlendShapes.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "racer/ModelDataSO.h"
#include "racer/ModelEagle.h"
#include "racer/ModelFish.h"
#include "racer/ModelHuman.h"
#include "racer/ModelSquirrel.h"
#include "racer/PlayerController.h"
#include "racer/RacerConfig.h"

namespace {

// The template part of a model file: which component, its editor flags and its look.
struct ModelTemplateInfo {
    std::string variant = "ModelBase";
    bool ignoreCollision = false;
    glm::vec3 sensorPos{0.0f};
    glm::vec4 body{0.6f, 0.6f, 0.6f, 1};
    glm::vec4 accent{0.3f, 0.3f, 0.3f, 1};
    std::vector<std::string> features;
};

glm::vec4 ParseColour(const engine::JsonReader& r) {
    const std::string s = r.AsString();
    unsigned v = 0;
    if (s.size() != 7 || s[0] != '#' || std::sscanf(s.c_str() + 1, "%6x", &v) != 1) r.Fail("expected \"#RRGGBB\", got \"" + s + "\"");
    return {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, 1};
}

ModelTemplateInfo ReadTemplate(const engine::JsonReader& file) {
    ModelTemplateInfo info;
    engine::JsonReader t = file.Object("template");
    info.variant = t.String("variant");
    static const std::vector<std::string> variants = {"ModelBase", "ModelEagle", "ModelFish", "ModelHuman", "ModelSquirrel"};
    if (std::find(variants.begin(), variants.end(), info.variant) == variants.end())
        t["variant"].Fail("unknown variant \"" + info.variant + "\" (expected ModelBase, ModelEagle, ModelFish, ModelHuman, ModelSquirrel)");
    info.ignoreCollision = t.Bool("_isIgnoreCollisionBehavior");
    if (t.Has("_sensorPos")) info.sensorPos = {t.Float("_sensorPos", 0), t.Float("_sensorPos", 1), t.Float("_sensorPos", 2)};
    if (t.Has("look")) {
        engine::JsonReader look = t.Object("look");
        info.body = ParseColour(look["body"]);
        info.accent = ParseColour(look["accent"]);
        if (look.Has("features"))
            for (const engine::JsonReader& f : look.Array("features")) info.features.push_back(f.AsString());
    }
    return info;
}

bool Has(const ModelTemplateInfo& info, const char* feature) {
    return std::find(info.features.begin(), info.features.end(), feature) != info.features.end();
}

glm::mat4 At(const glm::vec3& p, const glm::vec3& eulerDegrees = glm::vec3(0.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    m = m * glm::mat4_cast(engine::QuatFromEuler(eulerDegrees));
    return m;
}

// A rough silhouette fitted to the capsule: body, head, legs, and the features the look names.
engine::Mesh BuildBodyMesh(const ModelDataSO& stats, const ModelTemplateInfo& info) {
    using engine::MeshBuilder;
    const float h = stats.ColliderHeight();
    const float r = stats.ColliderRadius();
    const bool flies = info.variant == "ModelEagle";
    const bool swims = info.variant == "ModelFish";
    const bool upright = info.variant == "ModelHuman";
    MeshBuilder b;
    if (upright) {
        b.Add(MeshBuilder::Box({r * 1.2f, h * 0.4f, r * 0.7f}, info.body), At({0, h * 0.5f, 0}));
        b.Add(MeshBuilder::IcoSphere(r * 0.5f, 1, info.accent), At({0, h * 0.85f, 0}));
        for (float x : {-r * 0.3f, r * 0.3f}) b.Add(MeshBuilder::Box({r * 0.3f, h * 0.32f, r * 0.3f}, info.accent), At({x, h * 0.16f, 0}));
        return MeshBuilder::Flatten(b.Build("Human"));
    }
    const float legHeight = swims || flies ? 0.0f : h * (Has(info, "long_legs") ? 0.45f : 0.3f);
    const float bodyHeight = (h - legHeight) * 0.6f;
    const float bodyY = legHeight + bodyHeight * 0.5f;
    b.Add(MeshBuilder::RoundedBox({r * 1.4f, bodyHeight, r * 2.6f}, r * 0.2f, 1, info.body), At({0, bodyY, 0}));
    b.Add(MeshBuilder::IcoSphere(r * 0.55f, 1, info.body), At({0, bodyY + bodyHeight * 0.4f, r * 1.3f}));
    if (legHeight > 0)
        for (float x : {-r * 0.45f, r * 0.45f})
            for (float z : {-r * 0.9f, r * 0.9f})
                b.Add(MeshBuilder::Cylinder(r * 0.15f, legHeight, 5, info.accent), At({x, legHeight * 0.5f, z}));
    if (flies || Has(info, "wings"))
        for (float side : {-1.0f, 1.0f})
            b.Add(MeshBuilder::Box({r * 2.2f, r * 0.08f, r * 1.2f}, info.body), At({side * r * 1.6f, bodyY + bodyHeight * 0.3f, 0}));
    if (swims) b.Add(MeshBuilder::Cone(r * 0.6f, r * 1.0f, 4, info.accent), At({0, bodyY, -r * 1.6f}, {-90, 0, 0}));
    if (Has(info, "tail") || Has(info, "bushy_tail"))
        b.Add(MeshBuilder::Cone(r * (Has(info, "bushy_tail") ? 0.45f : 0.2f), r * 1.2f, 5, info.accent),
              At({0, bodyY + bodyHeight * 0.3f, -r * 1.6f}, {-120, 0, 0}));
    if (Has(info, "trunk")) b.Add(MeshBuilder::Cylinder(r * 0.12f, h * 0.45f, 5, info.body), At({0, bodyY - bodyHeight * 0.1f, r * 1.8f}));
    if (Has(info, "hump")) b.Add(MeshBuilder::IcoSphere(r * 0.5f, 1, info.body), At({0, bodyY + bodyHeight * 0.5f, 0}));
    if (Has(info, "long_ears") || Has(info, "ears"))
        for (float x : {-r * 0.2f, r * 0.2f}) b.Add(MeshBuilder::Box({r * 0.12f, r * 0.8f, r * 0.12f}, info.accent), At({x, bodyY + bodyHeight * 0.8f, r * 1.3f}));
    if (Has(info, "beak") || Has(info, "mane"))
        b.Add(MeshBuilder::Cone(r * 0.2f, r * 0.5f, 4, info.accent), At({0, bodyY + bodyHeight * 0.4f, r * 1.85f}, {90, 0, 0}));
    return MeshBuilder::Flatten(b.Build(info.variant));
}

ModelBase* AddVariant(engine::GameObject* go, const std::string& variant) {
    if (variant == "ModelEagle") return go->AddComponent<ModelEagle>();
    if (variant == "ModelFish") return go->AddComponent<ModelFish>();
    if (variant == "ModelHuman") return go->AddComponent<ModelHuman>();
    if (variant == "ModelSquirrel") return go->AddComponent<ModelSquirrel>();
    return go->AddComponent<ModelBase>();
}

// Closes a build scope on every exit path.
struct BuildScope {
    BuildScope() { engine::Engine::Get().BeginBuild(); }
    ~BuildScope() { engine::Engine::Get().EndBuild(); }
};

}  // namespace

namespace ModelTemplates {

void Register() {
    ModelDataSO::RegisterLoader();
    RacerConfig::RegisterLoader();
    engine::Resources::RegisterLoader<ModelTemplateInfo>("Prefabs/Models/", "models/{}.json",
                                                         [](const std::string&, engine::JsonReader& r) { return ReadTemplate(r); });
    engine::Resources::RegisterTemplatePrefix("Prefabs/Models/", BuildModel);
    engine::Resources::RegisterTemplate("Prefabs/Racer", [](engine::Transform* parent) -> engine::GameObject* {
        return BuildRacer("Racer", false, {0, 0.02f, 0}, parent)->gameObject();
    });
}

engine::GameObject* BuildModel(const std::string& path, engine::Transform* parent) {
    if (!engine::Resources::Has<ModelDataSO>(path)) ModelDataSO::RegisterLoader();
    if (!engine::Resources::Has<ModelTemplateInfo>(path))
        engine::Resources::RegisterLoader<ModelTemplateInfo>("Prefabs/Models/", "models/{}.json",
                                                             [](const std::string&, engine::JsonReader& r) { return ReadTemplate(r); });
    auto stats = engine::Resources::Load<ModelDataSO>(path);
    auto info = engine::Resources::Load<ModelTemplateInfo>(path);
    if (!stats || !info) {
        engine::Log::Error("{}: no model stats; the model was not built", path);
        return nullptr;
    }
    BuildScope scope;
    const std::string name = path.substr(path.find_last_of('/') + 1);
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* animator = go->AddComponent<engine::Animator>();
    static const char* states[] = {"Idle", "Run", "Celeb", "Climb", "Swim"};
    for (const char* state : states) {
        animator->AddState(state, 1.0f, true);
        animator->DeclareBool(state);
    }
    for (const char* from : states)
        for (const char* to : states)
            if (std::string_view(from) != to) animator->AddTransition(from, to).WhenBool(to, true);
    ModelBase* model = AddVariant(go, info->variant);
    model->_animator = animator;
    model->_isIgnoreCollisionBehavior = info->ignoreCollision;
    model->_modelStats = stats;

    engine::GameObject* body = engine::GameObject::Create("Body", go->transform());
    body->AddComponent<engine::MeshFilter>()->SetMesh(BuildBodyMesh(*stats, *info));
    auto* renderer = body->AddComponent<engine::MeshRenderer>();
    renderer->material = std::make_shared<engine::Material>("Lit");
    renderer->material->name = "M_" + name;
    model->_mesh = renderer;

    engine::GameObject* effect = engine::GameObject::Create("TransformEffect", go->transform());
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    particles->settings.looping = false;
    particles->settings.playOnAwake = false;
    particles->settings.duration = 0.3f;
    particles->settings.startLifetime = {0.3f, 0.5f};
    particles->settings.startSpeed = {1, 2};
    particles->settings.startSize = {0.1f, 0.2f};
    particles->settings.rateOverTime = 0;
    particles->settings.bursts.push_back({0, 12});
    particles->settings.shape = engine::ParticleShape::Sphere;
    particles->settings.radius = stats->ColliderRadius();
    particles->settings.startColorA = info->accent;
    particles->settings.startColorB = info->body;
    model->_transformEffect = particles;

    if (info->variant == "ModelEagle" || info->variant == "ModelSquirrel") {
        engine::GameObject* sensor = engine::GameObject::Create("Sensor", go->transform());
        // The eagle's sensor is kept inside its capsule: a ray that starts inside a wall does not
        // see that wall, so a sensor poking out of the body would lose the wall the eagle is
        // pressed against and it would sink instead of rising. (The squirrel's sensor pokes out
        // on purpose: pressed against a wall it climbs, and only a hit ahead in the air drops it.)
        glm::vec3 sensorPos = info->sensorPos;
        if (info->variant == "ModelEagle") sensorPos.z = std::min(sensorPos.z, stats->ColliderRadius() * 0.8f);
        sensor->transform()->SetLocalPosition(sensorPos);
        if (auto* eagle = dynamic_cast<ModelEagle*>(model)) eagle->_sensorPos = sensor->transform();
        if (auto* squirrel = dynamic_cast<ModelSquirrel*>(model)) {
            squirrel->_sensorPos = sensor->transform();
            auto* shapes = body->AddComponent<engine::BlendShapes>();
            shapes->AddBlendShape("Glide");
            squirrel->_skinMesh = shapes;
        }
    }
    return go;
}

PlayerController* BuildRacer(const std::string& name, bool isPlayer, const glm::vec3& startPos, engine::Transform* parent) {
    const RacerConfig& config = RacerConfig::Get();
    BuildScope scope;
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->layer = engine::Layers::RACER;
    go->transform()->SetPosition(startPos);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetFreezeRotation(true);
    body->SetSleepingAllowed(false);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetFriction(0);   // velocity is set every step: friction would eat it
    capsule->SetRadius(0.25f);
    capsule->SetHeight(0.6f);
    capsule->SetCenter({0, 0.3f, 0});
    auto* audio = go->AddComponent<engine::AudioSource>();
    audio->loop = true;
    engine::GameObject* models = engine::GameObject::Create("Models", go->transform());
    auto* racer = go->AddComponent<PlayerController>();
    racer->_modelContainer = models->transform();
    racer->_startPos = startPos;
    racer->_isPlayer = isPlayer;
    racer->ACCELERATION_CURVE = config.accelerationCurve;
    racer->DECELERATION_CURVE = config.decelerationCurve;
    if (isPlayer) {
        engine::GameObject* pointer = engine::GameObject::Create("Pointer", go->transform());
        pointer->transform()->SetLocalPosition({0, 1, 0});
        pointer->AddComponent<engine::MeshFilter>()->SetMesh(
            engine::MeshBuilder::Cone(0.12f, 0.2f, 4, {1.0f, 0.85f, 0.1f, 1}));
        pointer->transform()->SetLocalEulerAngles({180, 0, 0});
        auto* r = pointer->AddComponent<engine::MeshRenderer>();
        r->material = std::make_shared<engine::Material>("Unlit");
        racer->_pointer = pointer->transform();
    }
    return racer;
}

}  // namespace ModelTemplates
