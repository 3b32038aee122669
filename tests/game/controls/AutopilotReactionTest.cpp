// The autopilot's reaction: a pick is tapped once it has stood for the reaction time, the rule
// `wildlane sim` and the scripted `autopilot on [SECONDS]` of `play` share; and `play`'s
// autopilot, racing the booted main scene, switches no sooner than that after the pick changed.
#include <vector>

#include <gtest/gtest.h>

#include "../GameTestScene.h"
#include "boot/ScriptHooks.h"
#include "boot/ScriptRunner.h"
#include "controls/AutopilotReaction.h"
#include "controls/PlayerAutopilot.h"
#include "controls/PlayerInput.h"
#include "core/Configs.h"
#include "core/UserData.h"
#include "engine/core/Time.h"
#include "engine/ui/UiControls.h"
#include "race/RaceManager.h"
#include "racer/PlayerController.h"
#include "racer/PlayerHelper.h"
#include "ui/UIManager.h"

namespace {
// Checks the reaction wait at two levels. The first test feeds hand-written times to a bare
// AutopilotReaction, so each answer depends only on the sequence of calls. The second boots the
// main scene, turns the autopilot on through a script, then steps frames and times each model
// change against the last pick change it saw. The autopilot's settings are static and outlive a
// scene, so the second test puts them back after each run.
bool RaceRunning() {
    RaceManager* race = RaceManager::Instance();
    // A missing manager counts as not racing, so this can be polled at any moment.
    return race && race->IsRacing();
}
}  // namespace

TEST(AutopilotReaction, APickIsDueOnceItHasStoodForTheReaction) {
    struct Step {
        // A target of -1 means no pick; current is the animal shown.
        int target, current;
        double now;
        bool due;
    };
    struct Row {
        const char* what;
        double seconds;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"due after 0.3 s, and still due until it is shown", 0.3, {{1, 0, 1.0, false}, {1, 0, 1.28, false}, {1, 0, 1.30, true}, {1, 0, 1.5, true}, {1, 1, 1.52, false}}},
        {"a changed pick starts the wait again", 0.3, {{1, 0, 1.0, false}, {2, 0, 1.2, false}, {2, 0, 1.4, false}, {2, 0, 1.5, true}}},
        {"the shown animal clears the wait", 0.3, {{1, 0, 1.0, false}, {0, 0, 1.1, false}, {1, 0, 1.2, false}, {1, 0, 1.45, false}, {1, 0, 1.5, true}}},
        {"at 0 s the next frame", 0, {{2, 0, 3.0, false}, {2, 0, 3.02, true}}},
        {"no pick, nothing", 0, {{-1, 0, 1.0, false}, {-1, 0, 2.0, false}}},
    };
    for (const Row& row : rows) {
        // A fresh object per row, because the wait carries over from one Due call to the next. In
        // the second row the pick turns to 2 at 1.2, so 1.4 is only 0.2 s in and 1.5 is the first
        // due time.
        AutopilotReaction reaction(row.seconds);
        for (const Step& s : row.steps) EXPECT_EQ(reaction.Due(s.target, s.current, s.now), s.due) << row.what << " at " << s.now;
    }
}

TEST(AutopilotReaction, PlaysAutopilotSwitchesNoSoonerThanItsReactionAfterThePickChanged) {
    for (const double seconds : {0.3, 1.0}) {
        SCOPED_TRACE(seconds);
        GameTestScene game(false);
        ASSERT_TRUE(game.BootToMainAndLiftSplash({.level = 2, .keys = {Configs::IS_SHOW_TUT_ZOO_1, Configs::IS_RATED}, .runSeconds = 0}));
        ScriptHooks::Register();
        ScriptRunner runner;
        std::string error;
        // std::to_string keeps six decimals, enough for 0.3 and 1.0 to come back equal in the
        // check of ReactionSeconds below.
        ASSERT_TRUE(runner.Load("wait-for startable 60\nautopilot on " + std::to_string(seconds) + "\n", error)) << error;
        while (runner.Step()) game.engine.Frame();
        ASSERT_FALSE(runner.Failed()) << runner.Error();
        ASSERT_TRUE(engine::UiControls::Tap("BtnStart"));
        EXPECT_DOUBLE_EQ(PlayerAutopilot::ReactionSeconds, seconds);
        PlayerController* racer = PlayerInput::Instance()->Controller();
        ASSERT_NE(racer, nullptr);
        PlayerHelper* helper = racer->GetComponent<PlayerHelper>();
        ASSERT_NE(helper, nullptr);
        ASSERT_TRUE(game.engine.RunUntil([] { return RaceRunning(); }, 5));

        int pick = helper->TargetIndex(), shown = racer->CurrentModelIndex(), switches = 0;
        double pickSince = engine::Time::GameTime();
        // Starts huge so that a race without a switch also fails the upper bound below.
        double quickest = 1e9;
        while (RaceRunning() && racer->IsEnable() && engine::Time::GameTime() < 120) {
            game.engine.Frame();
            const double now = engine::Time::GameTime();
            // Compare the shown model before refreshing the pick: if both change in one frame, the
            // switch is timed from the old pick, not as 0 s.
            if (racer->CurrentModelIndex() != shown) {
                shown = racer->CurrentModelIndex();
                ++switches;
                quickest = std::min(quickest, now - pickSince);
            }
            if (helper->TargetIndex() != pick) pick = helper->TargetIndex(), pickSince = now;
        }
        PlayerAutopilot::Enabled = false;
        PlayerAutopilot::ReactionSeconds = AutopilotReaction::DEFAULT_SECONDS;
        EXPECT_GE(switches, 3) << "level 2 asks for land, water and the wall's animal";
        EXPECT_GE(quickest, seconds - 1e-6);
        // Bounds only the fastest switch: for 0.3 it must fall between 0.3 and 0.8 s, while slower
        // ones are allowed.
        EXPECT_LT(quickest, seconds + 0.5) << "a switch comes soon after the reaction";
    }
}
