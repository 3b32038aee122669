/*
 * Measures how hard levels are by racing them at different reaction times, and prints the result
 * as a text table or JSON. Measure first asks for every level at the fixed reactions plus
 * SEARCH_HIGH in one batch, then narrows the break-even reaction with further batches. Each batch
 * goes through RaceAll, which folds the race results into one Tally per question. Results are
 * matched to questions purely by position, so the order in which questions are built and the order
 * in which tallies are read must change together.
 */
#include "boot/SimCurve.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "boot/GameBoot.h"
#include "boot/SimReport.h"

namespace {

// Must equal an entry of REACTIONS exactly, because Measure finds it with ==; without a match
// autopilotTime and rivalTime would stay 0.
constexpr double AUTOPILOT_REACTION = 0.3;

// Sums for one (level, reaction) over its seeds. The finish times have their own counts as
// divisors, since a race may end without a finisher.
struct Tally {
    int races = 0, wins = 0;
    double playerTime = 0, rivalTime = 0, stuck = 0;
    int playerFinished = 0, rivalFinished = 0;

    void Add(const SimLevelResult& result) {
        ++races;
        // 0 stands for no finished rival yet. Rivals finishing at 41.0 and 39.5 add 39.5; a race
        // in which no rival finished adds neither time nor count.
        double bestRival = 0;
        for (const SimRacerResult& r : result.racers) {
            if (r.isPlayer) {
                if (r.place == 1) ++wins;
                if (r.place > 0) playerTime += r.finishTime, ++playerFinished;
                // Added whether or not the player finished, so its mean is taken over all races.
                stuck += r.stuckTime;
            } else if (r.place > 0 && (bestRival == 0 || r.finishTime < bestRival)) {
                bestRival = r.finishTime;
            }
        }
        if (bestRival > 0) rivalTime += bestRival, ++rivalFinished;
    }
    double WinRate() const { return races ? static_cast<double>(wins) / races : 0; }
};

// Races every (level, reaction) of `asks` over the options' seeds; the tallies in the same order.
std::vector<Tally> RaceAll(const SimOptions& options, const std::vector<std::pair<int, double>>& asks, std::string& error, bool* interrupted) {
    std::vector<SimRace> races;
    // Seeds are the outer loop, so the asks repeat in the same order once per seed. Two asks A, B
    // and three seeds give A B A B A B, and result 3 belongs to ask 3 % 2 = 1, which is B.
    // Swapping the loops would break the modulo below.
    for (int k = 0; k < options.seeds; ++k)
        for (const auto& [level, reaction] : asks) races.push_back({level, options.seed + static_cast<unsigned long long>(k), reaction});
    const SimReport report = RunSimRaceList(options, races, error, interrupted);
    std::vector<Tally> out(asks.size());
    // The tallies are all zero here, so a caller has to check the error before reading win rates.
    if (!error.empty()) return out;
    for (size_t i = 0; i < report.levels.size(); ++i) out[i % asks.size()].Add(report.levels[i]);
    return out;
}

}  // namespace

std::vector<SimCurveLevel> SimCurve::Measure(const SimOptions& options, const std::vector<int>& levels, std::string& error, bool* interrupted) {
    std::vector<std::pair<int, double>> asks;
    for (int level : levels) {
        for (double r : REACTIONS) asks.emplace_back(level, r);
        // The extra ask goes last in the level's block and shows whether the slowest reaction
        // still wins.
        asks.emplace_back(level, SEARCH_HIGH);
    }
    // Five reactions and one extra make blocks of 6: level index 2 at reaction index 1 is tally 2
    // * 6 + 1 = 13.
    const size_t perLevel = std::size(REACTIONS) + 1;
    const std::vector<Tally> fixed = RaceAll(options, asks, error, interrupted);
    if (!error.empty()) return {};

    std::vector<SimCurveLevel> curve(levels.size());
    std::vector<double> lo(levels.size(), SEARCH_LOW), hi(levels.size(), SEARCH_HIGH);
    std::vector<bool> searching(levels.size(), true);
    for (size_t i = 0; i < levels.size(); ++i) {
        SimCurveLevel& c = curve[i];
        c.level = levels[i];
        double winAtLow = 0;
        for (size_t k = 0; k < std::size(REACTIONS); ++k) {
            const Tally& t = fixed[i * perLevel + k];
            c.winRates.push_back(t.WinRate());
            if (REACTIONS[k] == 0.0) c.stuckAtZero = t.races ? t.stuck / t.races : 0;
            if (REACTIONS[k] == AUTOPILOT_REACTION) {
                c.autopilotTime = t.playerFinished ? t.playerTime / t.playerFinished : 0;
                c.rivalTime = t.rivalFinished ? t.rivalTime / t.rivalFinished : 0;
            }
            // SEARCH_LOW has to be one of REACTIONS too; otherwise winAtLow stays 0 and every
            // level is marked belowRange.
            if (REACTIONS[k] == SEARCH_LOW) winAtLow = t.WinRate();
        }
        // Levels settled here leave the search. For the rest lo wins at least half and hi wins
        // less than half, and each round below keeps that true.
        if (winAtLow < 0.5) c.belowRange = true, c.breakEven = SEARCH_LOW, searching[i] = false;
        else if (fixed[i * perLevel + perLevel - 1].WinRate() >= 0.5) c.aboveRange = true, c.breakEven = SEARCH_HIGH, searching[i] = false;
    }
    // Bisection, all levels still searching in one batch per round: lo wins half, hi does not.
    for (int round = 0; round < SEARCH_ROUNDS; ++round) {
        std::vector<std::pair<int, double>> mids;
        // Settled levels are missing from the batch, so this maps a batch position back to the
        // level's index.
        std::vector<size_t> which;
        for (size_t i = 0; i < levels.size(); ++i)
            if (searching[i]) mids.emplace_back(levels[i], (lo[i] + hi[i]) / 2), which.push_back(i);
        if (mids.empty()) break;
        const std::vector<Tally> tallies = RaceAll(options, mids, error, interrupted);
        // A failure in any round drops the whole curve, including levels already settled.
        if (!error.empty()) return {};
        // From 0.3 and 4.0 the first middle is 2.15; a win rate of 0.6 moves lo there and the next
        // middle is 3.075. Exactly 0.5 counts as winning, as in the range tests above.
        for (size_t j = 0; j < which.size(); ++j) (tallies[j].WinRate() >= 0.5 ? lo : hi)[which[j]] = mids[j].second;
    }
    for (size_t i = 0; i < levels.size(); ++i)
        if (searching[i]) curve[i].breakEven = (lo[i] + hi[i]) / 2;
    return curve;
}

std::string SimCurve::ToText(const std::vector<SimCurveLevel>& curve) {
    std::string out = "level  break-even(s)";
    for (double r : REACTIONS) out += fmt::format("  win@{:<3g}", r);
    out += "  autopilot(s)  rival(s)  stuck@0(s)\n";
    for (const SimCurveLevel& c : curve) {
        // The mark is joined to the number before padding, so "<0.30" is right-aligned as one
        // piece.
        const std::string be = fmt::format("{}{:.2f}", c.belowRange ? "<" : c.aboveRange ? ">" : " ", c.breakEven);
        out += fmt::format("{:>5}  {:>13}", c.level, be);
        for (double w : c.winRates) out += fmt::format("  {:>7.0f}%", w * 100);
        out += fmt::format("  {:>12.1f}  {:>8.1f}  {:>10.1f}\n", c.autopilotTime, c.rivalTime, c.stuckAtZero);
    }
    // The mean break-even per block of ten levels: the shape of the curve at a glance.
    std::map<int, std::pair<double, int>> blocks;
    for (const SimCurveLevel& c : curve) {
        // Subtracting 1 first puts level 10 in block 0 (1-10) and level 11 in block 1 (11-20).
        auto& [sum, n] = blocks[(c.level - 1) / 10];
        sum += c.breakEven, ++n;
    }
    out += "break-even by block:";
    // A block exists only once a level was added to it, so the count is at least 1.
    for (const auto& [block, sn] : blocks) out += fmt::format("  {}-{} {:.2f}", block * 10 + 1, block * 10 + 10, sn.first / sn.second);
    out += "\n";
    return out;
}

std::string SimCurve::ToJson(const std::vector<SimCurveLevel>& curve) {
    nlohmann::ordered_json out;
    out["reactions"] = nlohmann::ordered_json::array();
    for (double r : REACTIONS) out["reactions"].push_back(r);
    out["levels"] = nlohmann::ordered_json::array();
    auto round = [](double v, double unit) { return std::round(v / unit) * unit; };
    for (const SimCurveLevel& c : curve) {
        nlohmann::ordered_json level;
        level["level"] = c.level;
        level["break_even"] = round(c.breakEven, 0.001);
        // "below" and "above" tell the reader that break_even is an end of the searched range, not
        // a crossing that was found.
        level["bound"] = c.belowRange ? "below" : c.aboveRange ? "above" : "";
        level["win_rates"] = nlohmann::ordered_json::array();
        for (double w : c.winRates) level["win_rates"].push_back(round(w, 0.001));
        level["autopilot_time"] = round(c.autopilotTime, 0.01);
        level["rival_time"] = round(c.rivalTime, 0.01);
        level["stuck_at_zero"] = round(c.stuckAtZero, 0.01);
        out["levels"].push_back(std::move(level));
    }
    return out.dump(2);
}
