// `wildlane sim --jobs N` spreads the races over worker processes and prints exactly what one
// process prints, apart from the timing figures.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "RunCommand.h"

namespace {
// The output without its timing: JSON lines of wall-clock and CPU seconds, the text's summary lines.
std::string WithoutTiming(const std::string& out) {
    std::istringstream in(out);
    std::string kept, line;
    while (std::getline(in, line))
        if (line.find("_seconds\"") == std::string::npos && line.find(" races, ") == std::string::npos &&
            line.find("peak memory") == std::string::npos)
            kept += line + "\n";
    return kept;
}
}  // namespace

TEST(SimJobs, SeveralWorkersPrintWhatOneProcessPrints) {
    const std::string sim = std::string("SDL_AUDIODRIVER=dummy ") + WILDLANE_BINARY + " sim --levels 1-3 --seeds 2";
    for (const char* format : {" --json", ""}) {
        int status = 0;
        const std::string one = RunCommand(sim + format + " --jobs 1 2>/dev/null", status);
        ASSERT_EQ(status, 0) << one;
        const std::string two = RunCommand(sim + format + " --jobs 2 2>/dev/null", status);
        ASSERT_EQ(status, 0) << two;
        EXPECT_NE(WithoutTiming(one).find("place"), std::string::npos) << "the races' rows are kept: " << one;
        EXPECT_EQ(WithoutTiming(one), WithoutTiming(two)) << format;
        if (!*format) {
            EXPECT_NE(two.find("in 2 workers"), std::string::npos) << two;
        }
    }
}

// A race's result depends on its seed and level only, not on the races the process ran before it:
// that is what lets the workers split the races. Each pair was apart once: a particle burst left
// from the race before drew from the gameplay's random stream, and the physics solved contacts in
// the order earlier levels' objects had left them in.
TEST(SimJobs, ARaceGivesTheSameResultAloneAsAfterOtherRaces) {
    struct Row {
        const char* alone;
        const char* after;
        const char* rows;   // the level's table rows start so
    };
    const Row rows[] = {{"--levels 2 --seed 1", "--levels 1,2 --seed 1", "    2  02    1 |"},
                        {"--levels 4 --seed 2", "--levels 3,4 --seed 2", "    4  04    2 |"}};
    auto levelRows = [](const std::string& out, const std::string& prefix) {
        std::istringstream in(out);
        std::string kept, line;
        while (std::getline(in, line))
            if (line.rfind(prefix, 0) == 0) kept += line + "\n";
        return kept;
    };
    const std::string sim = std::string("SDL_AUDIODRIVER=dummy ") + WILDLANE_BINARY + " sim --jobs 1 ";
    for (const Row& row : rows) {
        int status = 0;
        const std::string alone = levelRows(RunCommand(sim + row.alone + " 2>/dev/null", status), row.rows);
        ASSERT_EQ(status, 0);
        const std::string after = levelRows(RunCommand(sim + row.after + " 2>/dev/null", status), row.rows);
        ASSERT_EQ(status, 0);
        EXPECT_NE(alone, "");
        EXPECT_EQ(alone, after) << row.after;
    }
}
