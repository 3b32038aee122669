// The zoo's content (assets/zoo.json): one enclosure per animal kind, in park order (slot 0 is the
// first enclosure on the left of the entrance, slot 1 the one facing it, and so on up the path).
// Read once through engine::Resources as "Zoo/Enclosures"; the zoo scene and `wildlane
// check-content` share this reader and these rules, so they cannot disagree.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/FieldProblem.h"

namespace engine {
class JsonReader;
}

struct ZooEnclosureData {
    Configs::ANIMAL_TYPE AnimalType = Configs::ANIMAL_TYPE::MONKEY;
    std::string Name;                       // text key of the info panel's name ("animal.horse", assets/strings)
    std::vector<int> _investedThreshold;    // coins to leave level L (entry L); > 0 each; size = top level
    int _unlockedLevel = 1;                 // race level from which the enclosure is open, >= 1
};

struct ZooData {
    static constexpr const char* PATH = "Zoo/Enclosures";
    static constexpr const char* FILE = "zoo.json";
    static constexpr int MAX_THRESHOLD = 1000000;   // coins; a race pays a few hundred
    static constexpr size_t MAX_LEVELS = 2;         // the race's bonus table knows levels 0..2

    std::vector<ZooEnclosureData> enclosures;

    // The structure of the file; throws engine::AssetError naming the field and the value for a
    // wrong type, an unknown animal, an empty or non-positive threshold or an unlock level below 1.
    static ZooData FromJson(const engine::JsonReader& r);
    static void RegisterLoader();
    // The loaded table, or null after one logged error naming the file and the field.
    static std::shared_ptr<const ZooData> Load();

    // The content rules on top of the structure: every animal exactly once, thresholds rising,
    // each `_unlockedLevel` the race level at which the animal is first offered (`firstOffered`,
    // from the level maps). Each problem with the field it names.
    static std::vector<FieldProblem> Check(const ZooData& data, const std::map<Configs::ANIMAL_TYPE, int>& firstOffered);
};
