// The zoo scene: a small park to walk. The overlay (UI manager, popups, splash), the sound
// manager, the zoo manager, the park and the screen. Looks of the park come from the
// "Prefabs/Zoo/..." templates when they are registered; without them the logic runs the same.
#include <fmt/format.h>

#include "art/AnimalMeshes.h"
#include "core/CameraController.h"
#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SeeThrough.h"
#include "engine/render/VirtualCamera.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneUi.h"
#include "scenes/ZooSceneParts.h"
#include "track/GiftBox.h"
#include "ui/UIManager.h"
#include "zoo/Banana.h"
#include "zoo/ZooData.h"
#include "zoo/ZooItemInfo.h"
#include "zoo/ZooManager.h"
#include "zoo/ZooPlayer.h"

namespace ZooSceneParts {

namespace {

constexpr float FENCE_HEIGHT = 0.3f;      // colliders stand a little above the 0.22 rails
constexpr float FENCE_THICKNESS = 0.06f;
constexpr float ANIMAL_HEIGHT = 0.34f;    // shown size of a zoo animal
constexpr float BADGE_HEIGHT = 0.55f;     // the not-visited badge floats this high over the animal
constexpr float WALKER_RADIUS = 0.08f;
constexpr float WALKER_HEIGHT = 0.32f;

// The look template at `path` under `parent`, or nothing when the looks are not registered.
engine::GameObject* Look(const std::string& path, engine::Transform* parent) {
    if (!engine::Resources::HasTemplate(path)) return nullptr;
    return engine::Resources::Instantiate(path, parent);
}

engine::Transform* FindChild(engine::Transform* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::Transform* child : root->Children()) {
        if (child->gameObject()->Name() == name) return child;
        if (engine::Transform* found = FindChild(child, name)) return found;
    }
    return nullptr;
}

void StaticBox(const std::string& name, engine::Transform* parent, glm::vec3 localCentre, glm::vec3 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localCentre);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetFriction(0);
}

void BuildGround(engine::Transform* park) {
    Look("Prefabs/Zoo/Park", park);
    // The lawn the walker stands on, and invisible walls along the park's border.
    StaticBox("Ground", park, {0, -0.1f, 4.5f}, {9, 0.2f, 15});
    StaticBox("BorderLeft", park, {-4.5f, 0.3f, 4.5f}, {0.1f, 0.6f, 15});
    StaticBox("BorderRight", park, {4.5f, 0.3f, 4.5f}, {0.1f, 0.6f, 15});
    StaticBox("BorderBack", park, {0, 0.3f, -3}, {9, 0.6f, 0.1f});
    StaticBox("BorderFar", park, {0, 0.3f, 12}, {9, 0.6f, 0.1f});
}

// The fence's colliders in the enclosure's own frame: three whole sides and the gate side
// (local -z) split around the gate.
void BuildFence(engine::Transform* enclosure) {
    const float h = FENCE_HEIGHT, t = FENCE_THICKNESS, s = HALF_SIZE;
    StaticBox("FenceBack", enclosure, {0, h / 2, s}, {2 * s, h, t});
    StaticBox("FenceLeft", enclosure, {-s, h / 2, 0}, {t, h, 2 * s});
    StaticBox("FenceRight", enclosure, {s, h / 2, 0}, {t, h, 2 * s});
    const float piece = s - GATE_WIDTH / 2;   // each side of the gate
    StaticBox("FenceGateLeft", enclosure, {-(s - piece / 2), h / 2, -s}, {piece, h, t});
    StaticBox("FenceGateRight", enclosure, {s - piece / 2, h / 2, -s}, {piece, h, t});
}

// The animal: its figure in the current zoo skin, idling, with a celebration on "Upgraded".
engine::GameObject* BuildAnimal(const ZooEnclosureData& data, engine::Transform* spot, ZooItemInfo::Settings& settings) {
    engine::GameObject* go = engine::GameObject::Create("Animal", spot);
    auto* animator = go->AddComponent<engine::Animator>();
    animator->AddState("Idle", 1.0f, true);
    animator->AddState("Celeb", 1.2f, false);
    animator->DeclareTrigger("Upgraded");
    animator->AddTransition("Idle", "Celeb").WhenTrigger("Upgraded");
    animator->AddTransition("Celeb", "Celeb").WhenTrigger("Upgraded");
    animator->AddTransition("Celeb", "Idle").AfterExitTime(1.0f);
    const std::string model = Utils::GetModelName(data.AnimalType);
    const AnimalMeshes::Fit fit{ANIMAL_HEIGHT * 0.45f, ANIMAL_HEIGHT};
    const AnimalMeshes::Body body = AnimalMeshes::Attach(go, AnimalMeshes::Build(model, Utils::GetAnimalLevel(data.AnimalType), fit), animator);
    settings._mesh = body.renderer;
    settings._animator = animator;
    return go;
}

ZooItemInfo* BuildEnclosure(const ZooEnclosureData& data, int slot, engine::Transform* park) {
    const std::string model = Utils::GetModelName(data.AnimalType);
    engine::GameObject* go = engine::GameObject::Create(fmt::format("Enclosure_{}", model), park);
    const glm::vec3 at = SlotPosition(slot);
    go->transform()->SetLocalPosition(at);
    // The gate (local -z) faces the path: the left row turns its back to -x, the right row to +x.
    go->transform()->SetLocalEulerAngles({0, at.x < 0 ? -90.0f : 90.0f, 0});
    auto* item = go->AddComponent<ZooItemInfo>();
    ZooItemInfo::Settings settings{
        .AnimalType = data.AnimalType,
        .Name = data.Name,
        ._investedThreshold = data._investedThreshold,
        ._unlockedLevel = data._unlockedLevel,
    };

    engine::GameObject* look = Look("Prefabs/Zoo/Enclosure_" + model, go->transform());
    engine::Transform* spot = look ? FindChild(look->transform(), "AnimalSpot") : nullptr;
    if (!spot) {
        engine::GameObject* s = engine::GameObject::Create("AnimalSpot", go->transform());
        s->transform()->SetLocalPosition({0, 0, 0.2f});
        s->transform()->SetLocalEulerAngles({0, 180, 0});   // facing the gate
        spot = s->transform();
    }
    BuildAnimal(data, spot, settings);

    engine::GameObject* badgeAnchor = engine::GameObject::Create("NotifyBadge", go->transform());
    badgeAnchor->transform()->SetPosition(spot->Position() + glm::vec3(0, BADGE_HEIGHT, 0));
    Look("Prefabs/Zoo/NotifyBadge", badgeAnchor->transform());
    badgeAnchor->SetActive(false);   // shown by the enclosure while open and not yet visited
    settings._iconNotify = engine::Ref<engine::GameObject>(badgeAnchor);

    BuildLockSign(go->transform(), settings);
    item->Configure(settings);
    BuildFence(go->transform());
    // Inside the fence: entering it opens the enclosure's panel.
    engine::GameObject* trigger = go;
    auto* area = trigger->AddComponent<engine::BoxCollider>();
    area->SetSize({2 * HALF_SIZE - 0.2f, 0.4f, 2 * HALF_SIZE - 0.2f});
    area->SetCenter({0, 0.2f, 0});
    area->SetTrigger(true);
    return item;
}

ZooPlayer* BuildWalker(engine::Transform* park) {
    engine::GameObject* go = engine::GameObject::Create("ZooPlayer", park);
    go->transform()->SetLocalPosition(ENTRANCE + glm::vec3(0, 0.01f, 0));
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetFreezeRotation(true);
    body->SetSleepingAllowed(false);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(WALKER_RADIUS);
    capsule->SetHeight(WALKER_HEIGHT);
    capsule->SetCenter({0, WALKER_HEIGHT / 2, 0});
    capsule->SetFriction(0);   // the velocity is set by the steering: friction would eat it
    auto* player = go->AddComponent<ZooPlayer>();
    engine::GameObject* model = engine::GameObject::Create("Model", go->transform());
    engine::GameObject* keeper = Look("Prefabs/Zoo/Keeper", model->transform());
    player->Configure({._animator = keeper ? keeper->GetComponent<engine::Animator>() : nullptr, ._model = model->transform()});
    return player;
}

engine::GameObject* BuildGiftBox(engine::Transform* park) {
    engine::GameObject* go = engine::GameObject::Create("GiftBox", park);
    go->transform()->SetLocalPosition(GIFT_BOX);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({0.26f, 0.3f, 0.26f});
    box->SetCenter({0, 0.15f, 0});
    box->SetTrigger(true);
    go->AddComponent<GiftBox>();
    Look("Prefabs/Zoo/GiftBox", go->transform());
    GiftBox::ShowRewardView = [] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowRewardView();
    };
    return go;
}

void BuildCameraRig(ZooPlayer* player) {
    engine::GameObject* rig = engine::GameObject::Create("CameraRig");
    auto* controller = rig->AddComponent<CameraController>();
    auto* follow = engine::GameObject::Create("FollowCam", rig->transform())->AddComponent<engine::VirtualCamera>();
    follow->follow = player->transform();
    follow->lookAt = player->transform();
    follow->followOffset = {0, 3.4f, -2.4f};   // high behind the keeper: the park seen from above
    follow->lookAtOffset = {0, 0, 0.9f};
    follow->positionDamping = 0.2f;
    follow->rotationDamping = 0.1f;
    auto* closeUp = engine::GameObject::Create("CloseUpCam", rig->transform())->AddComponent<engine::VirtualCamera>();
    closeUp->offsetInTargetSpace = true;       // from the gate side of whichever enclosure
    closeUp->followOffset = {0.3f, 1.05f, -1.2f};   // above the gate and the keeper in it, a little to one side
    closeUp->lookAtOffset = {0, 0.1f, 0};
    closeUp->positionDamping = 0.25f;
    closeUp->rotationDamping = 0.15f;
    closeUp->priority = 20;
    closeUp->gameObject()->SetActive(false);
    // Trees between the camera and the keeper fade while they hide it.
    auto* seeThrough = rig->AddComponent<engine::SeeThroughFader>();
    seeThrough->subject = player->transform();
    seeThrough->subjectOffset = {0, WALKER_HEIGHT / 2, 0};
    controller->Configure({._followCam = follow, ._winCam = closeUp});
    engine::GameObject* cam = engine::GameObject::Create("MainCamera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 55;
    cam->AddComponent<engine::CameraBrain>();
}

engine::GameObject* BuildBanana() {
    engine::GameObject* go = engine::GameObject::Create("Banana");
    go->AddComponent<Banana>();
    Look("Prefabs/Zoo/Banana", go->transform());
    return go;
}

}  // namespace

glm::vec3 SlotPosition(int slot) {
    const float x = slot % 2 == 0 ? -ROW_X : ROW_X;
    return {x, 0, FIRST_Z + STEP_Z * static_cast<float>(slot / 2)};
}

void BuildPark(ZooManager::Settings& settings) {
    engine::GameObject* park = engine::GameObject::Create("Park");
    BuildGround(park->transform());
    if (auto data = ZooData::Load()) {
        for (size_t i = 0; i < data->enclosures.size(); ++i)
            BuildEnclosure(data->enclosures[i], static_cast<int>(i), park->transform());
    } else {
        engine::Log::Error("the zoo has no enclosures: {} did not load", ZooData::FILE);
    }
    ZooPlayer* player = BuildWalker(park->transform());
    settings._player = player;
    settings._giftBox = engine::Ref<engine::GameObject>(BuildGiftBox(park->transform()));
    settings._banana = [](engine::Transform*) { return BuildBanana(); };
    settings._effectUpgrade = [](engine::Transform* parent) { return Look("Prefabs/Zoo/EffectUpgrade", parent); };
    if (engine::GameObject* spark = Look("Prefabs/Zoo/Spark", park->transform()))
        settings._spark = engine::Ref<engine::ParticleSystem>(spark->GetComponent<engine::ParticleSystem>());
    settings._bgMusic = engine::SoundSynth::Get("music_zoo");
    BuildCameraRig(player);
}

}  // namespace ZooSceneParts

namespace SceneBuilders {

void BuildZooScene(engine::Scene&) {
    UIManager* ui = SceneUi::Build();
    SceneUi::BuildSfx();
    auto* zoo = engine::GameObject::Create("ZooManager")->AddComponent<ZooManager>();
    ZooManager::Settings settings;
    ZooSceneParts::BuildPark(settings);
    ZooSceneParts::BuildHud(zoo, settings, ui);
    zoo->Configure(settings);
}

}  // namespace SceneBuilders
