// Boots the real game headless for a test: an engine on the fixed clock, the game's scenes and
// templates registered, fresh services, and the load scene opened.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/UserData.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "scenes/GameScenes.h"
#include "services/platform/Services.h"
#include "ui/FocusPause.h"
#include "ui/UIManager.h"

// How a test starts the main scene. `level` and `keys` go into the store before the load
// scene opens, so a test that sets them makes its GameTestScene with openLoadScene = false.
struct MainSceneStart {
    int level = 0;                    // 0: the store's own
    std::vector<std::string> keys;    // unique keys set first, e.g. Configs::IS_SHOW_TUT_ZOO_1
    double runSeconds = 1.2;          // run on once the cover starts lifting; 1.2 s: it has wiped away
};

struct GameTestScene {
    // `clock`: the engine's clock (default: the fixed 1/60 s step). `dataDir`: keep the store on
    // disk there (default: a fresh in-memory store).
    explicit GameTestScene(bool openLoadScene = true, std::unique_ptr<engine::Clock> clock = nullptr, const std::string& dataDir = "")
        : engine(MakeConfig(std::move(clock), dataDir)) {
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        QuillmoorSDK::Services::Reset();
        GameScenes::RegisterAll();
        if (openLoadScene) engine.Scenes().LoadScene(0);
    }
    ~GameTestScene() { QuillmoorSDK::Services::Reset(); }

    engine::HeadlessPlatform& Platform() { return static_cast<engine::HeadlessPlatform&>(engine.GetPlatform()); }
    // Runs until the launch wait is over and the main scene is up.
    bool BootToMain(double maxSeconds = 20) {
        return engine.RunUntil([] {
            GameManager* gm = GameManager::Instance();
            return gm && !gm->IsWaitOpenAd && !gm->IsLoadingScene() &&
                   engine::Engine::Get().Scenes().ActiveScene()->BuildIndex() == 1;
        }, maxSeconds);
    }

    // Boots to the main scene (opening the load scene if the test has not), lifts the splash cover
    // as the level load does, and runs `start.runSeconds`. False if the boot timed out, there is no
    // UI, or the store was to be set after the load scene had opened.
    bool BootToMainAndLiftSplash(const MainSceneStart& start = {}) {
        if (!BootToMainLeavingSplash(start)) return false;
        UIManager* ui = UIManager::Instance();
        if (!ui) return false;
        ui->ShowSplash(false, {});
        engine.RunFor(start.runSeconds);
        return true;
    }

    // Boots to the main scene as BootToMainAndLiftSplash does, and stops there: the splash cover is
    // left to the game (for a test of what the game itself shows over or under it) and
    // `start.runSeconds` is not run.
    bool BootToMainLeavingSplash(const MainSceneStart& start = {}) {
        const bool loadSceneOpen = engine.Scenes().ActiveScene()->BuildIndex() >= 0;
        if (!loadSceneOpen) {
            for (const std::string& key : start.keys) UserData::SetUniqueKey(key);
            if (start.level > 0) UserData::SetCurrentLevel(start.level);
            engine.Scenes().LoadScene(0);
        } else if (start.level > 0 || !start.keys.empty()) {
            return false;
        }
        return BootToMain();
    }

    // Focus back and the "paused" cover tapped away: the game runs on as before the focus loss.
    void ReturnToApp() {
        engine.SetFocus(true);
        if (FocusPause* pause = FocusPause::Instance()) pause->OnClickResume();
    }

    static engine::EngineConfig MakeConfig(std::unique_ptr<engine::Clock> clock = nullptr, const std::string& dataDir = "") {
        engine::EngineConfig c;
        c.headless = true;
        c.clock = std::move(clock);
        c.dataDir = dataDir;
        return c;
    }

    engine::Engine engine;
};
