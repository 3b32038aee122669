// Results of `wildlane sim`: per level and seed the three racers' places, finish times, switches
// and stuck time, printed as a table or as JSON; and the level-list syntax of --levels.
#pragma once
#include <cstddef>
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
    // For a racer that did not finish: where and how it was when time ran out (position, animal,
    // terrain, climbing), so a designer can find the spot in the level file.
    std::string stoppedAt;
};

struct SimLevelResult {
    int level = 0;
    std::string map;            // two-digit map id
    unsigned long long seed = 0;
    std::vector<SimRacerResult> racers;
    bool AllFinished() const;
};

struct SimOptions;

struct SimReport {
    std::vector<SimLevelResult> levels;
    double simulatedSeconds = 0;
    double wallSeconds = 0;       // the whole run, boots included
    double raceWallSeconds = 0;   // the races alone (level loads and racing)
    double loadWallSeconds = 0;   // of which level loads, up to the start button

    static constexpr size_t NAME_COLUMNS = 14;   // terminal columns of the table's racer names

    std::string ToJson() const;
    std::string ToText() const;
    // Terminal columns of a UTF-8 text: two for East Asian wide characters, one for the others.
    static size_t DisplayWidth(const std::string& utf8);

    // "1-60", "3,5,9", "1-5,12" -> the levels in order (duplicates kept once). Empty on an error,
    // with `error` naming the bad part.
    static std::vector<int> ParseLevels(const std::string& text, std::string& error);
};

// Races every level of `levels` for each seed of the options (one engine per seed, booted to the
// main scene) and collects the results; `error` is set and the report empty when the main scene
// does not come up. Defined with the command (SimCommand.cpp).
SimReport RunSimRaces(const SimOptions& options, const std::vector<int>& levels, std::string& error);
