// A disk with no room, in the booted game: the race still ends on the end screen, the player is
// told in a toast, what was saved before stays, and what the finish wrote reaches the store as
// soon as there is room again. The disk fills during the race, or is full from the launch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../FullDiskVfs.h"
#include "../GameTestScene.h"
#include "controls/PlayerAutopilot.h"
#include "core/Strings.h"
#include "core/TextKeys.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiControls.h"
#include "race/RaceManager.h"
#include "ui/EndView.h"
#include "ui/SplashScreen.h"
#include "ui/StartView.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {
bool ShowsText(engine::Transform* root, const std::string& text) {
    if (!root) return false;
    if (auto* t = root->gameObject()->GetComponent<engine::Text>(); t && t->text == text) return true;
    for (int i = 0; i < root->ChildCount(); ++i)
        if (ShowsText(root->GetChild(i), text)) return true;
    return false;
}
}  // namespace

TEST(FullDisk, TheRaceEndsAsUsualThePlayerIsToldAndProgressIsWrittenWhenThereIsRoom) {
    for (const bool fullAtLaunch : {false, true}) {
        SCOPED_TRACE(fullAtLaunch ? "full from the launch" : "full during the race");
        const fs::path dir = fs::temp_directory_path() / ("wildlane-full-disk-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            engine::PlayerPrefs::Open(dir.string());   // an earlier launch left progress and a choice
            engine::PlayerPrefs::SetMany({{"Coin", 50}, {"IsVibrate", 0}});
            engine::PlayerPrefs::Close();
        }
        FullDisk disk;
        if (fullAtLaunch) disk.Full(true);
        int pendingReward = 0;
        {
            GameTestScene game(true, nullptr, dir.string());
            ASSERT_TRUE(game.BootToMain());
            UIManager* ui = UIManager::Instance();
            ASSERT_TRUE(game.engine.RunUntil([ui] {
                if (ui->StartView && ui->StartView->gameObject()->activeInHierarchy()) return false;
                if (ui->SplashScreenRef() && ui->SplashScreenRef()->IsShowing()) return false;
                return engine::UiControls::Find("BtnStart") != nullptr;
            }, 40));
            ASSERT_TRUE(engine::UiControls::Tap("BtnStart"));
            ASSERT_TRUE(game.engine.RunUntil([] { return RaceManager::Instance() && RaceManager::Instance()->IsRacing(); }, 10));
            disk.Full(true);
            const std::string notice = Strings::Get(TextKeys::TOAST_STORAGE_FULL);
            PlayerAutopilot::Enabled = true;
            bool told = false;
            const bool ended = game.engine.RunUntil([&] {
                told = told || ShowsText(ui->_overLay.Get(), notice);
                return ui->EndView && ui->EndView->gameObject()->activeInHierarchy();
            }, 240);
            PlayerAutopilot::Enabled = false;
            ASSERT_TRUE(ended) << "no end screen with a full disk";
            game.engine.RunFor(0.5);
            told = told || ShowsText(ui->_overLay.Get(), notice);
            EXPECT_TRUE(told) << "the player was not told that progress waits for room";
            EXPECT_GT(disk.Refused(), 0);
            EXPECT_GT(engine::PlayerPrefs::UnsavedCount(), 0u);
            EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel"), 2);   // the game goes on with it
            pendingReward = engine::PlayerPrefs::GetInt("PendingReward");

            disk.Full(false);
            game.engine.RunFor(3);   // room again: the next retry writes what waited
            EXPECT_EQ(engine::PlayerPrefs::UnsavedCount(), 0u);
        }
        engine::PlayerPrefs::Open(dir.string());
        EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel"), 2);
        EXPECT_TRUE(pendingReward == 500 || pendingReward == 400 || pendingReward == 300) << pendingReward;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("PendingReward") + engine::PlayerPrefs::GetInt("Coin"), 50 + pendingReward);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("IsVibrate", -1), 0);
        engine::PlayerPrefs::Close();
        fs::remove_all(dir);
    }
}
