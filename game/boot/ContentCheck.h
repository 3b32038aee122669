// `wildlane check-content`: validates every asset the game loads (level maps, animal models,
// bot data, the unlock table, the racer template, the remote-configuration declarations, the zoo,
// the spirit-animal catalogue). Each file is read by the very reader the game's loader uses
// (content/LevelFile.h, content/ModelFile.h, BotDataSO, UnlockTable, RacerConfig,
// QM_RemoteConfig, ZooData, PetDataSO), so the check refuses exactly what the game would; on
// top of that come the rules across files, on the parsed structures (animals unlocked by the
// level that offers them, each level animal having a job, specialists' leads, the 17 bot-data
// countries, the remote values the code reads, the zoo's unlock levels, the companion looks, the
// two string tables holding the same keys, every key the code and the data name, the same
// arguments, and only glyphs the game font has).
// Every problem is one line "<file>: <field>: <problem>"; the command prints them and exits 1,
// or prints a summary and exits 0. With --json it prints one JSON verdict instead (the same
// problems as objects; tools/check_levels.py and tools/check_assets.py read it).
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "core/StringTable.h"
#include "core/Configs.h"
#include "racer/ModelDataSO.h"
#include "ui/UnlockInfo.h"

namespace engine {
class JsonReader;
}

class ContentCheck {
public:
    struct Finding {
        std::string asset;     // the file relative to the assets folder ("levels/Level07.json"), or a folder
        std::string file;      // the file as printed (relative to the working directory when below it)
        std::string field;     // the field path ("segments[12]._speedModifyer"), or "(file)"
        std::string problem;
        std::string Line() const { return file + ": " + field + ": " + problem; }
    };

    // `root`: the assets folder (Resources::Root() for the command).
    explicit ContentCheck(std::string root);

    // Runs every check; the problems in the order found (empty when the content is sound).
    std::vector<std::string> Run();
    // The problems of the last Run, as records.
    const std::vector<Finding>& Findings() const { return _findings; }
    // The verdict as JSON: {"ok", "root", "problems": [{"asset", "file", "field", "problem"}]}.
    std::string ToJson() const;

    // The level rules as a designer reads them: the map rules (LevelSpec::Rules) and then the
    // rules over the maps and the other files, in the order they run.
    static std::vector<RuleText> Rules();
    // The same rows as a Markdown table (`check-content --rules`; docs/content.md carries it).
    static std::string RulesTable();

private:
    // Parses a file below the root (with the game's depth limit) and hands it to `read`, the
    // game's reader; false after recording why ("missing", "cannot read JSON", the reader's error).
    bool Read(const std::string& relative, const std::function<void(const engine::JsonReader&)>& read);
    void Problem(const std::string& relative, const std::string& field, const std::string& text);
    // The problems a content rule table found in `relative` (LevelSpec::Check, ZooData::Check).
    void Problems(const std::string& relative, const std::vector<FieldProblem>& problems);
    std::string ShownPath(const std::string& relative) const;   // the file as printed

    void CheckModels();
    void CheckBotData();
    void CheckUnlocks();
    void CheckRacer();
    void CheckRemoteConfig();
    void CheckZoo();   // after the levels: the enclosures open where the maps first offer each animal
    // The spirit-animal catalogue lives in ContentCheckPets.cpp.
    void CheckPets();
    // Levels live in ContentCheckLevels.cpp.
    void CheckLevels();
    // The string tables live in ContentCheckStrings.cpp; they are read first, so the data
    // files' display names can be checked against them (CheckNamedText).
    void CheckStrings();
    // `key`, named by `field` of `relative`, must be in every string table that read.
    void CheckNamedText(const std::string& relative, const std::string& field, const std::string& key);
    // True when the map keeps LevelSpec::Check (the game races it).
    bool CheckLevel(int number, const std::string& rel, const LevelSpec& level);
    // The rules over the maps and the other files, a table (ContentCheckLevels.cpp).
    struct LevelRule;
    static const std::vector<LevelRule>& LevelRules();

    std::string _root;
    std::vector<std::string> _problems;
    std::vector<Finding> _findings;
    std::map<Configs::ANIMAL_TYPE, ModelDataSO> _stats;   // when every model read
    std::optional<UnlockTable> _unlocks;                  // when the unlock table read
    std::map<int, LevelSpec> _levels;                     // the maps that read, by number
    std::map<std::string, StringTable> _strings;          // the string tables that read, by language
};
