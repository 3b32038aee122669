// The real zoo scene, headless on the fixed clock: prefs prepared before it loads, the walker
// placed by hand (its trigger contacts then come from the physics step), controls tapped by name.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "../GameTestScene.h"
#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiControls.h"
#include "scenes/ZooSceneParts.h"
#include "ui/Toast.h"
#include "zoo/ZooInfoPanel.h"
#include "zoo/ZooItemInfo.h"
#include "zoo/ZooManager.h"
#include "zoo/ZooPlayer.h"

struct ZooTestScene {
    // `prepare` writes the store before the scene is built (race level, coins, zoo levels).
    explicit ZooTestScene(const std::function<void()>& prepare = {}) : game(false) {
        if (prepare) prepare();
        Open();
    }

    void Open() {
        game.engine.Scenes().LoadScene(static_cast<int>(Configs::SCENE_INDEX::ZOO));
        game.engine.RunFor(1.5);   // the splash cover has lifted
    }

    ZooManager* Zoo() const { return ZooManager::Instance(); }
    ZooPlayer* Walker() const { return Zoo()->GetSettings()._player.Get(); }
    ZooInfoPanel* Panel() const { return Zoo()->GetSettings()._infoPanel.Get(); }
    ZooItemInfo* Enclosure(Configs::ANIMAL_TYPE type) const {
        for (ZooItemInfo* item : engine::Engine::Get().FindObjectsOfType<ZooItemInfo>(true))
            if (item->GetSettings().AnimalType == type) return item;
        return nullptr;
    }
    // Puts the walker in the middle of the enclosure (or at `where`) and lets the physics see it.
    void Teleport(glm::vec3 where) {
        Walker()->transform()->SetPosition(where + glm::vec3(0, 0.01f, 0));
        game.engine.RunFor(0.1);
    }
    void Enter(Configs::ANIMAL_TYPE type) { Teleport(Enclosure(type)->transform()->Position()); }
    void Leave() { Teleport(ZooSceneParts::ENTRANCE); }
    void Tap(const std::string& name) {
        const engine::TapResult r = engine::UiControls::Tap(name);
        ASSERT_TRUE(r) << r.error;
        game.engine.RunFor(0.1);
    }
    // Texts of the toasts on screen, oldest first.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (Toast* t : engine::Engine::Get().FindObjectsOfType<Toast>())
            if (t->GetSettings()._text) out.push_back(t->GetSettings()._text->text);
        return out;
    }
    int FeedProperty() const { return Zoo()->GetSettings()._btnMaterial->GetInt("_IsEnable", -1); }

    GameTestScene game;
};
