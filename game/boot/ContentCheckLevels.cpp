// The level half of the content check: every map read and checked by the game's own level reader
// (LevelSpec::Read and LevelSpec::Check), then the rules that need other files, as a table like
// the map rules' (LevelRules.cpp): each animal is unlocked by the level that offers it, and each
// of the three has a job on the map (the fastest on some kind, the breaker or flyer of an
// obstacle, the squirrel over a gap); and over all maps, every kind and feature somewhere, and
// level 2 with more water than level 1.
#include <cstdio>
#include <functional>
#include <filesystem>
#include <optional>

#include <fmt/format.h>

#include "engine/assets/JsonReader.h"
#include "boot/ContentCheck.h"

namespace {

constexpr int TOTAL_LEVEL = 60;
using A = Configs::ANIMAL_TYPE;

bool IsStarting(A a) { return a == A::MONKEY || a == A::HORSE || a == A::FISH; }

}  // namespace

// A rule over the maps and the other files: over each map that reads (`eachMap`) or over all of
// them once every map reads (`allMaps`).
struct ContentCheck::LevelRule {
    const char* id;
    const char* field;
    const char* statement;
    std::function<void(ContentCheck&, int number, const std::string& rel, const LevelSpec&)> eachMap;
    std::function<void(ContentCheck&, const std::set<std::string>& found, const std::map<int, double>& water)> allMaps;
};

const std::vector<ContentCheck::LevelRule>& ContentCheck::LevelRules() {
    static const std::vector<LevelRule> rules{
        {"unlocked", "_listAnimal[]", "every animal of a map is a starting one (MONKEY, HORSE, FISH) or unlocked by that level (past the end of its unlock row)",
         [](ContentCheck& c, int number, const std::string& rel, const LevelSpec& level) {
             if (!c._unlocks) return;
             for (size_t i = 0; i < level.animals.size(); ++i) {
                 const A a = level.animals[i];
                 if (IsStarting(a)) continue;
                 std::optional<int> first;
                 for (const UnlockTable::Row& row : c._unlocks->rows)
                     if (row.Animal == a) first = row.EndLevel + 1;
                 const std::string f = fmt::format("_listAnimal[{}]", i);
                 if (!first) c.Problem(rel, f, std::string(Configs::Name(a)) + " is neither a starting animal nor in the unlock table");
                 else if (number < *first) c.Problem(rel, f, fmt::format("{} is only unlocked from level {}", Configs::Name(a), *first));
             }
         },
         nullptr},
        {"animal-job", "_listAnimal",
         "each of the three animals has a job: the fastest of them on some kind of the map, the first of an obstacle's suitable animals among them, or the SQUIRREL where there is a gap",
         [](ContentCheck& c, int, const std::string& rel, const LevelSpec& level) {
             if (level.animals.size() != static_cast<size_t>(LevelSpec::RACE_ANIMALS) || c._stats.empty()) return;
             std::set<A> used;
             for (const ObstacleSpec& o : level.obstacles)
                 for (A a : o.suitable)
                     if (std::find(level.animals.begin(), level.animals.end(), a) != level.animals.end()) {
                         used.insert(a);
                         break;
                     }
             std::set<Configs::SPEED_TYPE> kinds;
             for (const SegmentFields& s : level.segments) kinds.insert(s.kind);
             for (Configs::SPEED_TYPE k : kinds) {
                 std::optional<A> best;
                 float bestSpeed = 0;
                 for (A a : level.animals)
                     if (const float s = c._stats.at(a).GetGroundSpeed(k); s > bestSpeed) best = a, bestSpeed = s;
                 if (best) used.insert(*best);
             }
             if (LevelSpec::Summarise(level).gap) used.insert(A::SQUIRREL);
             for (A a : level.animals)
                 if (!used.count(a)) c.Problem(rel, "_listAnimal", std::string(Configs::Name(a)) + " has no terrain, obstacle or gap in this level that needs it");
         },
         nullptr},
        {"more-water", "segments", "level 2 runs over longer water than level 1 (Level02.json)", nullptr,
         [](ContentCheck& c, const std::set<std::string>&, const std::map<int, double>& water) {
             if (water.at(2) <= water.at(1)) c.Problem("levels/Level02.json", "segments", "level 2 must run over longer water than level 1");
         }},
        {"everything-somewhere", "(all levels)",
         "over all 60 levels every kind appears, and every feature: drop, gap, obstacle, teleport mark, ambient sound", nullptr,
         [](ContentCheck& c, const std::set<std::string>& found, const std::map<int, double>&) {
             for (const char* item : {"LAND", "WATER", "SNOW", "SAND", "WOOD", "CLIMB", "CLIFF", "SLOPE", "drop", "gap", "obstacle", "teleport mark", "sound"})
                 if (!found.count(item)) c.Problem("levels", "(all levels)", std::string("no level has any ") + item);
         }},
    };
    return rules;
}

void ContentCheck::CheckLevels() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(_root) / "levels", ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        int n = 0;
        if (std::sscanf(name.c_str(), "Level%2d.json", &n) != 1 || n < 1 || n > TOTAL_LEVEL || name != fmt::format("Level{:02}.json", n))
            Problem("levels/" + name, "(file)", "not a level map (expected Level01.json .. Level60.json)");
    }
    std::set<std::string> found;
    std::map<int, double> water;
    for (int n = 1; n <= TOTAL_LEVEL; ++n) {
        const std::string rel = fmt::format("levels/Level{:02}.json", n);
        LevelSpec level;
        if (!Read(rel, [&](const engine::JsonReader& r) { level = LevelSpec::Read(r); })) continue;
        const LevelSpec::Summary summary = LevelSpec::Summarise(level);
        found.insert(summary.found.begin(), summary.found.end());
        water[n] = summary.waterLength;
        // Only the maps the game would race count for the rules over other files (the zoo's).
        if (CheckLevel(n, rel, level)) _levels[n] = std::move(level);
    }
    if (_levels.size() == static_cast<size_t>(TOTAL_LEVEL))
        for (const LevelRule& rule : LevelRules())
            if (rule.allMaps) rule.allMaps(*this, found, water);
}

bool ContentCheck::CheckLevel(int number, const std::string& rel, const LevelSpec& level) {
    const std::vector<FieldProblem> mapProblems = LevelSpec::Check(level, number);
    Problems(rel, mapProblems);
    for (const LevelRule& rule : LevelRules())
        if (rule.eachMap) rule.eachMap(*this, number, rel, level);
    return mapProblems.empty();
}

std::vector<RuleText> ContentCheck::Rules() {
    std::vector<RuleText> out = LevelSpec::Rules();
    for (const LevelRule& r : LevelRules()) out.push_back({r.id, r.field, r.statement});
    return out;
}

std::string ContentCheck::RulesTable() {
    std::string out = "| id | field | rule |\n|---|---|---|\n";
    for (const RuleText& r : Rules()) out += "| `" + r.id + "` | `" + r.field + "` | " + r.statement + " |\n";
    return out;
}
