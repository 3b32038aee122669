// The string tables at run time: the one formatter, a key missing from a table, the language a
// first launch picks from the system's locales, and a language switch from the settings popup
// refreshing the labels on screen (and those of screens not shown yet) at once.
#include <gtest/gtest.h>

#include <stdexcept>

#include "../GameTestScene.h"
#include "core/Configs.h"
#include "core/LocalizedText.h"
#include "core/Strings.h"
#include "core/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiControls.h"
#include "race/RaceManager.h"
#include "ui/UIManager.h"

namespace {

// A missing control or label comes back as a text naming it, so a failed comparison says what was
// absent and no null pointer is followed.
std::string LabelOf(const std::string& control) {
    engine::GameObject* go = engine::UiControls::Find(control);
    if (!go) return "<no " + control + ">";
    engine::Transform* label = go->transform()->Find("Label");
    engine::Text* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no label on " + control + ">";
}

}  // namespace

// Doubled braces stand for one literal brace, so "{{0}} {0}" with x gives "{0} x": the first group
// is only unescaped and the second is replaced. Anything that is not a numbered argument with a
// value stays as it is.
TEST(TextFormatTest, ReplacesNumberedArgumentsAndLeavesEverythingElseAsWritten) {
    struct Row { const char* pattern; std::vector<std::string> args; const char* shown; };
    const Row rows[] = {
        {"等级 {0}", {"7"}, "等级 7"},
        {"{1} / {0}", {"a", "b"}, "b / a"},
        {"{0}{0}", {"x"}, "xx"},
        {"{{0}} {0}", {"x"}, "{0} x"},
        {"{1}", {"x"}, "{1}"},        // no such value: kept, not a crash
        {"{", {}, "{"},
        {"50% }", {}, "50% }"},
        {"{name}", {"x"}, "{name}"},
        {"", {"x"}, ""},
    };
    for (const Row& r : rows) EXPECT_EQ(TextFormat::Format(r.pattern, r.args), r.shown) << r.pattern;
}

// Positions count characters from 1, not bytes: in "等级 {" the brace is character 4, although it is
// the eighth byte in UTF-8. "{10}" is refused, so an argument's number has a single digit.
TEST(TextFormatTest, ArgumentsAreReadAndAStrayBraceIsNamedByItsCharacter) {
    std::string error;
    EXPECT_EQ(TextFormat::Arguments("{1}级{0} {{x}}", &error), (std::set<int>{0, 1}));
    EXPECT_EQ(error, "");
    struct Row { const char* pattern; const char* error; };
    const Row rows[] = {{"等级 {", "\"{\" at character 4 opens no argument"},
                        {"a}b", "stray \"}\" at character 2"},
                        {"{x}", "\"{\" at character 1 opens no argument"},
                        {"{10}", "\"{\" at character 1 opens no argument"}};
    for (const Row& r : rows) {
        TextFormat::Arguments(r.pattern, &error);
        // rfind from position 0 tests for a prefix, which leaves the rest of the message free. The
        // same string serves every row, so each call has to replace the error before it.
        EXPECT_EQ(error.rfind(r.error, 0), 0u) << r.pattern << ": " << error;
    }
}

// The steps share one store and one current language, so their order matters: the missing key is
// looked up while English is chosen, and the store is closed last.
TEST(StringsTest, TextsComeFromTheSavedLanguagesTableAndAMissingKeyShowsItself) {
    engine::PlayerPrefs::OpenInMemory();
    EXPECT_EQ(Strings::Language(), "zh");
    EXPECT_EQ(Strings::Format(TextKeys::RACE_LEVEL, 12), "等级 12");
    // A Key argument is itself looked up in the current table, so the animal's name changes
    // language together with the sentence around it.
    EXPECT_EQ(Strings::Format(TextKeys::END_UNLOCKED, TextArg::Key("animal.cheetah")), "猎豹已解锁!");
    Strings::SetLanguage("en");
    EXPECT_EQ(engine::PlayerPrefs::GetString(Strings::PREF_LANGUAGE), "en");
    EXPECT_EQ(Strings::Format(TextKeys::RACE_LEVEL, 12), "Level 12");
    EXPECT_EQ(Strings::Format(TextKeys::END_UNLOCKED, TextArg::Key("animal.cheetah")), "Cheetah unlocked!");

    // Capturing starts only now, so the count below holds nothing but the lines of the two lookups
    // that follow.
    engine::Log::StartCapture();
    EXPECT_EQ(Strings::Get("hud.no_such_text"), "hud.no_such_text");
    EXPECT_EQ(Strings::Get("hud.no_such_text"), "hud.no_such_text");
    const auto logged = engine::Log::StopCapture();
    ASSERT_EQ(logged.size(), 1u) << "logged once, not at every redraw";
    EXPECT_NE(logged[0].find("strings/en.json"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("hud.no_such_text"), std::string::npos) << logged[0];

    EXPECT_THROW(Strings::SetLanguage("fr"), std::invalid_argument);
    // Written straight to the store, because SetLanguage refuses a code it does not know.
    engine::PlayerPrefs::SetString(Strings::PREF_LANGUAGE, "klingon");   // a damaged store
    EXPECT_EQ(Strings::Language(), "zh");
    engine::PlayerPrefs::Close();
    EXPECT_EQ(Strings::Get(TextKeys::HUD_START), "开始") << "no store open: the default language";
    // "en" is a known language, so what is refused here is the missing store and not the code.
    EXPECT_THROW(Strings::SetLanguage("en"), std::logic_error) << "a choice that cannot be kept is not taken silently";
}

// The list is read in order. "C" names no language and is passed over, so "C", "zh_CN" gives zh;
// "fr_FR" does name one and settles on en, even with "zh_CN" behind it. A list that names none
// gives zh.
TEST(StringsTest, TheFirstLocaleThatNamesALanguageDecides) {
    struct Row { std::vector<std::string> locales; const char* language; };
    const Row rows[] = {
        {{"zh_CN"}, "zh"}, {{"zh_TW"}, "zh"}, {{"zh-Hans"}, "zh"}, {{"en_US"}, "en"}, {{"EN-gb"}, "en"},
        {{"fr_FR", "zh_CN"}, "en"}, {{"de"}, "en"}, {{"ja_JP"}, "en"}, {{"C", "zh_CN"}, "zh"},
        {{}, "zh"}, {{"C"}, "zh"}, {{"POSIX"}, "zh"}, {{""}, "zh"},
    };
    for (const Row& r : rows) {
        std::string shown;
        // Each locale is quoted so that a failure tells an empty list from a list holding one
        // empty text.
        for (const auto& l : r.locales) shown += "\"" + l + "\" ";
        EXPECT_EQ(Strings::LanguageForLocales(r.locales), r.language) << shown;
    }
}

TEST(StringsTest, ALaunchTakesTheFlagThenTheSavedChoiceThenOnAFirstLaunchTheLocale) {
    struct Row {
        const char* flag;
        bool useLocale;
        bool existingPlayer;   // progress saved from before languages could be chosen
        const char* saved;     // the saved choice before the launch, or nullptr
        const char* used;
        const char* savedAfter;   // nullptr: nothing saved
    };
    // The second row shows that the flag both wins over the saved choice and replaces it: en is
    // saved, zh is used and zh is saved afterwards. The last two rows use zh without saving it, so
    // a later launch can still choose.
    const Row rows[] = {
        {"en", false, false, nullptr, "en", "en"},
        {"zh", true, false, "en", "zh", "zh"},
        {"", true, false, "en", "en", "en"},
        {"", true, false, nullptr, "en", "en"},      // first launch in a window: the locale (en_US)
        {"", false, false, nullptr, "zh", nullptr},  // headless: never the machine's locale
        {"", true, true, nullptr, "zh", nullptr},    // an existing player keeps the texts they know
    };
    for (const Row& r : rows) {
        // Each row starts from an empty store and puts its saved state in before the launch, as
        // ChooseAtLaunch decides by what it finds there.
        engine::PlayerPrefs::OpenInMemory();
        if (r.saved) engine::PlayerPrefs::SetString(Strings::PREF_LANGUAGE, r.saved);
        // Saved progress without a saved language is what marks an existing player.
        if (r.existingPlayer) engine::PlayerPrefs::SetInt(Configs::CURRENT_LEVEL, 9);
        EXPECT_EQ(Strings::ChooseAtLaunch(r.flag, r.useLocale, {"en_US"}), r.used) << r.flag << " " << r.useLocale;
        EXPECT_EQ(Strings::Language(), r.used);
        if (r.savedAfter) EXPECT_EQ(engine::PlayerPrefs::GetString(Strings::PREF_LANGUAGE), r.savedAfter);
        else EXPECT_FALSE(engine::PlayerPrefs::HasKey(Strings::PREF_LANGUAGE));
    }
    // The catch is there for the message, which must quote the refused value.
    try {
        Strings::ChooseAtLaunch("fr", true, {});
        ADD_FAILURE() << "an unknown --lang is refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"fr\""), std::string::npos) << e.what();
    }
    // The store is shared by the whole process, so it is closed before another test runs.
    engine::PlayerPrefs::Close();
}

TEST(StringsTest, TheLanguageButtonSwitchesEveryTextOnScreenAtOnce) {
    GameTestScene game;
    ASSERT_TRUE(game.BootToMain());
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    // The label is reached through the race's settings, which may not be there yet when the main
    // scene is up. Waiting for both keeps the Get below from returning null.
    ASSERT_TRUE(game.engine.RunUntil([] { return RaceManager::Instance() && RaceManager::Instance()->GetSettings()._textLevel; }, 10));
    engine::Text* level = RaceManager::Instance()->GetSettings()._textLevel.Get();
    // The label exists before its text is filled in, so the Chinese text is awaited first;
    // otherwise the later change would prove nothing.
    ASSERT_TRUE(game.engine.RunUntil([&] { return level->text == "等级 1"; }, 10)) << level->text;
    ui->ShowRateView();   // shown, then closed: a cached popup that is not on screen
    game.engine.RunFor(0.6);
    ASSERT_TRUE(engine::UiControls::Tap("BtnClose"));
    game.engine.RunFor(0.6);
    ui->ShowSettingView();
    game.engine.RunFor(1.0);
    EXPECT_EQ(LabelOf("BtnLanguage"), "中文");

    ASSERT_TRUE(engine::UiControls::Tap("BtnLanguage"));
    game.engine.Frame();
    game.engine.Frame();   // down, then up: the click, and the labels change with it
    EXPECT_EQ(engine::PlayerPrefs::GetString(Strings::PREF_LANGUAGE), "en");
    EXPECT_EQ(LabelOf("BtnLanguage"), "English");
    EXPECT_EQ(level->text, "Level 1");
    EXPECT_EQ(LabelOf("BtnStart"), "Start");
    // The title is found through the button's parent, which ties it to the settings popup and not
    // to another popup with a "Title".
    engine::Transform* title = engine::UiControls::Find("BtnLanguage")->transform()->Parent()->Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject()->GetComponent<engine::Text>()->text, "Settings");
    // The search passes true to include inactive objects, as the closed popup's label would not be
    // found otherwise.
    const engine::Text* question = nullptr;
    for (engine::Text* t : game.engine.FindObjectsOfType<engine::Text>(true))
        if (t->gameObject()->Name() == "Question") question = t;
    ASSERT_NE(question, nullptr);
    // Confirms that the popup is really hidden, so the English text below was set while it was off
    // screen.
    EXPECT_FALSE(question->gameObject()->activeInHierarchy());
    EXPECT_EQ(question->text, "Enjoying the game?") << "the closed rating popup is in English too";

    // The second tap returns to Chinese, which shows that the labels follow a switch in both
    // directions and not just the first one.
    ASSERT_TRUE(engine::UiControls::Tap("BtnLanguage"));   // and back
    game.engine.Frame();
    game.engine.Frame();
    EXPECT_EQ(level->text, "等级 1");
    EXPECT_EQ(LabelOf("BtnStart"), "开始");
}
