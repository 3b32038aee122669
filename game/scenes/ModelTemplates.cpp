// The animal model templates and the racer template. Numbers come from the stats files
// (assets/models/<Model>.json) and assets/racer.json; the bodies are low-poly meshes merged from
// primitives in each animal's colours.
#include "scenes/ModelTemplates.h"

#include "art/AnimalMeshes.h"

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
#include "content/ModelFile.h"
#include "racer/ModelDataSO.h"
#include "racer/ModelEagle.h"
#include "racer/ModelFish.h"
#include "racer/ModelHuman.h"
#include "racer/ModelSquirrel.h"
#include "racer/PlayerController.h"
#include "racer/RacerConfig.h"

namespace {

// The same stats file serves two resource types: ModelDataSO is loaded for the numbers, and this
// reader keeps only the look part of the parsed file (variant, colours, sensor position, collision
// flag). The model's name is taken from the resource path and handed to the parser.
ModelTemplateInfo ReadTemplate(const std::string& path, const engine::JsonReader& file) {
    return ModelFile::Read(file, ModelFile::ModelOf(path)).look;
}

// An unrecognised variant name falls back to a plain ModelBase without a log entry. A new variant
// needs a branch here, and another at the end of BuildModel if its Configure takes more than the
// base settings.
ModelBase* AddVariant(engine::GameObject* go, const std::string& variant) {
    if (variant == "ModelEagle") return go->AddComponent<ModelEagle>();
    if (variant == "ModelFish") return go->AddComponent<ModelFish>();
    if (variant == "ModelHuman") return go->AddComponent<ModelHuman>();
    if (variant == "ModelSquirrel") return go->AddComponent<ModelSquirrel>();
    return go->AddComponent<ModelBase>();
}

// Closes a build scope on every exit path.
struct BuildScope {
    // Scopes nest: BuildRaceObjects opens its own build before calling BuildRacer, so the racers
    // wake only when that outer build ends, after their driver or assist is attached.
    BuildScope() { engine::Engine::Get().BeginBuild(); }
    ~BuildScope() { engine::Engine::Get().EndBuild(); }
};

}  // namespace

namespace ModelTemplates {

void Register() {
    ModelDataSO::RegisterLoader();
    RacerConfig::RegisterLoader();
    engine::Resources::RegisterLoader<ModelTemplateInfo>("Prefabs/Models/", "models/{}.json",
                                                         [](const std::string& p, engine::JsonReader& r) { return ReadTemplate(p, r); });
    engine::Resources::RegisterTemplatePrefix("Prefabs/Models/", BuildModel);
    // A racer made through this template is never the player, so it gets no pointer. BuildRacer
    // returns the controller, while a template has to hand back the game object.
    engine::Resources::RegisterTemplate("Prefabs/Racer", [](engine::Transform* parent) -> engine::GameObject* {
        return BuildRacer("Racer", false, {0, 0.02f, 0}, parent)->gameObject();
    });
}

engine::GameObject* BuildModel(const std::string& path, engine::Transform* parent) {
    // Registering on demand lets a model be built even if Register has not run first.
    if (!engine::Resources::Has<ModelDataSO>(path)) ModelDataSO::RegisterLoader();
    if (!engine::Resources::Has<ModelTemplateInfo>(path))
        engine::Resources::RegisterLoader<ModelTemplateInfo>("Prefabs/Models/", "models/{}.json",
                                                             [](const std::string& p, engine::JsonReader& r) { return ReadTemplate(p, r); });
    auto stats = engine::Resources::Load<ModelDataSO>(path);
    auto info = engine::Resources::Load<ModelTemplateInfo>(path);
    // Both halves are needed: the stats size the body and the look picks the variant. Leaving
    // before any object is created means a failed load leaves nothing half-built in the scene, but
    // callers must handle null.
    if (!stats || !info) {
        engine::Log::Error("{}: no model stats; the model was not built", path);
        return nullptr;
    }
    BuildScope scope;
    // "Prefabs/Models/Horse" gives "Horse". Without a slash, npos + 1 wraps to 0 and the whole
    // path is the name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* animator = go->AddComponent<engine::Animator>();
    // Each name serves both as a state and as the bool that requests it, so the two cannot drift
    // apart.
    static const char* states[] = {"Idle", "Run", "Celeb", "Climb", "Swim"};
    for (const char* state : states) {
        animator->AddState(state, 1.0f, true);
        animator->DeclareBool(state);
    }
    // Links every state directly to the other four, 20 transitions in all. Each tests only its
    // target's bool, so code driving the animator should keep one bool true at a time: with Run
    // and Swim both set, each state would have an open transition to the other.
    for (const char* from : states)
        for (const char* to : states)
            if (std::string_view(from) != to) animator->AddTransition(from, to).WhenBool(to, true);
    ModelBase* model = AddVariant(go, info->variant);
    ModelBase::Settings settings{._animator = animator, ._isIgnoreCollisionBehavior = info->ignoreCollision, ._modelStats = stats};

    // The animal's figure, fitted to its collider, posed by the animator's state.
    engine::GameObject* body = engine::GameObject::Create("Body", go->transform());
    const AnimalMeshes::Body figure =
        AnimalMeshes::Attach(body, AnimalMeshes::Build(name, 0, {stats->ColliderRadius(), stats->ColliderHeight()}), animator);
    settings._mesh = figure.renderer;

    engine::GameObject* effect = engine::GameObject::Create("TransformEffect", go->transform());
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    // With a rate of 0 the particles come only from the burst of 12 at the start, and it plays
    // only when asked to. The longest-lived particle is gone after 0.5 s.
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
    settings._transformEffect = particles;

    // Stays null for variants that do not sense walls; they are configured without it.
    engine::Transform* sensor = nullptr;
    if (info->variant == "ModelEagle" || info->variant == "ModelSquirrel") {
        sensor = engine::GameObject::Create("Sensor", go->transform())->transform();
        // The eagle's sensor is kept inside its capsule: a ray that starts inside a wall does not
        // see that wall, so a sensor poking out of the body would lose the wall the eagle is
        // pressed against and it would sink instead of rising. (The squirrel's sensor pokes out
        // on purpose: pressed against a wall it climbs, and only a hit ahead in the air drops it.)
        glm::vec3 sensorPos = info->sensorPos;
        // Caps only the forward offset. With a collider radius of 0.25 the limit is 0.2: a sensor
        // at 0.3 is pulled back to 0.2, and one at 0.15 stays put.
        if (info->variant == "ModelEagle") sensorPos.z = std::min(sensorPos.z, stats->ColliderRadius() * 0.8f);
        sensor->SetLocalPosition(sensorPos);
    }
    // The settings are handed over here, so the mesh and effect must be filled in before this
    // point. The cast recovers the concrete type that AddVariant returned as a base pointer.
    if (auto* eagle = dynamic_cast<ModelEagle*>(model)) {
        eagle->Configure({settings, sensor});
    } else if (auto* squirrel = dynamic_cast<ModelSquirrel*>(model)) {
        engine::BlendShapes* shapes = figure.blend;
        // A figure without blend shapes still gets a component holding the glide shape's name, so
        // the squirrel is always configured with one.
        if (!shapes) {
            shapes = body->AddComponent<engine::BlendShapes>();
            shapes->AddBlendShape(AnimalMeshes::GLIDE_SHAPE);
        }
        squirrel->Configure({settings, shapes, sensor});
    } else {
        model->Configure(settings);
    }
    return go;
}

// Builds the body first and adds the controller last, once everything its settings point to
// exists. The build scope closes on return, so a caller that wants to attach more before the racer
// wakes must hold a build of its own open.
PlayerController* BuildRacer(const std::string& name, bool isPlayer, const glm::vec3& startPos, engine::Transform* parent) {
    const RacerConfig& config = RacerConfig::Get();
    BuildScope scope;
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->layer = engine::Layers::RACER;
    go->transform()->SetPosition(startPos);
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Keeps the capsule upright, since contacts would otherwise tip it over.
    body->SetFreezeRotation(true);
    body->SetSleepingAllowed(false);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetFriction(0);   // velocity is set every step: friction would eat it
    capsule->SetRadius(0.25f);
    capsule->SetHeight(0.6f);
    // The centre is half the height, which puts the capsule's bottom at the racer's origin, from 0
    // to 0.6. Change the two together or the racer floats or sinks.
    capsule->SetCenter({0, 0.3f, 0});
    auto* audio = go->AddComponent<engine::AudioSource>();
    audio->loop = true;
    // Left empty here; the controller receives it as the container for its models.
    engine::GameObject* models = engine::GameObject::Create("Models", go->transform());
    PlayerController::Settings settings{
        ._modelContainer = models->transform(),
        ._startPos = startPos,
        ._isPlayer = isPlayer,
        .ACCELERATION_CURVE = config.accelerationCurve,
        .DECELERATION_CURVE = config.decelerationCurve,
    };
    if (isPlayer) {
        engine::GameObject* pointer = engine::GameObject::Create("Pointer", go->transform());
        pointer->transform()->SetLocalPosition({0, 1, 0});
        pointer->AddComponent<engine::MeshFilter>()->SetMesh(
            engine::MeshBuilder::Cone(0.12f, 0.2f, 4, {1.0f, 0.85f, 0.1f, 1}));
        // Turns the cone upside down so that its tip points at the racer below it.
        pointer->transform()->SetLocalEulerAngles({180, 0, 0});
        auto* r = pointer->AddComponent<engine::MeshRenderer>();
        // Unlit keeps the marker's colour the same whatever the scene's lighting.
        r->material = std::make_shared<engine::Material>("Unlit");
        settings._pointer = pointer->transform();
    }
    return go->AddComponent<PlayerController>(std::move(settings));
}

}  // namespace ModelTemplates
