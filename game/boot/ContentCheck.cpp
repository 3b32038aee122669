// The asset half of the content check (models, bot data, unlocks, racer template, remote
// configuration, zoo) and the `wildlane check-content` command.
#include "boot/ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/ModelFile.h"
#include "boot/GameBoot.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "race/BotDataSO.h"
#include "race/PlayerInfoManager.h"
#include "racer/RacerConfig.h"
#include "services/QM_RemoteConfig.h"
#include "zoo/ZooData.h"

namespace {

using A = Configs::ANIMAL_TYPE;
using K = Configs::SPEED_TYPE;

// Terrain kind -> the animals that own it; every other animal must be at least 30 % slower.
const std::map<K, std::vector<A>> SPECIALISTS{
    {K::LAND, {A::CHEETAH, A::HORSE}}, {K::WATER, {A::FISH}},  {K::SNOW, {A::WOLF}},   {K::SAND, {A::CAMEL}},
    {K::WOOD, {A::RABBIT}},            {K::CLIMB, {A::MONKEY}}, {K::SLOPE, {A::EAGLE}}, {K::CLIFF, {A::EAGLE}}};
// A factor on the fastest animal that is not an owner: if that one does 10 on a terrain, each
// owner needs 13.
constexpr double LEAD = 1.3;
// The level after which each unlockable animal is freed (the end screen's ranges end there).
const std::map<A, int> UNLOCK_AFTER{{A::ELEPHANT, 3}, {A::CHEETAH, 7}, {A::EAGLE, 12}, {A::CAMEL, 18},
                                    {A::WOLF, 25},    {A::RABBIT, 33}, {A::SQUIRREL, 42}};
// Remote values the game's code reads; each must be declared with a default.
constexpr std::array<const char*, 11> REMOTE_VALUES{
    "ads_interval", "resume_ads", "show_open_ads", "show_open_ads_first_open", "require_connection", "rating_popup",
    "rating_location", "rate_interval", "enable_boost", "new_pet_config", "pet_time_config"};

// "Horse" for HORSE: the model file's name.
std::string ModelName(A type) {
    // Only the first letter stays as it is, so ELEPHANT becomes Elephant. The name must not be
    // empty, since the transform starts at its second character.
    std::string name(Configs::Name(type));
    std::transform(name.begin() + 1, name.end(), name.begin() + 1, [](char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

}  // namespace

ContentCheck::ContentCheck(std::string root) : _root(std::move(root)) {}

// Clearing everything first lets one object be run again without reporting old problems twice. The
// order of the checks counts: CheckZoo reads _levels, so it has to come after CheckLevels. A
// failed check does not stop the later ones, so one run reports as much as it can.
std::vector<std::string> ContentCheck::Run() {
    _problems.clear();
    _findings.clear();
    _stats.clear();
    _unlocks.reset();
    _levels.clear();
    _strings.clear();
    CheckStrings();
    CheckModels();
    CheckBotData();
    CheckUnlocks();
    CheckRacer();
    CheckRemoteConfig();
    CheckPets();
    CheckLevels();
    CheckZoo();
    return _problems;
}

// Gives a path the user can open from where they stand. With /work as current directory and
// /work/assets as root, a file shows as assets/...; one outside the current directory would start
// with "..", and then the path under the root is shown instead.
std::string ContentCheck::ShownPath(const std::string& relative) const {
    std::filesystem::path p = std::filesystem::path(_root) / relative;
    std::error_code ec;
    std::filesystem::path rel = std::filesystem::relative(p, std::filesystem::current_path(ec), ec);
    if (!ec && !rel.empty() && rel.native().rfind("..", 0) != 0) return rel.generic_string();
    return p.generic_string();
}

// Adds to both lists at once, so the structured findings behind ToJson and the text lines returned
// by Run stay in step. Report through here rather than pushing to either list.
void ContentCheck::Problem(const std::string& relative, const std::string& field, const std::string& text) {
    _findings.push_back({relative, ShownPath(relative), field, text});
    _problems.push_back(_findings.back().Line());
}

// Reflects the latest Run; before the first one there are no findings, and "ok" would be true
// without anything having been checked.
std::string ContentCheck::ToJson() const {
    nlohmann::json problems = nlohmann::json::array();
    for (const Finding& f : _findings)
        problems.push_back({{"asset", f.asset}, {"file", f.file}, {"field", f.field}, {"problem", f.problem}});
    const nlohmann::json out{{"ok", _findings.empty()}, {"root", _root}, {"problems", std::move(problems)}};
    // Replacement characters for bytes that are not UTF-8: a hostile file name must not stop the verdict.
    return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A problem with no field concerns the file as a whole and gets the same "(file)" label that Read
// uses.
void ContentCheck::Problems(const std::string& relative, const std::vector<FieldProblem>& problems) {
    for (const FieldProblem& p : problems) Problem(relative, p.field.empty() ? "(file)" : p.field, p.message);
}

// Parses one file and hands it to the callback, turning a missing file or an AssetError from
// either step into a finding. True means the callback ran to its end, so callers may use what it
// filled in only then. Other exception types pass through.
bool ContentCheck::Read(const std::string& relative, const std::function<void(const engine::JsonReader&)>& read) {
    std::ifstream in(std::filesystem::path(_root) / relative, std::ios::binary);
    if (!in) {
        Problem(relative, "(file)", "missing");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        const engine::JsonReader reader = engine::JsonReader::Parse(text.str());
        read(reader);
        return true;
    } catch (const engine::AssetError& e) {
        std::string message = e.Message();
        // The reader's prefix "malformed JSON: " is 16 characters long, hence the substr; only the
        // detail after it is kept. The two numbers and the text must change together.
        if (e.Field().empty() && message.rfind("malformed JSON: ", 0) == 0) message = "cannot read JSON: " + message.substr(16);
        Problem(relative, e.Field().empty() ? "(file)" : e.Field(), message);
    }
    return false;
}

void ContentCheck::CheckModels() {
    std::map<A, ModelDataSO> stats;
    for (int a = 0; a < Configs::ANIMAL_COUNT; ++a) {
        const auto type = static_cast<A>(a);
        const std::string model = ModelName(type);
        // The right side is evaluated before stats[type] creates an entry, so a model that throws
        // leaves no entry behind. The size test below relies on this to notice a failed file.
        Read("models/" + model + ".json", [&](const engine::JsonReader& r) { stats[type] = ModelDataSO(ModelFile::Read(r, model).stats); });
    }
    // Read only to validate it: the human owns no terrain and takes no part in the speed
    // comparison.
    Read("models/Human.json", [&](const engine::JsonReader& r) { (void)ModelFile::Read(r, ModelFile::HUMAN); });
    // With a model missing, the fastest rival might be the missing one, and stats[owner] would
    // invent an entry for a missing owner. The file's own problem is reported already, and _stats
    // stays empty.
    if (stats.size() != static_cast<size_t>(Configs::ANIMAL_COUNT)) return;
    _stats = stats;
    for (const auto& [kind, owners] : SPECIALISTS) {
        A fastest = A::MONKEY;
        double limit = -1;
        for (const auto& [a, s] : stats) {
            // Owners are left out of the limit, so the cheetah and the horse need not beat each
            // other on land, only the rest.
            if (std::find(owners.begin(), owners.end(), a) != owners.end()) continue;
            if (s.GetGroundSpeed(kind) > limit) limit = s.GetGroundSpeed(kind), fastest = a;
        }
        for (A owner : owners) {
            const double s = stats[owner].GetGroundSpeed(kind);
            // The small tolerance lets an exact 1.3 lead pass despite rounding. With a limit of
            // 10, an owner at 12.5 leads by 25 % and is reported.
            if (s < LEAD * limit - 1e-6)
                Problem("models/" + ModelName(owner) + ".json", "speed on " + std::string(Configs::Name(kind)),
                        fmt::format("{:.3g} leads {} ({:.3g}) by {:.0f} %, needs {:.0f} %", s, Configs::Name(fastest), limit,
                                    limit > 0 ? (s / limit - 1) * 100 : 0.0, (LEAD - 1) * 100));
        }
    }
}

void ContentCheck::CheckBotData() {
    std::error_code ec;
    // With the error code, a missing folder gives an empty walk instead of an exception; the loop
    // over the codes then reports each file as missing. This first loop finds the opposite case,
    // files that belong to no code.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(_root) / "botdata", ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string code = entry.path().stem().string();
        if (std::find(PlayerInfoManager::COUNTRY_CODES.begin(), PlayerInfoManager::COUNTRY_CODES.end(), code) ==
            PlayerInfoManager::COUNTRY_CODES.end())
            Problem("botdata/" + entry.path().filename().string(), "(file)", "not one of the 17 country codes");
    }
    for (const char* code : PlayerInfoManager::COUNTRY_CODES)
        Read(std::string("botdata/") + code + ".json", [&](const engine::JsonReader& r) { (void)BotDataSO::FromJson(code, r); });
}

void ContentCheck::CheckUnlocks() {
    const std::string rel = UnlockTable::FILE;
    UnlockTable table;
    if (!Read(rel, [&](const engine::JsonReader& r) { table = UnlockTable::FromJson(r); })) return;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const UnlockTable::Row& row = table.rows[i];
        CheckNamedText(rel, fmt::format("_unlockInfo[{}].Name", i), row.Name);
        // Animals without an entry in UNLOCK_AFTER may have any EndLevel here. An eagle row ending
        // at 10 is reported, as 12 is expected.
        const auto it = UNLOCK_AFTER.find(row.Animal);
        if (it != UNLOCK_AFTER.end() && row.EndLevel != it->second)
            Problem(rel, fmt::format("_unlockInfo[{}].EndLevel", i),
                    fmt::format("{} unlocks after level {}, found {}", Configs::Name(row.Animal), it->second, row.EndLevel));
    }
    // Reached only when the file was read, so _unlocks stays unset after a failure. A table with
    // wrong levels is still kept.
    _unlocks = table;
}

void ContentCheck::CheckRacer() {
    // Parsing is the whole check: the result is dropped, and an AssetError becomes a finding in
    // Read.
    Read(RacerConfig::FILE, [](const engine::JsonReader& r) { (void)RacerConfig::FromJson(r); });
}

void ContentCheck::CheckRemoteConfig() {
    const std::string rel = QuillmoorSDK::QM_RemoteConfig::FILE;
    QuillmoorSDK::QM_RemoteConfig config;
    if (!Read(rel, [&](const engine::JsonReader& r) { config = QuillmoorSDK::QM_RemoteConfig::FromJson(r); })) return;
    for (const char* name : REMOTE_VALUES) {
        // Only the declaration is looked for. Values declared but absent from REMOTE_VALUES are
        // not reported.
        const bool declared = std::any_of(config.Data().begin(), config.Data().end(), [&](const auto& d) { return d.VariableName == name; });
        if (!declared) Problem(rel, "data", std::string("the game reads \"") + name + "\" but it is not declared");
    }
}

void ContentCheck::CheckZoo() {
    const std::string rel = ZooData::FILE;
    ZooData data;
    if (!Read(rel, [&](const engine::JsonReader& r) { data = ZooData::FromJson(r); })) return;
    for (size_t i = 0; i < data.enclosures.size(); ++i) CheckNamedText(rel, fmt::format("enclosures[{}].Name", i), data.enclosures[i].Name);
    // The race level at which each animal is first offered: the first map that lists it.
    std::map<Configs::ANIMAL_TYPE, int> firstOffered;
    // Walks from the highest level down so that the lowest one writes last: an animal listed on
    // maps 3 and 8 ends up with 3.
    for (auto it = _levels.rbegin(); it != _levels.rend(); ++it)
        for (Configs::ANIMAL_TYPE a : it->second.animals) firstOffered[a] = it->first;
    // A map that did not read is reported already; the unlock levels are judged only against the
    // complete set of maps (else every animal of a broken map would seem offered later).
    if (_levels.size() != 60)
        for (const ZooEnclosureData& e : data.enclosures) firstOffered[e.AnimalType] = e._unlockedLevel;
    Problems(rel, ZooData::Check(data, firstOffered));
}

int RunContentRules(bool json) {
    if (!json) {
        std::printf("%s", ContentCheck::RulesTable().c_str());
        return 0;
    }
    // The ordered type keeps id, field and rule in the order written; plain json would sort the
    // keys.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const RuleText& r : ContentCheck::Rules()) rows.push_back({{"id", r.id}, {"field", r.field}, {"rule", r.statement}});
    std::printf("%s\n", rows.dump(2).c_str());
    return 0;
}

// Answers the exit code: 0 without problems, 1 with any, in both output modes.
int RunCheckContent(bool json) {
    const std::string root = engine::Resources::Root();
    ContentCheck check(root);
    const std::vector<std::string> problems = check.Run();
    // In this mode the verdict and the problems are one document on stdout, with no summary line
    // that would upset a parser.
    if (json) {
        std::printf("%s\n", check.ToJson().c_str());
        return problems.empty() ? 0 : 1;
    }
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    if (!problems.empty()) {
        // Goes to stderr so that stdout carries just the problem lines, one for each.
        std::fprintf(stderr, "check-content: %zu problem(s) in %s\n", problems.size(), root.c_str());
        return 1;
    }
    // These counts are written out, not measured, so a change in the amount of content has to be
    // made here too, and for the levels also in CheckZoo.
    std::printf("content OK: %d levels, 11 models, 17 bot-data files, unlocks, racer template, remote configuration, zoo, spirit animals, string tables (%s)\n",
                60, root.c_str());
    return 0;
}
