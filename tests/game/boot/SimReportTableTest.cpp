// The sim table lines its columns up on a terminal whatever the racers' names are written in:
// a Chinese character takes two columns, a Latin letter one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "boot/SimReport.h"

TEST(SimReportTable, NamesArePaddedByTheColumnsTheyTakeOnATerminal) {
    struct Row { const char* name; size_t width; };
    const Row rows[] = {{"你", 2}, {"Lea", 3}, {"李小龙", 6}, {"Zoë", 3}, {"ＡＢ", 4}, {"", 0}};
    for (const Row& r : rows) EXPECT_EQ(SimReport::DisplayWidth(r.name), r.width) << r.name;

    SimReport report;
    SimLevelResult level;
    level.level = 1;
    level.map = "01";
    level.seed = 1;
    for (const Row& r : rows) {
        SimRacerResult racer;
        racer.name = r.name;
        racer.place = 1;
        racer.finishTime = 30;
        level.racers.push_back(racer);
    }
    report.levels.push_back(level);
    const std::string text = report.ToText();
    // Every racer line puts its place column at the same terminal column as the header's.
    size_t start = 0;
    size_t headerColumn = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        if (line.find(" | ") == std::string::npos) continue;
        const size_t at = line.rfind(line.starts_with("level") ? "place" : " 1 ") + (line.starts_with("level") ? 5 : 2);
        const size_t column = SimReport::DisplayWidth(line.substr(0, at));
        if (line.starts_with("level")) headerColumn = column;
        else EXPECT_EQ(column, headerColumn) << line;
    }
    EXPECT_GT(headerColumn, 0u);
}

// `wildlane sim` prints each race as it ends and keeps none (a long run's memory stays flat):
// the pieces must join into exactly the report printed at once, which is one JSON document.
TEST(SimReportTable, ThePiecesPrintedAsRacesEndJoinIntoTheWholeReport) {
    const auto race = [](int level, int place) {
        SimLevelResult l;
        l.level = level;
        l.map = level < 10 ? "0" + std::to_string(level) : std::to_string(level);
        l.seed = 7;
        SimRacerResult r;
        r.name = "你";
        r.isPlayer = true;
        r.place = place;
        r.finishTime = 20.456;
        r.stuckTime = 0.5;
        r.stoppedAt = place == 0 ? "(1.00, 2.00, 3.00) as HORSE on LAND" : "";
        l.racers = {r, r};
        return l;
    };
    for (size_t count : {0u, 1u, 3u}) {
        SimReport whole;
        for (size_t i = 0; i < count; ++i) whole.levels.push_back(race(static_cast<int>(i) + 1, i == 1 ? 0 : 1));
        whole.simulatedSeconds = 123.456;
        whole.wallSeconds = 2.5;
        whole.cpuSeconds = 1.25;
        for (bool json : {false, true}) {
            SimReport streamed = whole;
            streamed.levels.clear();
            streamed.races = count;
            std::string pieces = SimReport::Head(json);
            for (size_t i = 0; i < count; ++i) pieces += SimReport::Race(json, whole.levels[i], i == 0);
            pieces += streamed.Tail(json);
            EXPECT_EQ(pieces, json ? whole.ToJson() : whole.ToText()) << count << " races, json " << json;
        }
        // The JSON is the document nlohmann prints for the whole object.
        const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(whole.ToJson());
        EXPECT_EQ(parsed.dump(2), whole.ToJson());
        EXPECT_EQ(parsed["levels"].size(), count);
        if (count > 1) EXPECT_TRUE(parsed["levels"][1]["racers"][0]["place"].is_null());
    }
}
