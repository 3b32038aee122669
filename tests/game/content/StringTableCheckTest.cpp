// check-content over broken string tables: each fault seeded in a copy of the assets is reported
// as lines naming the file, the key and the problem, and the rest of the content stays clean.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "boot/ContentCheck.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// Gives each test a private copy of the whole asset tree to damage, so the committed files are
// never written. The process id in the folder name keeps test processes that run at the same time
// out of each other's copy.
struct StringTableFault : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("wildlane_strings_" + std::to_string(::getpid()));
        // Has to come before the copy: fs::copy without an overwrite option throws when a target
        // file already exists, as it would after an aborted run or on the repeated SetUp calls
        // below. Removing a folder that does not exist is no error.
        fs::remove_all(dir);
        fs::copy(engine::Resources::Root(), dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Uses ordered_json so that the keys keep their file order when written back; plain json would
    // sort them.
    void Edit(const std::string& file, const std::function<void(ordered_json&)>& change) {
        std::ifstream in(dir / file);
        ordered_json d = ordered_json::parse(in);
        change(d);
        // The output stream is a temporary, so it is flushed and closed at the end of this
        // statement and the checker then reads a complete file.
        std::ofstream(dir / file) << d.dump(1);
    }
};

}  // namespace

TEST_F(StringTableFault, EachFaultIsReportedByFileAndKey) {
    struct Row {
        const char* file;
        std::function<void(ordered_json&)> change;
        std::vector<const char*> expected;   // every problem line, each after the root folder
    };
    // One fault can give two lines. Erasing pet.owl from the Chinese table breaks both the match
    // between the tables and the reference in pets.json. "+{1}% speed" asks for a second value
    // when the game passes one, and also differs from the other table's {0}. Positions count from
    // 1: in "Like it? }" the brace is character 10.
    const Row rows[] = {
        {"strings/en.json", [](ordered_json& d) { d.erase("hud.start"); }, {"strings/en.json: hud.start: missing (the game shows this text)"}},
        {"strings/zh.json", [](ordered_json& d) { d.erase("pet.owl"); },
         {"strings/en.json: pet.owl: not in strings/zh.json (every table holds the same keys)",
          "pets.json: _data[2].Name: text key \"pet.owl\" is not in strings/zh.json"}},
        {"strings/en.json", [](ordered_json& d) { d["hud.extra"] = "Extra"; }, {"strings/en.json: hud.extra: not in strings/zh.json"}},
        {"strings/en.json", [](ordered_json& d) { d["race.level"] = "Level"; },
         {"strings/en.json: race.level: uses arguments none where strings/zh.json uses {0}"}},
        {"strings/en.json", [](ordered_json& d) { d["zoo.stats"] = "+{1}% speed"; },
         {"strings/en.json: zoo.stats: uses {1}, but the game passes 1 value(s) ({0})",
          "strings/en.json: zoo.stats: uses arguments {1} where strings/zh.json uses {0}"}},
        {"strings/en.json", [](ordered_json& d) { d["loading"] = ""; }, {"strings/en.json: loading: expected a text, got \"\""}},
        {"strings/en.json", [](ordered_json& d) { d["loading"] = "   "; }, {"strings/en.json: loading: expected a text, got \"   \""}},
        {"strings/en.json", [](ordered_json& d) { d["rate.question"] = "Like it? }"; },
         {"strings/en.json: rate.question: stray \"}\" at character 10 (write }} for a brace) in \"Like it? }\""}},
        {"strings/en.json", [](ordered_json& d) { d["Hud.Start"] = "Start"; }, {"strings/en.json: Hud.Start: not a text key: \"Hud.Start\""}},
        {"strings/en.json", [](ordered_json& d) { d["end.title"] = "Race Over \U0001F3C1"; },
         {"strings/en.json: end.title: the game font has no glyph for \U0001F3C1 (U+1F3C1)"}},
        {"zoo.json", [](ordered_json& d) { d["enclosures"][1]["Name"] = "animal.pony"; },
         {"zoo.json: enclosures[1].Name: text key \"animal.pony\" is not in strings/en.json",
          "zoo.json: enclosures[1].Name: text key \"animal.pony\" is not in strings/zh.json"}},
    };
    for (const Row& r : rows) {
        // The framework calls SetUp once per test, not per row, so this restores a clean copy;
        // without it the faults would pile up and the counts below would be wrong.
        SetUp();
        Edit(r.file, r.change);
        const auto problems = ContentCheck(dir.string()).Run();
        std::string said;
        for (const auto& p : problems) said += p + "\n";
        // The equal count rules out extra problems, and the search below then finds each expected
        // line. Both are needed, since neither alone shows that the report is exactly this.
        EXPECT_EQ(problems.size(), r.expected.size()) << r.file << "\n" << said;
        for (const char* e : r.expected) {
            const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(e) != std::string::npos; });
            EXPECT_TRUE(found) << e << "\n" << said;
        }
    }
}

TEST_F(StringTableFault, AMissingTableIsAProblemAndTheOtherStillChecksTheData) {
    fs::remove(dir / "strings/en.json");
    const auto problems = ContentCheck(dir.string()).Run();
    // An ASSERT, because the next line indexes the list. Exactly one problem means that the
    // missing table does not also produce a line for each key it lacks.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("strings/en.json: (file): missing"), std::string::npos) << problems[0];
}
