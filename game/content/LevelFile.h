// The reader of a level map, assets/levels/LevelNN.json, and the rules a map of the game must
// keep. LevelBuilder builds from what Read returns; the game's "Prefabs/Levels/LevelNN" loader
// and `wildlane check-content` both add Check, so a map the check passes is a map the game
// races, and a map the game refuses is one the check reports with the same lines.
//
// Read (every level file, also the test tracks and the animals-table courses):
//
//   field                         rule
//   (top level)                   format, map, _listAnimal, segments, obstacles, _finishLine only
//   format                        1
//   map                           a text of at most 8 characters
//   _listAnimal                   1..10 known animals, each once
//   segments                      1..MAX_SEGMENTS entries; obstacles at most MAX_OBSTACLES
//   position, _teleportMark       three numbers within -MAX_COORD..MAX_COORD
//   size                          three numbers within 0.01..MAX_COORD
//   rotation                      optional, three numbers within -360..360 degrees
//   _speedModifyer                LAND, WATER, SNOW, SAND, WOOD, CLIMB, CLIFF, SLOPE
//   _length                       a whole number 0..MAX_COORD
//   _teleportMark                 on CLIMB segments only, and there required
//   _audio                        optional, a synthesised terrain_* loop
//   obstacle style                crate or stone; _isEnableSFX true or false; suitable animals known
//   _rivalReactionRanges          optional, one [min, max] per rival (two), seconds,
//                                 MIN_REACTION <= min <= max <= MAX_REACTION
//
// Check (a map of the game, on top of Read): the map rules, one row each in the table of
// LevelRules.cpp (three distinct animals, segment sizes and pitches, joints, drops, walls and
// marks, the finish on the track with its run-out, obstacles on a lane on dry flat ground, the map
// id). Rules() lists the rows as a designer reads them; `wildlane check-content --rules` prints
// them and docs/content.md carries the same table.
#pragma once
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Configs.h"
#include "core/FieldProblem.h"

namespace engine {
class JsonReader;
}

struct SegmentFields {
    Configs::SPEED_TYPE kind = Configs::SPEED_TYPE::LAND;
    int length = 0;
    glm::vec3 position{0.0f}, size{1.0f}, rotation{0.0f};
    bool hasMark = false;
    glm::vec3 mark{0.0f};
    std::string audio;
};

struct ObstacleSpec {
    glm::vec3 position{0.0f}, size{1.0f};
    std::vector<Configs::ANIMAL_TYPE> suitable;
    bool sfx = true;
    std::string style = "crate";
};

// One rule of a table of content rules, as a designer reads it: a short id, the field a problem
// names ("segments[].size": [] stands for the element's index) and what the rule asks.
struct RuleText {
    std::string id, field, statement;
};

struct LevelSpec {
    static constexpr int FORMAT = 1;
    static constexpr double MAX_COORD = 1000;     // world units; the longest map is 350
    static constexpr size_t MAX_SEGMENTS = 200;   // the longest map has about 70
    static constexpr size_t MAX_OBSTACLES = 200;
    static constexpr int RACE_ANIMALS = 3;        // a map of the game offers exactly three
    static constexpr size_t RIVALS = 2;
    static constexpr double MIN_REACTION = 0.05, MAX_REACTION = 10;   // s, as racer.json's ranges

    std::string map;
    std::vector<Configs::ANIMAL_TYPE> animals;
    std::vector<SegmentFields> segments;
    std::vector<ObstacleSpec> obstacles;
    bool hasFinish = false;
    SegmentFields finish;
    // The rivals' base reaction ranges on this map (s, before the race manager's multiplier),
    // in rival order; empty: racer.json's.
    std::vector<glm::vec2> rivalReactionRanges;

    // The structure: throws engine::AssetError naming the field and quoting the value.
    static LevelSpec Read(const engine::JsonReader& level);
    // The rules of a map of the game numbered `number` (1..60): each problem with the field it
    // names, in track order; empty when the map is sound.
    static std::vector<FieldProblem> Check(const LevelSpec& level, int number);
    // The rows Check runs, in the order it runs them.
    static std::vector<RuleText> Rules();

    // What a map has, for the rules over all maps: the kinds it runs over and its features
    // ("drop", "gap", "obstacle", "teleport mark", "sound"), and its length of water.
    struct Summary {
        std::set<std::string> found;
        bool gap = false;            // a ledge, a drop onto a floor, a way back up below the ledge
        double waterLength = 0;
    };
    static Summary Summarise(const LevelSpec& level);
};
