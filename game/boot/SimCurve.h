// `wildlane sim --curve`: the difficulty of each level as a designer reads it. For every level,
// races at a few fixed reactions of the autopilot give the win rates and mean times, and a
// bisection over the reaction finds the break-even reaction: the reaction at which the player
// wins half the races (over the seeds). A high break-even is an easy level (a slow player still
// wins), a low one a hard level.
#pragma once
#include <string>
#include <vector>

struct SimOptions;

struct SimCurveLevel {
    int level = 0;
    // Seconds; `belowRange` when even the quickest reaction searched loses half the races, and
    // `aboveRange` when the slowest searched still wins half (the value is then that end).
    double breakEven = 0;
    bool belowRange = false, aboveRange = false;
    std::vector<double> winRates;   // per SimCurve::REACTIONS, 0..1
    double autopilotTime = 0;       // mean finish time at the default reaction (0.3 s); 0 if it never finished
    double rivalTime = 0;           // mean finish time of the faster rival in those races
    double stuckAtZero = 0;         // mean time the player stood stuck when switching at once
};

namespace SimCurve {
inline constexpr double REACTIONS[] = {0.0, 0.3, 1.0, 1.5, 2.0};
inline constexpr double SEARCH_LOW = 0.3, SEARCH_HIGH = 4.0;
inline constexpr int SEARCH_ROUNDS = 7;   // (4.0 - 0.3) / 2^7: to 0.03 s

// Measures `levels` with options.seeds seeds per reaction; empty with `error` set on a failure.
std::vector<SimCurveLevel> Measure(const SimOptions& options, const std::vector<int>& levels, std::string& error, bool* interrupted);
std::string ToText(const std::vector<SimCurveLevel>& curve);
std::string ToJson(const std::vector<SimCurveLevel>& curve);
}  // namespace SimCurve
