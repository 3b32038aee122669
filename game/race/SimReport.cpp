// Formatting the simulation results and reading the --levels list.
#include "race/SimReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

// Turns finished simulation results into JSON or a text table, and reads the level list that
// selects the races. Both outputs walk levels, then racers, in stored order, and treat place 0 as
// not finished, which is also the test in AllFinished. An empty racer list counts as all finished.
bool SimLevelResult::AllFinished() const {
    return std::all_of(racers.begin(), racers.end(), [](const SimRacerResult& r) { return r.place > 0; });
}

std::string SimReport::ToJson() const {
    // The ordered variant keeps keys in insertion order, so reports stay comparable line by line.
    nlohmann::ordered_json out;
    out["levels"] = nlohmann::ordered_json::array();
    for (const SimLevelResult& l : levels) {
        nlohmann::ordered_json level;
        level["level"] = l.level;
        level["map"] = l.map;
        level["seed"] = l.seed;
        level["racers"] = nlohmann::ordered_json::array();
        for (const SimRacerResult& r : l.racers) {
            nlohmann::ordered_json racer;
            racer["index"] = r.index;
            racer["name"] = r.name;
            racer["is_player"] = r.isPlayer;
            // A racer that did not finish gets null for place and time, since finishTime is valid
            // only with a place. Times are rounded to hundredths: 12.3456 becomes 12.35.
            racer["place"] = r.place > 0 ? nlohmann::ordered_json(r.place) : nlohmann::ordered_json(nullptr);
            racer["finish_time"] = r.place > 0 ? nlohmann::ordered_json(std::round(r.finishTime * 100) / 100) : nlohmann::ordered_json(nullptr);
            racer["switches"] = r.switches;
            racer["stuck_time"] = std::round(r.stuckTime * 100) / 100;
            level["racers"].push_back(std::move(racer));
        }
        out["levels"].push_back(std::move(level));
    }
    out["simulated_seconds"] = std::round(simulatedSeconds * 100) / 100;
    out["wall_seconds"] = std::round(wallSeconds * 1000) / 1000;
    out["race_wall_seconds"] = std::round(raceWallSeconds * 1000) / 1000;
    out["load_wall_seconds"] = std::round(loadWallSeconds * 1000) / 1000;
    return out.dump(2);
}

std::string SimReport::ToText() const {
    std::string out = "level map seed | racer            place  time(s)  switches  stuck(s)\n";
    for (const SimLevelResult& l : levels) {
        for (const SimRacerResult& r : l.racers) {
            const std::string place = r.place > 0 ? std::to_string(r.place) : "DNF";
            const std::string time = r.place > 0 ? fmt::format("{:.2f}", r.finishTime) : "-";
            // Names are UTF-8: pad by hand rather than by byte count.
            out += fmt::format("{:>5} {:>3} {:>4} | {}{} {:>5} {:>8} {:>9} {:>9.2f}\n", l.level, l.map, l.seed, r.isPlayer ? "* " : "  ",
                               r.name, place, time, r.switches, r.stuckTime);
            if (r.place == 0 && !r.stoppedAt.empty()) out += fmt::format("{:>15}   stopped at {}\n", "", r.stoppedAt);
        }
    }
    // Example: 90 s simulated in 3 s of racing wall time, 1 s of it loading, prints 30x overall
    // and 45x for the running alone. A zero divisor prints 0.
    const double speed = raceWallSeconds > 0 ? simulatedSeconds / raceWallSeconds : 0;
    const double running = raceWallSeconds - loadWallSeconds;
    out += fmt::format("{} races, {:.1f} s simulated in {:.3f} s wall ({:.3f} s racing: {:.0f}x real time; "
                       "{:.3f} s of it level loads, the running alone {:.0f}x)\n",
                       levels.size(), simulatedSeconds, wallSeconds, raceWallSeconds, speed, loadWallSeconds,
                       running > 0 ? simulatedSeconds / running : 0);
    return out;
}

std::vector<int> SimReport::ParseLevels(const std::string& text, std::string& error) {
    std::vector<int> out;
    // Accepts a part only if the whole of it is a number of at least 1: "12a" leaves a rest, " 5"
    // starts with a space, and an overflowing number sets an error code.
    auto number = [&](std::string_view s, int& v) {
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        return r.ec == std::errc() && r.ptr == s.data() + s.size() && v >= 1;
    };
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        const size_t dash = part.find('-');
        int a = 0, b = 0;
        // A single level becomes a range of one. Only the first dash splits, so "1-2-3" fails on
        // its second half "2-3", and "-5" fails on its empty first half.
        const bool ok = dash == std::string::npos ? number(part, a) && (b = a, true)
                                                  : number(std::string_view(part).substr(0, dash), a) &&
                                                        number(std::string_view(part).substr(dash + 1), b) && a <= b;
        if (!ok) {
            error = "--levels: \"" + part + "\" is not a level or a range like 1-60 (levels start at 1)";
            return {};
        }
        // First mention decides the position: "3,1-4" gives 3, 1, 2, 4.
        for (int n = a; n <= b; ++n)
            if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
    // Reached with nothing collected only for an empty text; an empty part between commas has
    // already failed above.
    if (out.empty()) error = "--levels: no level given";
    return out;
}
