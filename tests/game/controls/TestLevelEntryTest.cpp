// The developer's level jump on the start panel: absent for players; with the developer
// controls on, a real text field that the `type` script command types into, and the button
// jumps to the typed level (at least 1), or does nothing for text that is not a number.
#include <gtest/gtest.h>

#include "../GameTestScene.h"
#include "boot/ScriptHooks.h"
#include "core/GameSettings.h"
#include "boot/ScriptRunner.h"
#include "core/UserData.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiControls.h"
#include "ui/UIManager.h"

namespace {
struct DevTools {
    explicit DevTools(bool on) { GameSettings::Current().devTools = on; }
    ~DevTools() { GameSettings::Current().devTools = false; }
};

void BootAndUncover(GameTestScene& game) {
    ASSERT_TRUE(game.BootToMainAndLiftSplash());
    ASSERT_TRUE(game.engine.RunUntil([] { return engine::UiControls::Find("BtnStart") != nullptr; }, 10));
}
}  // namespace

TEST(TestLevelEntry, PlayersDoNotSeeIt) {
    GameTestScene game;
    BootAndUncover(game);
    EXPECT_EQ(engine::UiControls::Find("BtnTestLevel"), nullptr);
    EXPECT_EQ(engine::UiControls::Find("TestLevelInput"), nullptr);
}

TEST(TestLevelEntry, TypedLevelsJumpAndTextThatIsNoNumberDoesNothing) {
    DevTools dev(true);
    GameTestScene game;
    ScriptHooks::Register();
    UserData::SetUniqueKey(Configs::IS_SHOW_TUT_ZOO_1);   // past the zoo tutorial: the start screen opens at load
    BootAndUncover(game);
    struct Row { const char* typed; int level; };
    const Row rows[] = {{"3", 3}, {"0", 1}, {"-5", 1}, {"abc", 1}, {"+2", 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.Load(std::string("wait-for startable\ntype TestLevelInput ") + r.typed + "\n", error)) << error;
        while (runner.Step()) game.engine.Frame();
        ASSERT_FALSE(runner.Failed()) << runner.Error();
        game.engine.Frame();   // the typed text arrives
        auto* field = engine::UiControls::Find("TestLevelInput")->GetComponent<engine::InputField>();
        EXPECT_EQ(field->TextValue(), r.typed);
        const engine::TapResult tap = engine::UiControls::Tap("BtnTestLevel");
        ASSERT_TRUE(tap) << tap.error;
        game.engine.RunFor(0.1);
        EXPECT_EQ(UserData::CurrentLevel(), r.level);
    }

    ScriptRunner runner;
    std::string error;
    EXPECT_FALSE(runner.Load("type TestLevelInput\n", error));
    EXPECT_NE(error.find("expected \"type NAME TEXT\""), std::string::npos) << error;
    ASSERT_TRUE(runner.Load("type BtnTestLevel 3\n", error));
    while (runner.Step()) game.engine.Frame();
    EXPECT_NE(runner.Error().find("\"BtnTestLevel\" is not a text field"), std::string::npos) << runner.Error();
}
