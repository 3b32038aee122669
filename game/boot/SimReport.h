// Results of `wildlane sim`: per level and seed the three racers' places, finish times, switches
// and stuck time, printed as a table or as JSON; and the level-list syntax of --levels.
#pragma once
#include <cstddef>
#include <functional>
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
    // The human only: s while running during which the line from the race camera to the centre
    // of the racer's collider crossed solid track (RaceView::IsHidden).
    double hiddenTime = 0;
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

    // Every field at full precision, for a worker process to hand its result to the parent;
    // FromWire gives false with `error` naming the field when the text is not such a result.
    std::string ToWire() const;
    static bool FromWire(const std::string& text, SimLevelResult& out, std::string& error);
};

struct SimOptions;

struct SimReport {
    // The races' results in order, unless they were handed to a sink as they came (RunSimRaces):
    // then only their count and whether all racers finished are kept.
    std::vector<SimLevelResult> levels;
    size_t races = 0;
    bool allFinished = true;
    double simulatedSeconds = 0;
    double wallSeconds = 0;       // the whole run, boots included
    double raceWallSeconds = 0;   // the races alone (level loads and racing)
    double loadWallSeconds = 0;   // of which level loads, up to the start button (summed over the workers)
    // The races' own wall time summed over the processes that ran them: raceWallSeconds with one
    // process, more than it with several.
    double workerWallSeconds = 0;
    double cpuSeconds = 0;        // CPU time (user + system) of the races, summed over the processes
    int jobs = 1;                 // processes the races ran in
    long peakRssKb = 0;           // with several: the largest peak resident memory of one worker

    static constexpr size_t NAME_COLUMNS = 14;   // terminal columns of the table's racer names

    // The whole report at once: Head, then Race for each of `levels`, then Tail.
    std::string ToJson() const;
    std::string ToText() const;
    // The same text in pieces, for printing the races as they come, so that a long run keeps no
    // results in memory: Head(json) first, Race(json, race, first) for each race in order, then
    // Tail(json) with the totals (of `races` races).
    static std::string Head(bool json);
    static std::string Race(bool json, const SimLevelResult& race, bool first);
    std::string Tail(bool json) const;
    // Terminal columns of a UTF-8 text: two for East Asian wide characters, one for the others.
    static size_t DisplayWidth(const std::string& utf8);

    // "1-60", "3,5,9", "1-5,12" -> the levels in order (duplicates kept once), each a level the
    // game can save (1..SavedRanges::MAX_LEVEL), at most MAX_LEVELS of them. Empty on an error,
    // with `error` naming the bad part.
    static constexpr long long MAX_LEVELS = 10000;
    static std::vector<int> ParseLevels(const std::string& text, std::string& error);
};

// One race to run: the level, the seed of its random state, and the autopilot's reaction (s).
struct SimRace {
    int level = 1;
    unsigned long long seed = 1;
    double reaction = 0.3;
};

// Where a run's results go as they become known, in order, instead of into the report.
using SimResultSink = std::function<void(const SimLevelResult&)>;

// Runs the races in the given order and collects their results in that order: in this process
// with options.jobs 1 (one engine per run of races with the same seed), else over that many
// forked workers. With options.dataDir the player's zoo levels and spirit animal are carried into
// every race (SimPlayerData.h). Errors and `sink` as for RunSimRaces.
SimReport RunSimRaceList(const SimOptions& options, const std::vector<SimRace>& races, std::string& error, bool* interrupted = nullptr,
                         const SimResultSink& sink = {});

// Races every level of `levels` for each seed of the options and collects the results in that
// order (seed by seed, level by level). With options.jobs 1 in this process, one engine per seed
// booted to the main scene; with more, one engine is booted and the races are spread over that
// many forked workers (SimWorkers.h). `error` is set and the report empty when the main scene
// does not come up or a worker fails (naming the level and seed it was racing); `interrupted`
// (may be null) is set when Ctrl-C or SIGTERM stopped the workers. Defined with the command
// (SimCommand.cpp).
// With `sink`, each result is handed to it in that order as soon as it is known (with one
// process: as the race ends) instead of being kept in the report's levels.
SimReport RunSimRaces(const SimOptions& options, const std::vector<int>& levels, std::string& error, bool* interrupted = nullptr,
                      const SimResultSink& sink = {});
