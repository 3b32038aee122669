// Results of `wildlane sim`: per level and seed the three racers' places, finish times, switches
// and stuck time, printed as a table or as JSON; and the level-list syntax of --levels.
#pragma once
#include <string>
#include <vector>

struct SimRacerResult {
    int index = 0;              // 0 the human (autopilot), 1 and 2 the rivals
    std::string name;
    bool isPlayer = false;
    int place = 0;              // 1..3 in crossing order; 0 = did not finish in time
    double finishTime = 0;      // s of race time at the crossing; valid when place > 0
    int switches = 0;           // animal switches carried out
    double stuckTime = 0;       // s spent running with less than 0.5 units/s of forward progress
};

struct SimLevelResult {
    int level = 0;
    std::string map;            // two-digit map id
    unsigned long long seed = 0;
    std::vector<SimRacerResult> racers;
    bool AllFinished() const;
};

struct SimReport {
    std::vector<SimLevelResult> levels;
    double simulatedSeconds = 0;
    double wallSeconds = 0;

    std::string ToJson() const;
    std::string ToText() const;

    // "1-60", "3,5,9", "1-5,12" -> the levels in order (duplicates kept once). Empty on an error,
    // with `error` naming the bad part.
    static std::vector<int> ParseLevels(const std::string& text, std::string& error);
};
