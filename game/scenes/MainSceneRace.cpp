// The race half of the main scene: the race manager (also the level root), the three racers from
// the racer template with the rivals' driver and the player's assist, the rivals' identity
// manager, the progress bar with the level caption, the spirit slot and the camera rig.
#include <fmt/format.h>

#include "core/CameraController.h"
#include "core/EffectManager.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "pets/PetDataSO.h"
#include "race/PlayerInfoManager.h"
#include "race/RacerSensor.h"
#include "race/RaceManager.h"
#include "racer/BotInputController.h"
#include "racer/PlayerController.h"
#include "racer/PlayerHelper.h"
#include "racer/RacerConfig.h"
#include "scenes/MainSceneParts.h"
#include "scenes/ModelTemplates.h"
#include "scenes/UiBuild.h"
#include "ui/ProgressBar.h"

namespace {

const glm::vec4 MARKER_COLORS[RaceManager::RACER_COUNT] = {{1, 0.8f, 0.2f, 1}, {0.9f, 0.3f, 0.3f, 1}, {0.3f, 0.5f, 0.95f, 1}};

ProgressBar* BuildProgressBar(RaceManager::Settings& race) {
    engine::Canvas* canvas = UiBuild::ScreenCanvas("RaceCanvas", 4);   // under the HUD and the popups
    engine::Image* bar = UiBuild::Image("ProgressBar", canvas->transform(), {0, 0, 0, 0.35f}, {360, 24}, {0, -260}, {0.5f, 1});
    bar->raycastTarget = false;
    auto* progress = bar->gameObject()->AddComponent<ProgressBar>();
    ProgressBar::Settings parts;
    for (size_t i = 0; i < 2; ++i) {
        const float x = ProgressBar::SLIDER_RANGE[i] + (i == 0 ? -50.0f : 50.0f);
        // Over the sky: outlined so that white reads on any backdrop.
        parts._textLevel[i] = UiBuild::Caption(fmt::format("TextLevel{}", i), bar->transform(), "", 40, {90, 60}, {x, 0});
    }
    for (size_t i = 0; i < RaceManager::RACER_COUNT; ++i) {
        engine::Image* marker = UiBuild::Image(fmt::format("Marker{}", i), bar->transform(), MARKER_COLORS[i], {28, 28},
                                               {ProgressBar::SLIDER_RANGE[0], 0});
        marker->raycastTarget = false;
        parts._players[i] = engine::Ref<engine::RectTransform>(marker->rectTransform());
    }
    parts._players[0]->transform()->SetAsLastSibling();   // the human's marker on top
    progress->Configure(parts);
    race._textLevel = UiBuild::Caption("TextLevel", canvas->transform(), "", 56, {400, 80}, {0, -190}, {1, 1, 1, 1},
                                       {0.17f, 0.13f, 0.27f, 1}, {0.5f, 1});
    return progress;
}

void BuildCameraRig(PlayerController* human) {
    engine::GameObject* rig = engine::GameObject::Create("CameraRig");
    auto* controller = rig->AddComponent<CameraController>();
    auto* follow = engine::GameObject::Create("FollowCam", rig->transform())->AddComponent<engine::VirtualCamera>();
    follow->follow = human->transform();
    follow->lookAt = human->transform();
    // Near enough that racers read on a phone (1.4 times as tall as from 7 m back: a horse about
    // 110 px on a 540x960 screen), high enough that the horizon, and so the track well over 2 s
    // ahead, stays in view.
    follow->followOffset = {0, 3, -5.2f};
    follow->lookAtOffset = {0, 0.5f, 4};
    follow->positionDamping = 0.15f;
    // Over the track that would hide the racer; the ground ahead includes the water's surface.
    follow->clearView.layers = engine::Layers::Mask(engine::Layers::TRACK);
    follow->clearView.groundLayers = engine::Layers::Mask(engine::Layers::TRACK) | engine::Layers::Mask(engine::Layers::DEFAULT);
    auto* win = engine::GameObject::Create("WinCam", rig->transform())->AddComponent<engine::VirtualCamera>();
    win->follow = human->transform();
    win->lookAt = human->transform();
    win->followOffset = {0, 1.5f, 4};
    win->priority = 20;
    win->fieldOfView = 2 * follow->clearView.halfFieldOfView;   // the follow camera may have widened the view
    win->gameObject()->SetActive(false);
    controller->Configure({._followCam = follow, ._winCam = win});
    engine::GameObject* cam = engine::GameObject::Create("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->AddComponent<engine::CameraBrain>();
}

// The puff of smoke that hides a racer's transformation: a one-shot burst that removes itself
// when its last particle is gone (about 0.7 s).
void BuildEffects() {
    auto* effects = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
    effects->Configure({._smokeEffect = [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("SmokeTransition", parent);
        auto* particles = go->AddComponent<engine::ParticleSystem>();
        auto& s = particles->settings;
        s.looping = false;
        s.playOnAwake = false;
        s.duration = 0.2f;
        s.startLifetime = {0.35f, 0.6f};
        s.startSpeed = {1.0f, 2.5f};
        s.startSize = {0.35f, 0.7f};
        s.rateOverTime = 0;
        s.bursts = {{0, 14}};
        s.shape = engine::ParticleShape::Sphere;
        s.radius = 0.5f;
        s.startColorA = {1, 1, 1, 0.9f};
        s.startColorB = {0.85f, 0.88f, 0.92f, 0.8f};
        s.colorOverLifetime = true;   // thins out as it spreads
        s.colorAtBirth = {1, 1, 1, 1};
        s.colorAtDeath = {1, 1, 1, 0};
        s.stopAction = engine::ParticleStopAction::Destroy;
        particles->Play();
        return go;
    }});
}

MainSceneParts::RaceParts BuildRaceObjects() {
    engine::Engine& engine = engine::Engine::Get();
    engine.BeginBuild();   // the racers wake with their driver and assist attached
    const RacerConfig& config = RacerConfig::Get();
    engine::GameObject* root = engine::GameObject::Create("RaceManager");
    auto* race = root->AddComponent<RaceManager>();
    auto* infos = root->AddComponent<PlayerInfoManager>();
    RaceManager::Settings settings{
        ._terrainAudioData = config.terrainAudioData,
        ._bgMusic = engine::SoundSynth::Get("music_main"),
        ._playerInfoManager = infos,
        ._petData = PetDataSO::Get(),
    };
    PlayerInfoManager::Settings bots;

    for (size_t i = 0; i < config.racers.size() && i < RaceManager::RACER_COUNT; ++i) {
        const RacerConfig::RacerEntry& entry = config.racers[i];
        PlayerController* racer = ModelTemplates::BuildRacer(entry.name, entry.isPlayer, entry.startPos);
        if (!racer) continue;
        RacerSensor::Attach(racer);
        if (entry.isPlayer) {
            racer->gameObject()->AddComponent<PlayerHelper>()->Configure({._controller = racer});
            engine::GameObject* slot = engine::GameObject::Create("PetSlot", racer->transform());
            slot->transform()->SetLocalPosition({0.55f, 0.95f, 0.1f});   // at the racer's shoulder, clear of the next lane
            slot->transform()->SetLocalScale(glm::vec3(1.3f));           // reads at race size from the follow camera
            settings._petSlot = slot->transform();
        } else {
            racer->gameObject()->AddComponent<BotInputController>()->Configure({._controller = racer, ._reactionTimeRange = entry.reactionTimeRange});
            bots._players.emplace_back(racer);
        }
        settings._playerController[i] = racer;
    }
    ProgressBar* progress = BuildProgressBar(settings);
    infos->Configure(bots);
    race->Configure(settings);
    if (PlayerController* human = settings._playerController[0].Get()) BuildCameraRig(human);
    BuildEffects();
    engine.EndBuild();
    return {race, progress};
}

}  // namespace

namespace MainSceneParts {

RaceParts BuildRace(engine::Scene&, UIManager*) { return BuildRaceObjects(); }

}  // namespace MainSceneParts
