// The map rules as a table: the rows are what docs/content.md and `check-content --rules` show,
// and each rule no other fault table reaches reports its field on a real map with one fault.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "../e2e/RunCommand.h"
#include "boot/ContentCheck.h"
#include "content/LevelFile.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"

using nlohmann::json;

namespace {

// Breaks real level maps one at a time and checks that LevelSpec::Check names the field at fault.
// Map parses a new copy of a level on each call, the copy is edited as JSON, and it then goes
// through LevelSpec::Read and Check, whose problems Joined turns into text to search. Because the
// edits touch only that copy, no fault carries over to the next row. Apart from this, the table of
// rules is compared with the docs page and with the output of the command.
json Map(int number) {
    char name[32];
    // The number is padded to two digits, so level 5 opens /levels/Level05.json.
    std::snprintf(name, sizeof name, "/levels/Level%02d.json", number);
    std::ifstream in(engine::Resources::Root() + name);
    return json::parse(in);
}

// The problems as the content check prints them after the file: "<field>: <message>" lines.
std::string Joined(const std::vector<FieldProblem>& problems) {
    // No problems gives an empty string, which is what an unedited map is compared with.
    std::string out;
    for (const FieldProblem& p : problems) out += p.field + ": " + p.message + "\n";
    return out;
}

}  // namespace

TEST(LevelRules, TheDocsAndTheCommandShowTheTableTheCheckRuns) {
    const std::vector<RuleText> rules = ContentCheck::Rules();
    std::set<std::string> ids;
    for (const RuleText& r : rules) {
        // insert reports false in second when the id is already in the set, so a repeated id fails
        // here by name.
        EXPECT_TRUE(ids.insert(r.id).second) << "rule id listed twice: " << r.id;
        EXPECT_FALSE(r.field.empty() || r.statement.empty()) << r.id;
    }
    const std::string table = ContentCheck::RulesTable();
    // The page is found two directories above the fixtures. If it cannot be opened, docs stays
    // empty and the search for the table fails.
    std::ifstream in(std::string(WILDLANE_FIXTURES) + "/../../docs/content.md");
    std::stringstream docs;
    docs << in.rdbuf();
    // The table must appear in the page character for character, so a changed rule text also needs
    // the page updated.
    EXPECT_NE(docs.str().find(table), std::string::npos) << "docs/content.md must carry the rules table as the check runs it:\n" << table;
    // Starting from -1 means that the 0 expected below must have been set by RunCommand.
    int status = -1;
    EXPECT_EQ(RunCommand(std::string(WILDLANE_BINARY) + " check-content --rules", status), table);
    EXPECT_EQ(status, 0);
}

TEST(LevelRules, EachRuleReportsItsFieldOnAMapWithOneFault) {
    struct Row {
        // Picks the file and is also passed to Check, because some rules depend on the level
        // number, such as the single low wall of level 1.
        int level;
        // Edits the parsed map in place. A std::function is needed because one row captures the
        // crate, which a plain function pointer could not hold.
        std::function<void(json&)> change;
        const char* expected;   // part of a "<field>: <problem>" line
    };
    // Level 1: 0-1 LAND, 2-3 WATER, 4-5 LAND, 6 the wall, 7-8 LAND, 9-10 WATER, 11-12 LAND, the
    // finish at z = 109.4 over 12 (105.4..117.4). Level 5: obstacles[0] on segment 5 (LAND,
    // z 37.4..51.4, surface y 1.5342), 4 is WATER at the same height. Level 9: 12 is a slope.
    const json crate = {{"position", {0, 1.6, 107}}, {"size", {1.2, 0.8, 0.8}}, {"_listSuitableAnimal", {"MONKEY"}}};
    // The field reported can differ from the one edited: with the finish at z = 113 the track,
    // ending at 117.4, leaves 4.4 of the 6 needed, and segments[12] is named. The run-out row
    // needs two edits for its fault: a finish at 100 needs track to 106, which reaches into
    // segment 12 from 105.4 on, and that segment is then lowered. The crate's bottom is 1.6 - 0.8
    // / 2 = 1.2, level with the surface, so it stands properly and is refused for being 2.4 from
    // the finish, less than 3.
    const Row rows[] = {
        {5, [](json& d) { d["segments"][1]["position"][0] = 1.5; }, "segments[1].position: the segment does not hold the lanes"},
        {1, [](json& d) { d["segments"][6]["rotation"] = {-80, 0, 0}; }, "segments[6].rotation: a CLIMB face stands upright"},
        {1, [](json& d) { d["segments"][6]["size"][2] = 5; }, "segments[6].size: CLIMB height 5 is outside 1..4"},
        {9, [](json& d) { d["segments"][12]["rotation"][0] = -40; }, "segments[12].rotation: a slope rises 5..35 degrees"},
        {1, [](json& d) { d["segments"][1]["rotation"] = {0, 5, 0}; }, "segments[1].rotation: a LAND segment lies flat"},
        {1, [](json& d) { d["segments"][1]["_length"] = 12; }, "segments[1]._length: 12 does not match the authored length 13"},
        {1, [](json& d) { d["segments"][2]["position"][0] = 0.5; }, "segments[2].position: is shifted sideways by 0.500 from segments[1]"},
        {1, [](json& d) { d["segments"][5]["_speedModifyer"] = "CLIFF"; }, "segments[6]._speedModifyer: a CLIMB must stand on a flat segment, not after CLIFF"},
        {1, [](json& d) { d["segments"][6]["position"][1] = 0.9; }, "segments[6].position: the CLIMB's foot is 0.300 off the surface"},
        {1, [](json& d) { d["segments"][7]["_speedModifyer"] = "SLOPE"; }, "segments[7]._speedModifyer: the top of a CLIMB must lead onto a flat segment, not SLOPE"},
        {1, [](json& d) { d["segments"][7]["position"][1] = -5.6; }, "segments[7].position: surface is -0.200 off the top of the CLIMB"},
        {9, [](json& d) { d["segments"][13]["position"][1] = d["segments"][13]["position"][1].get<double>() - 0.5; },
         "segments[13].position: a slope must meet its neighbours flush; the step here is -0.500"},
        {1, [](json& d) { d["segments"][1]["position"][1] = -11.0; }, "segments[1].position: drop of 5.000 is deeper than 4"},
        {1, [](json& d) { d["segments"][0]["_speedModifyer"] = "SLOPE"; }, "segments[0]: the track must begin with a flat segment"},
        {1, [](json& d) { d["segments"][0]["position"][2] = 3.5; }, "segments[0].position: the start (z = 0) must lie on it"},
        {1, [](json& d) { d["_finishLine"]["_speedModifyer"] = "CLIMB"; }, "_finishLine._speedModifyer: expected one of LAND, WATER, SNOW, SAND, WOOD, found CLIMB"},
        {1, [](json& d) { d["_finishLine"]["position"][2] = 400; }, "_finishLine.position: map length (finish z) 400.000 is outside 100..350"},
        {1, [](json& d) { d["_finishLine"]["size"][0] = 3; }, "_finishLine.size: the finish volume must be at least 4 wide"},
        {1, [](json& d) { d["_finishLine"]["position"][1] = 3.7; }, "_finishLine.position: the finish volume must stand on the track (surface y = 1.200)"},
        {1, [](json& d) { d["_finishLine"]["position"][2] = 113; }, "segments[12]: the track ends 4.400 past the finish; racers need 6"},
        {1, [](json& d) { d["_finishLine"]["position"][2] = 100, d["segments"][12]["position"][1] = -5.9; },
         "segments[12]: the run-out after the finish must stay flat and level"},
        {5, [](json& d) { d["obstacles"][0]["size"][2] = 0.2; }, "obstacles[0].size: every extent must be at least 0.3"},
        {5, [](json& d) { d["obstacles"][0]["size"][0] = 1.5; }, "obstacles[0].size: width 1.5 reaches into the next lane"},
        {5, [](json& d) { d["obstacles"][0]["position"][0] = -1.0; }, "obstacles[0].position: x = -1.000 is not on a lane"},
        {5, [](json& d) { d["obstacles"][0]["position"][2] = 37.4; }, "obstacles[0].position: does not stand within one flat segment"},
        {5, [](json& d) { d["obstacles"][0]["position"][2] = 31; }, "obstacles[0].position: stands in water"},
        {5, [](json& d) { d["obstacles"][0]["position"][1] = 2.5; }, "obstacles[0].position: must stand on the surface (y = 1.534), its bottom is at 2.100"},
        {1, [&](json& d) { d["obstacles"].push_back(crate); }, "obstacles[0].position: stands within 3 of the finish or past it"},
        {5, [](json& d) { d["_listAnimal"] = {"HORSE", "ELEPHANT", "CHEETAH"}; }, "segments: has climbing walls but none of the level's animals climbs or flies"},
        {2, [](json& d) { d["_listAnimal"] = {"HORSE", "MONKEY", "FISH"}; }, "_listAnimal: the first levels offer MONKEY, HORSE, FISH"},
        {1, [](json& d) { d["segments"][1]["_speedModifyer"] = "SNOW"; }, "segments: level 1 runs over land, water and one low wall only"},
        {1, [](json& d) { d["segments"][6]["size"][2] = 2; }, "segments: level 1 has exactly one low wall (at most 1.5 high)"},
    };
    for (const Row& r : rows) {
        json doc = Map(r.level);
        // The unedited map must give no problems at all; otherwise the expected line could come
        // from the file and not from the change.
        EXPECT_EQ(Joined(LevelSpec::Check(LevelSpec::Read(engine::JsonReader(doc)), r.level)), "") << "Level " << r.level << " as committed";
        r.change(doc);
        // The edited JSON has to be read again, since the spec checked above was made before the
        // change.
        const std::string got = Joined(LevelSpec::Check(LevelSpec::Read(engine::JsonReader(doc)), r.level));
        // The expected text may stand anywhere in the output, so further problems caused by the
        // same edit do not fail the row.
        EXPECT_NE(got.find(r.expected), std::string::npos) << "Level " << r.level << ": " << r.expected << "\n got:\n" << got;
    }
}

// The table above asks only that a line is present, so it would not notice a second, misleading
// one. Here one text must appear and another must not.
TEST(LevelRules, OneLowWallAfterAKindLevelOneLacksIsStillItsWall) {
    // The terrain rule speaks for the snow; the wall rule must not also say the wall is missing.
    json doc = Map(1);
    // Only segment 1 changes from LAND to SNOW; the wall, segment 6, stays as it is in the file.
    doc["segments"][1]["_speedModifyer"] = "SNOW";
    const std::string got = Joined(LevelSpec::Check(LevelSpec::Read(engine::JsonReader(doc)), 1));
    EXPECT_NE(got.find("level 1 runs over land, water and one low wall only"), std::string::npos) << got;
    EXPECT_EQ(got.find("exactly one low wall"), std::string::npos) << got;
}
