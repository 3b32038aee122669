// The content check on the committed assets (clean) and on copies with one seeded fault each:
// every fault is reported as one line naming the file, the field and the problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "boot/ContentCheck.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Plants faults in a temporary copy of the asset tree and looks for them in what ContentCheck
// reports. The ContentFault fixture makes the copy in SetUp, Edit rewrites one JSON file in it,
// and a ContentCheck built on that folder is then run. Run() gives the problems as text lines, and
// ToJson(), called after it, gives the same problems split into parts. Joined puts the lines into
// one string, so a test can search them together and print them when it fails.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

struct ContentFault : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's copy.
        dir = fs::temp_directory_path() / ("wildlane_content_" + std::to_string(::getpid()));
        // Clears what an earlier call or an aborted run left behind; fs::copy without an overwrite
        // option fails on files that already exist. This is also what lets a test call SetUp again
        // for a fresh copy.
        fs::remove_all(dir);
        fs::copy(engine::Resources::Root(), dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Reads, changes and rewrites one file of the copy. A file that is missing or not JSON makes
    // json::parse throw, which fails the test. The output stream is a temporary, so it is flushed
    // and closed before Edit returns and the check can read the file straight away.
    void Edit(const std::string& file, const std::function<void(json&)>& change) {
        std::ifstream in(dir / file);
        json d = json::parse(in);
        change(d);
        std::ofstream(dir / file) << d.dump(1);
    }
};

}  // namespace

// The baseline for the tests below: most of them only look for the expected problem among those
// reported, so noise from the unedited assets would go unnoticed there.
TEST(ContentCheckTest, TheCommittedContentIsClean) {
    const auto problems = ContentCheck(engine::Resources::Root()).Run();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(ContentFault, EachSeededFaultIsReportedWithFileAndField) {
    struct Row {
        const char* file;
        std::function<void(json&)> change;
        const char* expected;   // the tail of the problem line after the root folder
    };
    // The indices point into the committed files, so inserting or reordering segments, animals,
    // enclosures or config entries there means updating the rows here. The expected text is
    // searched for as a substring and may stop early, as in "(a hole".
    const Row rows[] = {
        {"levels/Level05.json", [](json& d) { d["segments"][2]["_speedModifyer"] = "LAVA"; },
         "levels/Level05.json: segments[2]._speedModifyer: unknown kind \"LAVA\""},
        {"levels/Level01.json", [](json& d) { d["_listAnimal"][0] = "EAGLE"; },
         "levels/Level01.json: _listAnimal[0]: EAGLE is only unlocked from level 13"},
        {"levels/Level01.json", [](json& d) { d["segments"][6].erase("_teleportMark"); },
         "levels/Level01.json: segments[6]._teleportMark: missing (a CLIMB segment needs its top mark)"},
        {"levels/Level01.json", [](json& d) { d["segments"][8]["position"][1] = -5.0; },
         "levels/Level01.json: segments[8].position: steps up 0.400"},
        {"levels/Level01.json", [](json& d) { d["segments"][3]["position"][2] = 36.0; },
         "levels/Level01.json: segments[3].position: starts at z = 30.000 but segments[2] ends at z = 29.000 (a hole"},
        {"levels/Level14.json", [](json& d) { d["_listAnimal"] = json::array({"EAGLE", d["_listAnimal"][0], d["_listAnimal"][2]}); },
         "levels/Level14.json: _listAnimal[0]: the eagle must not come first"},
        {"levels/Level15.json", [](json& d) { d["_listAnimal"][2] = "ELEPHANT"; },
         "levels/Level15.json: _listAnimal: the eagle and the elephant are not offered together"},
        {"levels/Level02.json", [](json& d) {
             // The comma keeps both changes under the if; with a semicolon, erase would strip
             // _audio from every segment. Level 2 is left with no WATER at all, which breaks a
             // rule that compares it with level 1, so the fault shows only when two files are read
             // together.
             for (json& s : d["segments"])
                 if (s["_speedModifyer"] == "WATER") s["_speedModifyer"] = "LAND", s.erase("_audio");
         },
         "levels/Level02.json: segments: level 2 must run over longer water than level 1"},
        {"botdata/JPN.json", [](json& d) { d["_flag"]["emblems"][0]["shape"] = "heart"; },
         "botdata/JPN.json: _flag.emblems[0].shape: \"heart\""},
        {"botdata/ITA.json", [](json& d) { d["_listBot"][3]["Name"] = d["_listBot"][0]["Name"]; },
         "botdata/ITA.json: _listBot[3].Name:"},
        {"models/Fish.json", [](json& d) { d["_speedWater"] = 4.5; }, "models/Fish.json: speed on WATER: 4.5 leads"},
        {"unlocks.json", [](json& d) { d["_unlockInfo"][2]["EndLevel"] = 13, d["_unlockInfo"][3]["StartLevel"] = 14; },
         "unlocks.json: _unlockInfo[2].EndLevel: EAGLE unlocks after level 12, found 13"},
        {"remoteconfig/RemoteConfigData.json", [](json& d) { d["data"].erase(9); },
         "remoteconfig/RemoteConfigData.json: data: the game reads \"new_pet_config\" but it is not declared"},
        {"remoteconfig/RemoteConfigData.json", [](json& d) { d["data"][0].erase("Max"); },
         "remoteconfig/RemoteConfigData.json: data[0]: a NUMBER needs a range"},
        {"remoteconfig/RemoteConfigData.json", [](json& d) { d["data"][10]["DefaultValue"] = "-5"; },
         "remoteconfig/RemoteConfigData.json: data[10].DefaultValue: \"-5\" is outside [Min, Max]"},
        {"racer.json", [](json& d) { d["racers"][2]["_reactionTimeRange"] = json::array({2, 1}); },
         "racer.json: racers[2]._reactionTimeRange: expected [min, max] seconds with min <= max, got [2,1]"},
        {"zoo.json", [](json& d) { d["enclosures"][1]["_unlockedLevel"] = 2; },
         "zoo.json: enclosures[1]._unlockedLevel: HORSE is first offered at level 1, found 2"},
        {"zoo.json", [](json& d) { d["enclosures"][9]["AnimalType"] = "HORSE"; },
         "zoo.json: enclosures[9].AnimalType: HORSE has a second enclosure"},
        {"zoo.json", [](json& d) { d["enclosures"].erase(9); }, "zoo.json: enclosures: SQUIRREL has no enclosure"},
        {"zoo.json", [](json& d) { d["enclosures"][0]["_investedThreshold"] = json::array({600, 300}); },
         "zoo.json: enclosures[0]._investedThreshold[1]: 300 does not rise above 600"},
        {"zoo.json", [](json& d) { d["enclosures"][0]["_investedThreshold"][0] = 0; },
         "zoo.json: enclosures[0]._investedThreshold[0]: expected a positive number of coins up to 1000000, got 0"},
        {"zoo.json", [](json& d) { d["enclosures"][3]["AnimalType"] = "DRAGON"; },
         "zoo.json: enclosures[3].AnimalType: unknown animal \"DRAGON\""},
    };
    for (const Row& r : rows) {
        // gtest has already called SetUp once, but each row needs its own fresh copy, or the
        // faults of earlier rows would pile up and could hide or alter the expected one.
        SetUp();
        Edit(r.file, r.change);
        const auto problems = ContentCheck(dir.string()).Run();
        // One fault may break several rules, so other lines beside the expected one are accepted.
        EXPECT_NE(Joined(problems).find(r.expected), std::string::npos) << r.expected << "\n got:\n" << Joined(problems);
    }
}

TEST_F(ContentFault, AFeatureNoLevelHasIsReportedOverAllLevels) {
    // All sixty files are edited because a single level that still had a sound would satisfy the
    // rule. Erasing a key that a segment lacks does nothing.
    for (int n = 1; n <= 60; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "levels/Level%02d.json", n);
        Edit(name, [](json& d) {
            for (json& s : d["segments"]) s.erase("_audio");
        });
    }
    const std::string out = Joined(ContentCheck(dir.string()).Run());
    EXPECT_NE(out.find("levels: (all levels): no level has any sound"), std::string::npos) << out;
}

TEST_F(ContentFault, TheJsonVerdictNamesAssetFieldAndProblem) {
    ContentCheck clean(dir.string());
    clean.Run();
    // The folder is pasted into the JSON text unescaped, so this relies on a temporary path
    // without quotes or backslashes.
    EXPECT_EQ(json::parse(clean.ToJson()), json::parse(R"({"ok": true, "problems": [], "root": ")" + dir.string() + R"("})"));
    Edit("levels/Level05.json", [](json& d) { d["segments"][2]["_speedModifyer"] = "LAVA"; });
    ContentCheck check(dir.string());
    const auto lines = check.Run();
    const json verdict = json::parse(check.ToJson());
    EXPECT_EQ(verdict["ok"], false);
    ASSERT_EQ(verdict["problems"].size(), lines.size());
    const json& first = verdict["problems"][0];
    EXPECT_EQ(first["asset"], "levels/Level05.json");
    EXPECT_EQ(first["field"], "segments[2]._speedModifyer");
    // rfind from position 0 can match only at the very start, so this is a prefix test and the
    // message may go on after it.
    EXPECT_EQ(first["problem"].get<std::string>().rfind("unknown kind \"LAVA\"", 0), 0u) << first;
    EXPECT_EQ(first["file"].get<std::string>() + ": " + first["field"].get<std::string>() + ": " + first["problem"].get<std::string>(), lines[0]);
}

// The rule tables (the map rules, the zoo's) and the flag recipe reader hand their problems over as
// field and message, so the verdict's field is the whole field and its problem the whole message,
// ": " in it or not.
TEST_F(ContentFault, AProblemKeepsItsFieldAndMessageApart) {
    struct Row {
        const char* file;
        std::function<void(json&)> change;
        const char* field;
        const char* problem;
    };
    // Here field and message must match in full, not as a substring. The reported field need not
    // be the edited one: turning segment 5 into a CLIFF is reported at its rotation, which is
    // still (0, 0, 0).
    const Row rows[] = {
        {"levels/Level01.json", [](json& d) { d["segments"][5]["_speedModifyer"] = "CLIFF"; }, "segments[5].rotation",
         "a CLIFF face stands upright: expected (-90, 0, 0), found (0, 0, 0)"},
        {"levels/Level01.json", [](json& d) { d["_listAnimal"] = {"EAGLE", "MONKEY", "HORSE"}; }, "_listAnimal[0]",
         "the eagle must not come first (a player who never switches would fly it to the front)"},
        {"zoo.json", [](json& d) { d["enclosures"][0]["_investedThreshold"] = json::array({600, 300}); }, "enclosures[0]._investedThreshold[1]",
         "300 does not rise above 600"},
        {"botdata/JPN.json", [](json& d) { d["_flag"]["emblems"][0]["shape"] = "heart"; }, "_flag.emblems[0].shape",
         "\"heart\" (expected circle, ring, star, cross, crescent, triangle, rect, leaf or polygon)"},
    };
    for (const Row& r : rows) {
        SetUp();
        Edit(r.file, r.change);
        ContentCheck check(dir.string());
        const auto lines = check.Run();
        const json verdict = json::parse(check.ToJson());
        bool found = false;
        // Searches the whole list because the edit may cause further problems. The index serves
        // both lists, so the verdict must keep its problems in the order of the lines.
        for (size_t i = 0; i < verdict["problems"].size(); ++i) {
            const json& p = verdict["problems"][i];
            if (p["field"] != r.field || p["problem"] != r.problem) continue;
            found = true;
            EXPECT_EQ(p["asset"], r.file);
            EXPECT_EQ(lines[i], p["file"].get<std::string>() + ": " + r.field + ": " + r.problem);
        }
        EXPECT_TRUE(found) << r.field << ": " << r.problem << "\n got:\n" << verdict.dump(1);
    }
}

// Four broken files go into one run, so this also shows that a file which cannot be read does not
// stop the check from reporting the others.
TEST_F(ContentFault, AMissingOrUnreadableFileIsAProblemNotACrash) {
    fs::remove(dir / "levels" / "Level60.json");
    std::ofstream(dir / "botdata" / "CAN.json") << "{ not json";
    std::ofstream(dir / "levels" / "Level61.json") << "{}";
    // Nesting this deep could exhaust the stack of a recursive reader, so it has to be refused by
    // depth.
    std::ofstream(dir / "models" / "Horse.json") << "{\"_speedLand\": " << std::string(100000, '[') << std::string(100000, ']') << "}";
    const std::string out = Joined(ContentCheck(dir.string()).Run());
    EXPECT_NE(out.find("levels/Level60.json: (file): missing"), std::string::npos) << out;
    EXPECT_NE(out.find("botdata/CAN.json: (file): cannot read JSON"), std::string::npos) << out;
    EXPECT_NE(out.find("levels/Level61.json: (file): not a level map"), std::string::npos) << out;
    // The object is level 1 and the first '[' stands at column 16, so columns 16 to 78 hold levels
    // 2 to 64 and the bracket at column 79 is the first one too deep.
    EXPECT_NE(out.find("models/Horse.json: (file): cannot read JSON: nested deeper than 64 levels at line 1, column 79"), std::string::npos) << out;
}
