// The sim table lines its columns up on a terminal whatever the racers' names are written in:
// a Chinese character takes two columns, a Latin letter one.
#include <gtest/gtest.h>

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
