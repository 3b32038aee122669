// The game's loaders and `wildlane check-content` read every format through one reader, so they
// can never disagree: each mutated copy of a real asset is either refused by both, naming the
// same field, or accepted by both.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "core/ReadRules.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "pets/PetDataSO.h"
#include "race/BotDataSO.h"
#include "boot/ContentCheck.h"
#include "racer/RacerConfig.h"
#include "scenes/LevelBuilder.h"
#include "scenes/ModelTemplates.h"
#include "services/QM_RemoteConfig.h"
#include "ui/UnlockInfo.h"
#include "zoo/ZooData.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// What one of the two readers made of a file. GameLoads and CheckSays both return it, so the tests
// can put the same questions to each side.
struct Verdict {
    bool refused = false;
    std::string lines;   // what was said, one line each
};

// The game's own loading of `file` (relative to the assets root): the asset it serves loaded
// through engine::Resources exactly as the game asks for it.
Verdict GameLoads(const std::string& file) {
    engine::Engine engine;
    engine::Log::SetConsoleLevel(engine::LogLevel::Silent);
    // Capture has to begin before the load and end after it, since the loader's messages are the
    // only place where the game names the faulty field. The console is silenced because most rows
    // provoke errors on purpose.
    engine::Log::StartCapture();
    // The game asks for assets by name without folder or extension: levels/Level05.json becomes
    // Level05 and is requested as Prefabs/Levels/Level05.
    const std::string stem = fs::path(file).stem().string();
    bool loaded = false;
    // Folders with many files are matched by prefix, single files by their exact name. Apart from
    // the zoo, which is fetched through its own Load(), each branch registers its loader before it
    // asks for the asset. A new format needs a branch here before it can have a row in the table.
    if (file.starts_with("levels/")) {
        LevelBuilder::Register();
        loaded = engine::Resources::Instantiate("Prefabs/Levels/" + stem) != nullptr;
    } else if (file.starts_with("models/")) {
        ModelTemplates::Register();
        loaded = engine::Resources::Instantiate("Prefabs/Models/" + stem) != nullptr;
    } else if (file.starts_with("botdata/")) {
        BotDataSO::RegisterLoader();
        loaded = engine::Resources::Load<BotDataSO>(BotDataSO::PATH_PREFIX + stem) != nullptr;
    } else if (file == UnlockTable::FILE) {
        UnlockTable::RegisterLoader();
        loaded = engine::Resources::Load<UnlockTable>(UnlockTable::PATH) != nullptr;
    } else if (file == QuillmoorSDK::QM_RemoteConfig::FILE) {
        QuillmoorSDK::QM_RemoteConfig::RegisterLoader();
        loaded = engine::Resources::Load<QuillmoorSDK::QM_RemoteConfig>(QuillmoorSDK::QM_RemoteConfig::PATH) != nullptr;
    } else if (file == RacerConfig::FILE) {
        RacerConfig::RegisterLoader();
        loaded = engine::Resources::Load<RacerConfig>(RacerConfig::PATH) != nullptr;
    } else if (file == ZooData::FILE) {
        loaded = ZooData::Load() != nullptr;
    } else if (file == PetDataSO::FILE) {
        PetDataSO::RegisterLoader();
        loaded = engine::Resources::Load<PetDataSO>(PetDataSO::PATH) != nullptr;
    } else {
        // Without this failure, a file with no branch would leave loaded false and look like a
        // refusal, which is just what a row with a fault expects.
        ADD_FAILURE() << "no loader for " << file;
    }
    // Refusal is judged by the null result alone, not by whether anything was logged, so a warning
    // on a file that loads does not count as one.
    Verdict v{!loaded, ""};
    for (const std::string& line : engine::Log::StopCapture()) v.lines += line + "\n";
    return v;
}

// Like a private assets folder for each test, but the game side reads through the global
// engine::Resources, so its root and whatever it has loaded must be put back as well.
struct ReadersAgree : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("wildlane_readers_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        engine::Resources::Clear();   // the committed assets, not the last copy
        fs::copy(engine::Resources::Root(), dir, fs::copy_options::recursive);
    }
    // Resources may still point at the copy, so it is cleared before the folder goes. Otherwise a
    // later test in this process would look for its assets in a deleted folder.
    void TearDown() override {
        engine::Resources::Clear();
        fs::remove_all(dir);
    }
    // The file must already exist and parse, as the change works on the real asset. The whole
    // document is written back, so anything the change leaves alone keeps its value.
    void Edit(const std::string& file, const std::function<void(json&)>& change) {
        std::ifstream in(dir / file);
        json d = json::parse(in);
        change(d);
        std::ofstream(dir / file) << d.dump(1);
    }
    // check-content's lines about `file`.
    Verdict CheckSays(const std::string& file) {
        Verdict v;
        // The check covers the whole folder, so its lines are filtered down to one file. The slash
        // before the name and the colon after it make the match exact, and problems in other files
        // do not count against this one.
        for (const std::string& p : ContentCheck(dir.string()).Run())
            if (p.find("/" + file + ": ") != std::string::npos) v.refused = true, v.lines += p + "\n";
        return v;
    }
};

}  // namespace

TEST_F(ReadersAgree, EveryMutationGetsTheSameVerdictFromTheGameAndTheCheck) {
    struct Row {
        const char* file;
        std::function<void(json&)> change;
        const char* field;   // where both must say the fault is; nullptr: both accept the file
    };
    // Far longer than a report line may be. This row and the 5000-digit colour show that a refusal
    // shortens the value it quotes.
    const std::string longPath = "AnimalPreview/" + std::string(5000, 'x');
    // The rows mix faults of shape, such as a missing or unknown key, with faults of value. 1e308
    // is a valid JSON number and finite as a double, yet too large for a float. The Level01 row
    // breaks a rule between neighbouring segments, so the game has to apply the map rules too, not
    // just read the fields.
    const Row rows[] = {
        {"models/Horse.json", [](json& d) { d["template"]["look"]["accent"] = true; }, "template.look.accent"},
        {"models/Horse.json", [](json& d) { d["_modelSize"][0] = 1e308; }, "_modelSize[0]"},
        {"models/Cheetah.json", [](json& d) { d["_colliderRadius"] = 0; }, "_colliderRadius"},
        {"models/Wolf.json", [](json& d) { d["_modelSize"][1] = -1; }, "_modelSize[1]"},
        {"models/Wolf.json", [](json& d) { d["template"]["look"]["features"].push_back("laser_eyes"); }, "template.look.features[2]"},
        {"models/Camel.json", [](json& d) { d["template"]["look"]["body"] = "#12345"; }, "template.look.body"},
        {"models/Fish.json", [](json& d) { d.erase("_speedWater"); }, "_speedWater"},
        {"models/Eagle.json", [](json& d) { d["kind"] = "bird"; }, "kind"},
        {"models/Human.json", [](json& d) { d["_audioData"].erase("Climb"); }, "_audioData.Climb"},
        {"levels/Level05.json", [](json& d) { d["_listAnimal"] = {"MONKEY", "HORSE", "ELEPHANT", "FISH", "CHEETAH", "CAMEL"}; }, "_listAnimal"},
        {"levels/Level05.json", [](json& d) { d["segments"][3]["size"][1] = -2; }, "segments[3].size[1]"},
        {"levels/Level07.json", [](json& d) { d["segments"][0]["kind"] = "LAND"; }, "segments[0].kind"},
        {"levels/Level01.json", [](json& d) { d["segments"][8]["position"][1] = -5.0; }, "segments[8].position"},
        {"levels/Level09.json", [](json& d) { d["obstacles"][0]["style"] = "glass"; }, "obstacles[0].style"},
        {"levels/Level12.json", [](json& d) { d["_finishLine"]["position"][2] = 1e308; }, "_finishLine.position[2]"},
        {"unlocks.json", [](json& d) { d["_unlockInfo"][0].erase("Name"); }, "_unlockInfo[0].Name"},
        {"unlocks.json", [&](json& d) { d["_unlockInfo"][1]["Image"] = longPath; }, "_unlockInfo[1].Image"},
        {"unlocks.json", [](json& d) { d["_unlockInfo"][2]["Animal"] = "HORSE"; }, "_unlockInfo[2].Animal"},
        {"botdata/ITA.json", [](json& d) { d["_listBot"][3]["Name"] = d["_listBot"][0]["Name"]; }, "_listBot[3].Name"},
        {"botdata/FRA.json", [](json& d) { d["_listBot"][2]["Nation"] = ""; }, "_listBot[2].Nation"},
        {"botdata/JPN.json", [](json& d) { d["_flag"]["emblems"][0]["glow"] = true; }, "_flag.emblems[0].glow"},
        {"botdata/USA.json", [](json& d) { d["_flag"]["colors"][0] = "#" + std::string(5000, '1'); }, "_flag.colors[0]"},
        {"remoteconfig/RemoteConfigData.json", [](json& d) { d["data"][0].erase("Max"); }, "data[0]"},
        {"remoteconfig/RemoteConfigData.json", [](json& d) { d["data"][1]["DefaultValue"] = "yes"; }, "data[1].DefaultValue"},
        {"racer.json", [](json& d) { d["racers"][1]["_reactionTimeRange"] = {2, 1}; }, "racers[1]._reactionTimeRange"},
        {"racer.json", [](json& d) { d["ACCELERATION_CURVE"]["keys"][1]["value"] = 0.5; }, "ACCELERATION_CURVE.keys"},
        {"zoo.json", [](json& d) { d["enclosures"][0]["kind"] = "cage"; }, "enclosures[0].kind"},
        {"pets.json", [](json& d) { d["_data"][0]["Name"] = ""; }, "_data[0].Name"},
        // Changes within the rules: both still accept the file.
        {"models/Horse.json", [](json& d) { d["template"]["look"]["body"] = "#abcdef"; }, nullptr},
        {"zoo.json", [](json& d) { d["enclosures"][1]["Name"] = "animal.cheetah"; }, nullptr},
        {"levels/Level05.json", [](json& d) { d["segments"][0].erase("_audio"); }, nullptr},
    };
    for (const Row& r : rows) {
        // Starts the row from a fresh copy of the committed assets. SetUp clears Resources before
        // it asks for the root, which still points at the previous row's copy until then.
        SetUp();
        Edit(r.file, r.change);
        // Clear comes before SetRoot because it also returns the root to the committed assets. In
        // the other order the game would load the unchanged file and accept it.
        engine::Resources::Clear();
        engine::Resources::SetRoot(dir.string());
        // Both sides read the same folder, the game through the root set above and the check
        // through the path it is given.
        const Verdict game = GameLoads(r.file), check = CheckSays(r.file);
        const std::string said = std::string(r.file) + "\n game:\n" + game.lines + " check:\n" + check.lines;
        EXPECT_EQ(game.refused, r.field != nullptr) << said;
        EXPECT_EQ(check.refused, r.field != nullptr) << said;
        if (!r.field) continue;
        // A reader may name the field itself or one element in it, so for ACCELERATION_CURVE.keys
        // a line on keys[1] also counts. The leading colon and space make the path match from its
        // start: "kind" is not found in "segments[0].kind".
        const std::string at = std::string(": ") + r.field + ": ", atElement = std::string(": ") + r.field + "[";
        EXPECT_TRUE(game.lines.find(at) != std::string::npos || game.lines.find(atElement) != std::string::npos) << said;
        EXPECT_TRUE(check.lines.find(at) != std::string::npos || check.lines.find(atElement) != std::string::npos) << said;
        for (const Verdict* v : {&game, &check})
            for (size_t start = 0, end; start < v->lines.size(); start = end + 1) {
                // Both verdicts end each line with a newline, so find succeeds for as long as
                // start is inside the text.
                end = v->lines.find('\n', start);
                EXPECT_LT(end - start, 400u) << "a line quotes too much of a value: " << v->lines.substr(start, 200);
            }
    }
}

TEST_F(ReadersAgree, ANameTheGameFontCannotDrawIsRefusedByBothNamingTheCharacter) {
    // An empty answer for this character means that there is nothing to test names against, so the
    // test is skipped instead of failing on a machine without the font.
    if (ReadRules::MissingGlyphs("\xF0\x9F\x90\x8D").empty()) GTEST_SKIP() << "no game font on this machine to check names against";
    // The name starts with letters the font can be expected to have, so the message must pick out
    // the one character that is missing. The escapes are the four UTF-8 bytes of U+1F40D.
    Edit("botdata/JPN.json", [](json& d) { d["_listBot"][0]["Name"] = "Ken \xF0\x9F\x90\x8D"; });
    engine::Resources::SetRoot(dir.string());
    const Verdict game = GameLoads("botdata/JPN.json"), check = CheckSays("botdata/JPN.json");
    for (const Verdict& v : {game, check}) {
        EXPECT_TRUE(v.refused);
        // The same full wording is demanded of both sides, stricter than the table above, which
        // compares only the field. The character appears as itself and as a code point, so the
        // line is still of use on a terminal that cannot draw it.
        EXPECT_NE(v.lines.find("_listBot[0].Name: the game font has no glyph for \xF0\x9F\x90\x8D (U+1F40D)"), std::string::npos) << v.lines;
    }
}
