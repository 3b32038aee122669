// Each content reader's main refusals, on a real asset with one fault, and the shared field
// rules underneath them (ranges, texts, colours, unknown keys, values quoted short).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "content/LevelFile.h"
#include "content/ModelFile.h"
#include "core/ReadRules.h"
#include "core/GameSettings.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "pets/PetDataSO.h"
#include "race/BotDataSO.h"
#include "racer/RacerConfig.h"
#include "services/QM_RemoteConfig.h"
#include "ui/UnlockInfo.h"
#include "zoo/ZooData.h"

using nlohmann::json;

namespace {

// Hands faulty JSON to the content readers and compares the start of each refusal with the
// expected field and message. Asset parses a new copy of a file under the resource root, and
// Refusal runs one reader on a document and turns its AssetError into text. The field rules are
// tried on small documents written in place, while the content readers get real files, first
// untouched and then with a fault put in. Settings are read from text and report their faults as a
// std::runtime_error, so their test catches that itself instead of using Refusal.
json Asset(const std::string& file) {
    std::ifstream in(engine::Resources::Root() + "/" + file);
    return json::parse(in);
}

// "<field>: <message>" of the reader's refusal, or "" when it accepts.
std::string Refusal(const std::function<void(const engine::JsonReader&)>& read, const json& doc) {
    // Only AssetError counts as a refusal. An exception of another kind passes through and fails
    // the test, so a reader cannot satisfy a row by failing in some other way.
    try {
        read(engine::JsonReader(doc));
    } catch (const engine::AssetError& e) {
        return e.Field() + ": " + e.Message();
    }
    // This cannot be confused with a refusal, whose text contains at least the colon and space.
    return "";
}

}  // namespace

TEST(ReadRules, FieldRulesRefuseWithTheFieldAndAShortQuote) {
    struct Row {
        // Kept as parsed JSON and not as text, so that a row can hold a string that is not valid
        // UTF-8, which the parser would reject before the rule saw it.
        json doc;
        std::function<void(const engine::JsonReader&)> read;
        const char* expected;
    };
    // Lengths count characters, not bytes: the six Chinese characters take 18 bytes in UTF-8, yet
    // the message says 6 against a limit of 5. The byte C3 opens a two-byte character and an
    // opening bracket cannot complete it, so that text is invalid. The colours fail in different
    // ways, one with five digits, the other with the right length but letters that are not
    // hexadecimal. In the last row _comment is let through although it is not in the list, and
    // kind is the key refused.
    const Row rows[] = {
        {{{"v", 1e308}}, [](const auto& r) { ReadRules::Number(r, "v", 0, 10); }, "v: expected a number within 0..10, got 1e+308"},
        {{{"v", "3"}}, [](const auto& r) { ReadRules::Number(r, "v", 0, 10); }, "v: expected a number within 0..10, got \"3\""},
        {json::object(), [](const auto& r) { ReadRules::Number(r, "v", 0, 10); }, "v: missing (expected a number within 0..10)"},
        {{{"v", 2.5}}, [](const auto& r) { ReadRules::Int(r, "v", 1, 60); }, "v: expected a whole number within 1..60, got 2.5"},
        {{{"v", {1, 2}}}, [](const auto& r) { ReadRules::Vec3(r, "v", 0, 10); }, "v: expected [x, y, z], got [1,2]"},
        {{{"v", "#12345"}}, [](const auto& r) { ReadRules::Colour(r["v"]); }, "v: expected \"#RRGGBB\", got \"#12345\""},
        {{{"v", "#GG0000"}}, [](const auto& r) { ReadRules::Colour(r["v"]); }, "v: expected \"#RRGGBB\", got \"#GG0000\""},
        {{{"v", "a\nb"}}, [](const auto& r) { ReadRules::Text(r, "v", 10); }, "v: contains a control character (U+000A)"},
        {{{"v", "\xC3("}}, [](const auto& r) { ReadRules::Text(r, "v", 10); }, "v: not valid UTF-8"},
        {{{"v", "猴子猴子猴子"}}, [](const auto& r) { ReadRules::Text(r, "v", 5); }, "v: longer than 5 characters (6)"},
        {{{"v", "  "}}, [](const auto& r) { ReadRules::DisplayName(r, "v"); }, "v: expected a name, got \"  \""},
        {{{"a", 1}, {"kind", 2}, {"_comment", "a note"}}, [](const auto& r) { ReadRules::KnownKeys(r, {"a"}); },
         "kind: unknown field (expected a)"},
    };
    for (const Row& r : rows) {
        const std::string got = Refusal(r.read, r.doc);
        // rfind with position 0 can match only at the very start, so this asks whether got begins
        // with the expected text. Whatever the message adds after it is left open.
        EXPECT_EQ(got.rfind(r.expected, 0), 0u) << r.expected << "\n got: " << got;
    }
    // At most 80 characters of a long value, never cut inside a character.
    const std::string quoted = ReadRules::Quote(std::string(5000, 'x'));
    // 80 characters and the 16 of the closing note with the byte count make 96, within the 100
    // allowed.
    EXPECT_LE(quoted.size(), 100u);
    EXPECT_NE(quoted.find("... (5000 bytes)"), std::string::npos) << quoted;
    std::string chinese;
    for (int i = 0; i < 200; ++i) chinese += "猴";
    // Each of these characters takes 3 bytes, so a cut after 80 bytes would split the 27th (26 * 3
    // = 78). Text refuses broken UTF-8, and its limit of 1000 is far above the shortened length,
    // so an empty refusal shows that the quote ends on a whole character.
    EXPECT_EQ(Refusal([](const auto& r) { ReadRules::Text(r, "v", 1000); }, json{{"v", ReadRules::Quote(chinese)}}), "");
}

TEST(ContentReaders, EachReaderRefusesItsMainFaultsOnARealFile) {
    engine::Engine engine;   // the flag art draws sprites
    using R = std::function<void(const engine::JsonReader&)>;
    // The name is passed in beside the document because the reader checks _type against it:
    // Elephant calls for ELEPHANT. The rows need only the refusal, so what these readers return is
    // dropped.
    const R model = [](const auto& r) { (void)ModelFile::Read(r, "Elephant"); };
    // Reads without Check, so its rows cover faults in single fields and lists that are found
    // before the map rules run.
    const R level = [](const auto& r) { (void)LevelSpec::Read(r); };
    // Check returns a list instead of throwing, so its first problem is thrown as an AssetError
    // for Refusal to catch. A row using this reader therefore needs its expected problem to be
    // first in the list.
    const R map = [](const auto& r) {
        const auto problems = LevelSpec::Check(LevelSpec::Read(r), 5);
        if (!problems.empty()) throw engine::AssetError(problems[0].field, problems[0].message);
    };
    const R bots = [](const auto& r) { (void)BotDataSO::FromJson("MEX", r); };
    const R unlocks = [](const auto& r) { (void)UnlockTable::FromJson(r); };
    const R remote = [](const auto& r) { (void)QuillmoorSDK::QM_RemoteConfig::FromJson(r); };
    const R racer = [](const auto& r) { (void)RacerConfig::FromJson(r); };
    const R pets = [](const auto& r) { (void)PetDataSO::FromJson(r); };
    const R zoo = [](const auto& r) { (void)ZooData::FromJson(r); };
    struct Row {
        const char* file;
        // Points at one of the readers above, which live until the test ends, so the rows can
        // share them without copying.
        const R* read;
        std::function<void(json&)> change;
        const char* expected;   // the start of "<field>: <message>"
    };
    // Some rows rely on what the files hold. Removing the first bot three times leaves 11, one
    // below the least allowed, so MEX.json has to hold 14. The added curve key is reported as
    // keys[2], so the file has two keys, and the last of them must not lie before 0.5 or the times
    // would still rise. The same _listAnimal can be read and still be refused by a map rule: two
    // distinct animals pass Read, and Check then asks for three.
    const Row rows[] = {
        {"models/Elephant.json", &model, [](json& d) { d["_type"] = "HORSE"; }, "_type: expected \"ELEPHANT\" in Elephant.json, got \"HORSE\""},
        {"models/Elephant.json", &model, [](json& d) { d["_mass"] = 50; }, "_mass: expected a number within 0.5..5, got 50"},
        {"models/Elephant.json", &model, [](json& d) { d["_colliderHeight"] = 0.5; }, "_colliderHeight: expected a number within 0.9..3"},
        {"models/Elephant.json", &model, [](json& d) { d["_speedAir"][2] = 1; }, "_speedAir[2]: expected a number within -20..-0.01, got 1"},
        {"models/Elephant.json", &model, [](json& d) { d["_triggerObstacle"] = false; }, "_triggerObstacle: only the elephant breaks obstacles"},
        {"models/Elephant.json", &model, [](json& d) { d["template"]["variant"] = "ModelEagle"; }, "template.variant: expected \"ModelBase\""},
        {"models/Elephant.json", &model, [](json& d) { d["_audioData"]["Land"] = "moo"; }, "_audioData.Land: no synthesised clip is called \"moo\""},
        {"levels/Level05.json", &level, [](json& d) { d["format"] = 2; }, "format: expected format 1, got 2"},
        {"levels/Level05.json", &level, [](json& d) { d["_listAnimal"][1] = "MONKEY"; }, "_listAnimal[1]: MONKEY is listed twice"},
        {"levels/Level05.json", &level, [](json& d) { d["segments"][1]["_speedModifyer"] = "LAVA"; }, "segments[1]._speedModifyer: unknown kind \"LAVA\""},
        {"levels/Level05.json", &level, [](json& d) { d["segments"][0]["_teleportMark"] = {0, 0, 0}; }, "segments[0]._teleportMark: only a CLIMB wall"},
        {"levels/Level05.json", &level, [](json& d) { d["segments"][0]["_audio"] = "coin"; }, "segments[0]._audio: unknown ambient sound \"coin\""},
        {"levels/Level05.json", &level, [](json& d) { d["_rivalReactionRanges"].erase(1); }, "_rivalReactionRanges: expected one [min, max] per rival (2), got 1"},
        {"levels/Level05.json", &level, [](json& d) { d["_rivalReactionRanges"][1] = {1.0}; }, "_rivalReactionRanges[1]: expected [min, max] in seconds"},
        {"levels/Level05.json", &level, [](json& d) { d["_rivalReactionRanges"][0][0] = 0.01; }, "_rivalReactionRanges[0][0]: expected a number within 0.05..10, got 0.01"},
        {"levels/Level05.json", &level, [](json& d) { d["_rivalReactionRanges"][1] = {1.5, 1.0}; }, "_rivalReactionRanges[1][1]: the longest reaction is below the shortest"},
        {"levels/Level05.json", &map, [](json& d) { d["_listAnimal"] = {"MONKEY", "HORSE"}; }, "_listAnimal: a race offers 3 distinct animals, found 2"},
        {"levels/Level05.json", &map, [](json& d) { d["map"] = "06"; }, "map: expected \"05\""},
        {"levels/Level05.json", &map, [](json& d) { d["segments"][1]["size"][2] = 20; }, "segments[1].size: length 20 is outside 4..14"},
        {"levels/Level05.json", &map, [](json& d) { d.erase("_finishLine"); }, "_finishLine: missing"},
        {"botdata/MEX.json", &bots, [](json& d) { d["_listBot"].erase(0); d["_listBot"].erase(0); d["_listBot"].erase(0); }, "_listBot: has 11 names, expected 12..64"},
        {"botdata/MEX.json", &bots, [](json& d) { d["_listBot"][0]["Name"] = std::string(30, 'a'); }, "_listBot[0].Name: longer than 24 characters"},
        {"botdata/MEX.json", &bots, [](json& d) { d["_listBot"][0]["Age"] = 30; }, "_listBot[0].Age: unknown field (expected Name, Nation)"},
        {"unlocks.json", &unlocks, [](json& d) { d["_unlockInfo"][0]["StartLevel"] = 2; }, "_unlockInfo[0].StartLevel: 2 does not follow on"},
        {"unlocks.json", &unlocks, [](json& d) { d["_unlockInfo"][0]["Outline"] = "AnimalOutline/Horse"; }, "_unlockInfo[0].Outline: expected \"AnimalOutline/Elephant\""},
        {"unlocks.json", &unlocks, [](json& d) { d["_unlockInfo"][6]["EndLevel"] = 61; }, "_unlockInfo[6].EndLevel: expected a whole number within 34..60, got 61"},
        {"remoteconfig/RemoteConfigData.json", &remote, [](json& d) { d["data"][0]["Type"] = 0; }, "data[0].Type: expected one of NUMBER, BOOLEAN, STRING"},
        {"remoteconfig/RemoteConfigData.json", &remote, [](json& d) { d["data"][1]["Min"] = 0; }, "data[1]: Min and Max are for NUMBER values only"},
        {"remoteconfig/RemoteConfigData.json", &remote, [](json& d) { d["data"][2]["VariableName"] = "ads_interval"; }, "data[2].VariableName: \"ads_interval\" is declared twice"},
        {"remoteconfig/RemoteConfigData.json", &remote, [](json& d) { d["data"][0]["DefaultValue"] = "1e9"; }, "data[0].DefaultValue: \"1e9\" is not a decimal integer"},
        {"racer.json", &racer, [](json& d) { d["racers"].erase(2); }, "racers: expected three racers"},
        {"racer.json", &racer, [](json& d) { d["racers"][0]["_isPlayer"] = false; }, "racers[0]._isPlayer: racer 0 is the player"},
        {"racer.json", &racer, [](json& d) { d["racers"][2]["_startPos"][0] = 3; }, "racers: start positions must use the lanes"},
        {"racer.json", &racer, [](json& d) { d["DECELERATION_CURVE"]["keys"].push_back({{"time", 0.5}, {"value", 1}, {"inTangent", 0}, {"outTangent", 0}}); },
         "DECELERATION_CURVE.keys[2].time: key times must rise"},
        {"pets.json", &pets, [](json& d) { d["_data"][1]["preview"] = "PetPreview/Fox"; }, "_data[1].preview: expected \"PetPreview/Butterfly\""},
        {"pets.json", &pets, [](json& d) { d["_data"][2]["model"] = "Firefly"; }, "_data[2].model: \"Firefly\" is already the look"},
        {"zoo.json", &zoo, [](json& d) { d["enclosures"][0]["_investedThreshold"] = {100, 200, 300}; }, "enclosures[0]._investedThreshold: more than 2 levels"},
        {"zoo.json", &zoo, [](json& d) { d["enclosures"][0]["_unlockedLevel"] = 61; }, "enclosures[0]._unlockedLevel: expected a race level within 1..60, got 61"},
    };
    for (const Row& r : rows) {
        // Parsed again for each row, since the change below edits the document in place.
        json doc = Asset(r.file);
        // The file must be accepted before it is edited, which ties the refusal below to the
        // change.
        EXPECT_EQ(Refusal(*r.read, doc), "") << r.file << " as committed";
        r.change(doc);
        const std::string got = Refusal(*r.read, doc);
        // A reader throws at the first fault it meets, so the edited field must be refused before
        // anything else that the change upsets.
        EXPECT_EQ(got.rfind(r.expected, 0), 0u) << r.file << ": " << r.expected << "\n got: " << got;
    }
}

TEST(ContentReaders, SettingsRefuseUnknownKeysAndOutOfRangeValuesQuotingThemShort) {
    struct Row {
        const char* text;
        const char* expected;
    };
    // The rows keep only pointers into longKey and longPath, so both strings must be declared
    // before the table and stay unchanged while it is used.
    const std::string longKey = "{\"" + std::string(3000, 'k') + "\": 1}";
    // 5000 bytes is over the limit of 4096 for a path. The message states the limit without
    // repeating the path.
    const std::string longPath = "{\"fontPath\": \"" + std::string(5000, 'p') + "\"}";
    const Row rows[] = {
        {R"({"kind": "x"})", "settings.json: unknown setting \"kind\""},
        {R"({"adsLatencySeconds": 1e12})", "settings.json: adsLatencySeconds: expected seconds within 0..60, got 1000000000000.0"},
        {R"({"adsLatencySeconds": -1})", "settings.json: adsLatencySeconds: expected seconds within 0..60, got -1"},
        {R"({"consentDebug": "yes"})", "settings.json: consentDebug: expected true or false, got \"yes\""},
        {R"({"analyticsUploadFormat": "csv"})", "settings.json: analyticsUploadFormat: expected \"batch\" or \"jsonEachRow\", got \"csv\""},
        {longKey.c_str(), "settings.json: unknown setting \"kkkk"},
        {longPath.c_str(), "settings.json: fontPath: expected a path or URL of at most 4096 bytes"},
    };
    for (const Row& r : rows) {
        // New settings for each row, so nothing read from an earlier text is left in them.
        GameSettings s;
        std::string got;
        try {
            // If the text is accepted, nothing is thrown, got stays empty and the comparison of
            // its start fails.
            GameSettings::ReadJson(r.text, "settings.json", s);
        } catch (const std::runtime_error& e) {
            got = e.what();
        }
        EXPECT_EQ(got.rfind(r.expected, 0), 0u) << r.expected << "\n got: " << got.substr(0, 300);
        // The input can run to thousands of bytes, so staying under 200 shows that the message
        // does not carry it whole. The failure output is cut to 300 for the same reason.
        EXPECT_LT(got.size(), 200u) << got.substr(0, 300);
    }
}
