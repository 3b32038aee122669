// Formatting the simulation results and reading the --levels list.
#include "boot/SimReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <unordered_set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/SavedRanges.h"

// Counts terminal columns by decoding each code point. The text should be valid UTF-8, since the
// lead byte alone decides how many bytes are consumed.
size_t SimReport::DisplayWidth(const std::string& utf8) {
    size_t width = 0;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        // Each following byte adds six bits: E9 A9 AC gives 9, then 0x269, then 0x9A6C, which lies
        // in a wide range and counts two columns. The bound on i + k keeps a sequence cut off at
        // the end from reading past the string.
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        // East Asian wide and fullwidth characters take two columns on a terminal.
        const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
                          (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                          (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) || (cp >= 0x20000 && cp <= 0x3FFFD);
        width += wide ? 2 : 1;
    }
    return width;
}

// A place of 0 means not finished. A result without racers counts as all finished.
bool SimLevelResult::AllFinished() const {
    return std::all_of(racers.begin(), racers.end(), [](const SimRacerResult& r) { return r.place > 0; });
}

// The exact form that FromWire reads back: nothing is rounded and a place of 0 stays 0, unlike in
// RaceJson. The keys here and there must change together.
std::string SimLevelResult::ToWire() const {
    nlohmann::ordered_json out{{"level", level}, {"map", map}, {"seed", seed}, {"racers", nlohmann::ordered_json::array()}};
    for (const SimRacerResult& r : racers)
        out["racers"].push_back({{"index", r.index}, {"name", r.name}, {"is_player", r.isPlayer}, {"place", r.place},
                                 {"finish_time", r.finishTime}, {"switches", r.switches}, {"stuck_time", r.stuckTime},
                                 {"hidden_time", r.hiddenTime}, {"stopped_at", r.stoppedAt}});
    return out.dump();   // doubles are written so that they read back to the same bits
}

bool SimLevelResult::FromWire(const std::string& text, SimLevelResult& out, std::string& error) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value
    // and is reported below.
    const nlohmann::json in = nlohmann::json::parse(text, nullptr, false);
    if (in.is_discarded() || !in.is_object()) {
        error = "a level result is not a JSON object";
        return false;
    }
    // Follows the key being read: each at() call sets it in its argument, before the lookup can
    // throw. A "place" holding a string therefore ends in a message naming "place".
    const char* field = "level";
    try {
        // Filled apart and moved out at the end, so a failure halfway leaves the caller's result
        // untouched.
        SimLevelResult level;
        level.level = in.at(field).get<int>();
        level.map = in.at(field = "map").get<std::string>();
        level.seed = in.at(field = "seed").get<unsigned long long>();
        for (const nlohmann::json& r : in.at(field = "racers")) {
            SimRacerResult racer;
            racer.index = r.at(field = "index").get<int>();
            racer.name = r.at(field = "name").get<std::string>();
            racer.isPlayer = r.at(field = "is_player").get<bool>();
            racer.place = r.at(field = "place").get<int>();
            racer.finishTime = r.at(field = "finish_time").get<double>();
            racer.switches = r.at(field = "switches").get<int>();
            racer.stuckTime = r.at(field = "stuck_time").get<double>();
            racer.hiddenTime = r.at(field = "hidden_time").get<double>();
            racer.stoppedAt = r.at(field = "stopped_at").get<std::string>();
            level.racers.push_back(std::move(racer));
        }
        out = std::move(level);
        return true;
    } catch (const nlohmann::json::exception&) {
        error = std::string("a level result's \"") + field + "\" is missing or of the wrong kind";
        return false;
    }
}

namespace {

// The form for readers of the report: times are rounded to hundredths, and stopped_at is not
// included.
nlohmann::ordered_json RaceJson(const SimLevelResult& l) {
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
        // An unfinished racer gets null for place and time, so that 0 can't be taken for a real
        // result. A finish at 41.237 is written as 41.24.
        racer["place"] = r.place > 0 ? nlohmann::ordered_json(r.place) : nlohmann::ordered_json(nullptr);
        racer["finish_time"] = r.place > 0 ? nlohmann::ordered_json(std::round(r.finishTime * 100) / 100) : nlohmann::ordered_json(nullptr);
        racer["switches"] = r.switches;
        racer["stuck_time"] = std::round(r.stuckTime * 100) / 100;
        if (r.isPlayer) racer["hidden_time"] = std::round(r.hiddenTime * 100) / 100;
        level["racers"].push_back(std::move(racer));
    }
    return level;
}

// The JSON report is one object, `levels` first, pretty-printed with two spaces: its pieces are
// cut from nlohmann's own printing so that they join into exactly what it prints at once.
constexpr const char* JSON_HEAD = "{\n  \"levels\": [";
// Tail searches its own printing for this text, so the spacing must match what dump(2) gives for
// an empty array.
constexpr const char* EMPTY_LEVELS = "\"levels\": []";

}  // namespace

// A report can be written piece by piece: Head once, Race for each result with `first` set for the
// first one, then Tail.
std::string SimReport::Head(bool json) {
    return json ? JSON_HEAD : "level map seed | racer            place  time(s)  switches  stuck(s)\n";
}

std::string SimReport::Race(bool json, const SimLevelResult& l, bool first) {
    if (json) {
        // An element of the array sits four spaces in: every line of its own printing moves in.
        std::string element = RaceJson(l).dump(2);
        // The comma comes before each later element, so the caller needn't know which race is the
        // last.
        std::string out = first ? "\n    " : ",\n    ";
        out.reserve(out.size() + element.size() * 11 / 10);
        for (char c : element) {
            out += c;
            // Line breaks inside names are escaped by dump, so each one met here is layout and can
            // be indented.
            if (c == '\n') out += "    ";
        }
        return out;
    }
    std::string out;
    for (const SimRacerResult& r : l.racers) {
        const std::string place = r.place > 0 ? std::to_string(r.place) : "DNF";
        const std::string time = r.place > 0 ? fmt::format("{:.2f}", r.finishTime) : "-";
        // Names are UTF-8, mostly Chinese: padded by the columns a terminal gives them, not by bytes.
        const size_t width = DisplayWidth(r.name);
        // The comparison guards the unsigned subtraction, which would wrap to a huge count for a
        // name wider than the column. Such a name is printed whole, without padding.
        const std::string name = r.name + std::string(width < NAME_COLUMNS ? NAME_COLUMNS - width : 0, ' ');
        out += fmt::format("{:>5} {:>3} {:>4} | {}{} {:>5} {:>8} {:>9} {:>9.2f}\n", l.level, l.map, l.seed, r.isPlayer ? "* " : "  ",
                           name, place, time, r.switches, r.stuckTime);
        // The fifteen blanks cover the level, map and seed columns with their spaces (5 + 1 + 3 +
        // 1 + 4 + 1).
        if (r.place == 0 && !r.stoppedAt.empty()) out += fmt::format("{:>15}   stopped at {}\n", "", r.stoppedAt);
    }
    return out;
}

// Reads the `races` count, not levels.size(), so it also works when the results were written out
// one by one and not kept. The count must be set before the call.
std::string SimReport::Tail(bool json) const {
    if (json) {
        nlohmann::ordered_json out;
        // The empty array stands in for the races already written. It gives the cut below a known
        // place to start.
        out["levels"] = nlohmann::ordered_json::array();
        out["simulated_seconds"] = std::round(simulatedSeconds * 100) / 100;
        out["wall_seconds"] = std::round(wallSeconds * 1000) / 1000;
        out["race_wall_seconds"] = std::round(raceWallSeconds * 1000) / 1000;
        out["load_wall_seconds"] = std::round(loadWallSeconds * 1000) / 1000;
        out["cpu_seconds"] = std::round(cpuSeconds * 1000) / 1000;
        const std::string whole = out.dump(2);
        const size_t after = whole.find(EMPTY_LEVELS) + std::string(EMPTY_LEVELS).size();
        // Keeps what follows the array, from the comma after it. With races the bracket closes on
        // its own indented line; without any it joins Head's open bracket into "[]".
        return (races > 0 ? "\n  ]" : "]") + whole.substr(after);
    }
    // Whole-process speed over the racing wall time; per core over the CPU the races took, which
    // stays honest when several workers share few cores. Loads and running are split within the
    // processes' own race time (summed over the workers).
    const double speed = raceWallSeconds > 0 ? simulatedSeconds / raceWallSeconds : 0;
    const double perCore = cpuSeconds > 0 ? simulatedSeconds / cpuSeconds : 0;
    // The workers' summed time when there is one, else the racing wall time.
    const double processWall = workerWallSeconds > 0 ? workerWallSeconds : raceWallSeconds;
    // With 40 s summed over the workers and 10 s of loads, 30 s remain for running; 3000 simulated
    // seconds then make 100x per worker. Zero or less is printed as 0x by the check below.
    const double running = processWall - loadWallSeconds;
    const std::string where = jobs > 1 ? fmt::format(" in {} workers", jobs) : std::string();
    std::string out = fmt::format("{} races, {:.1f} s simulated in {:.3f} s wall ({:.3f} s racing{}: {:.0f}x real time, "
                                  "{:.0f}x per core over {:.3f} s of CPU; {:.3f} s of {}level loads, the running alone {:.0f}x{})\n",
                                  races, simulatedSeconds, wallSeconds, raceWallSeconds, where, speed, perCore, cpuSeconds,
                                  loadWallSeconds, jobs > 1 ? fmt::format("the workers' {:.3f} s ", processWall) : std::string("it "),
                                  running > 0 ? simulatedSeconds / running : 0, jobs > 1 ? " per worker" : "");
    if (jobs > 1 && peakRssKb > 0) out += fmt::format("largest worker peak memory {:.1f} MB\n", static_cast<double>(peakRssKb) / 1024);
    return out;
}

std::string SimReport::ToJson() const {
    std::string out = Head(true);
    for (size_t i = 0; i < levels.size(); ++i) out += Race(true, levels[i], i == 0);
    // Tail needs the race count, and this method is const, so the count is set on a copy.
    SimReport totals = *this;
    totals.races = levels.size();
    return out + totals.Tail(true);
}

std::string SimReport::ToText() const {
    std::string out = Head(false);
    // `first` matters for JSON alone; the text rows ignore it.
    for (const SimLevelResult& l : levels) out += Race(false, l, false);
    SimReport totals = *this;
    totals.races = levels.size();
    return out + totals.Tail(false);
}

// Gives each level once, in the order first named: "5,3-6" becomes 5, 3, 4, 6. On a failure the
// list is empty and the error is set.
std::vector<int> SimReport::ParseLevels(const std::string& text, std::string& error) {
    std::vector<int> out;
    std::unordered_set<int> seen;
    auto number = [&](std::string_view s, int& v) {
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole piece must be digits of a level in range: "12x" stops before its end, an empty
        // piece fails to parse, and a number too large for int is reported through ec.
        return r.ec == std::errc() && r.ptr == s.data() + s.size() && v >= 1 && v <= SavedRanges::MAX_LEVEL;
    };
    std::stringstream parts(text);
    std::string part;
    // Empty text yields no piece and is caught after the loop. In "5,,6" the empty middle piece is
    // refused, while a comma at the very end adds no piece.
    while (std::getline(parts, part, ',')) {
        const size_t dash = part.find('-');
        int a = 0, b = 0;
        // A single level becomes a range of one by copying a into b.
        const bool ok = dash == std::string::npos ? number(part, a) && (b = a, true)
                                                  : number(std::string_view(part).substr(0, dash), a) &&
                                                        number(std::string_view(part).substr(dash + 1), b) && a <= b;
        if (!ok) {
            error = fmt::format("--levels: \"{}\" is not a level or a range like 1-60 (levels 1..{})", part, SavedRanges::MAX_LEVEL);
            return {};
        }
        // Tested before the range is expanded, so a huge one is refused without filling the list.
        // The sum counts the full range, so levels already listed count again here.
        if (static_cast<long long>(b) - a + 1 + static_cast<long long>(out.size()) > MAX_LEVELS) {
            error = fmt::format("--levels: \"{}\" makes more than {} levels", text.size() > 40 ? text.substr(0, 40) + "..." : text, MAX_LEVELS);
            return {};
        }
        for (int n = a; n <= b; ++n)
            if (seen.insert(n).second) out.push_back(n);
    }
    if (out.empty()) error = "--levels: no level given";
    return out;
}
