// The asset half of the content check (models, bot data, unlocks, racer template, remote
// configuration) and the `wildlane check-content` command.
#include "race/ContentCheck.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/GameBoot.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/JsonLimits.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/audio/SoundSynth.h"
#include "race/BotDataSO.h"
#include "race/ContentRules.h"
#include "race/PlayerInfoManager.h"
#include "zoo/ZooData.h"

using nlohmann::json;
using namespace ContentRules;

namespace {

constexpr size_t MIN_NAMES = 12;   // names per country: enough that races rarely repeat one
// The exact key set of an audio block. CheckClips also compares the count, so a clip added here
// must appear in the model files and in racer.json.
constexpr std::array<const char*, 8> CLIPS{"Transition", "Land", "Air", "Water", "Snow", "Sand", "Wood", "Climb"};
// Nine fields and a null end mark; the loop in CheckModel must stop on the null before using it as
// a key.
constexpr std::array<const char*, 10> SPEED_FIELDS{"_mass", "_colliderRadius", "_colliderHeight", "_speedLand",
                                                   "_speedWater", "_speedSnow", "_speedSand", "_speedWood",
                                                   "_speedClimb", nullptr};
// Terrain kind -> the animals that own it; every other animal must be at least 30 % slower.
const std::map<std::string, std::vector<std::string>> SPECIALISTS{
    {"LAND", {"CHEETAH", "HORSE"}}, {"WATER", {"FISH"}}, {"SNOW", {"WOLF"}},   {"SAND", {"CAMEL"}},
    {"WOOD", {"RABBIT"}},           {"CLIMB", {"MONKEY"}}, {"SLOPE", {"EAGLE"}}, {"CLIFF", {"EAGLE"}}};
// A ratio, not a difference: if the best other animal does 10, a specialist needs 13.
constexpr double LEAD = 1.3;
// The level after which each unlockable animal is freed (the end screen's ranges end there).
const std::map<std::string, int> UNLOCK_AFTER{{"ELEPHANT", 3}, {"CHEETAH", 7}, {"EAGLE", 12}, {"CAMEL", 18},
                                              {"WOLF", 25},    {"RABBIT", 33}, {"SQUIRREL", 42}};
// Remote values the game's code reads; each must be declared with a default.
constexpr std::array<const char*, 11> REMOTE_VALUES{
    "ads_interval", "resume_ads", "show_open_ads", "show_open_ads_first_open", "require_connection", "rating_popup",
    "rating_location", "rate_interval", "enable_boost", "new_pet_config", "pet_time_config"};

// An empty animal stands for the human form. Animals without a case of their own fall to
// ModelBase, so a new one needs a line here only if its template differs.
std::string VariantOf(const std::string& animal) {
    if (animal == "EAGLE") return "ModelEagle";
    if (animal == "FISH") return "ModelFish";
    if (animal == "SQUIRREL") return "ModelSquirrel";
    return animal.empty() ? "ModelHuman" : "ModelBase";
}

}  // namespace

ContentCheck::ContentCheck(std::string root) : _root(std::move(root)) {}

// The checks record problems and carry on where they can, so one run can list trouble from several
// files. CheckModels and CheckUnlocks also store what they read in _stats and _unlocks, so moving
// them changes what a check after them finds there.
std::vector<std::string> ContentCheck::Run() {
    _problems.clear();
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

// Prefers a path relative to the working directory, and falls back to root plus relative when that
// cannot be worked out or would climb out through "..". With root /work/assets and the program run
// in /work, racer.json shows as assets/racer.json.
std::string ContentCheck::ShownPath(const std::string& relative) const {
    std::filesystem::path p = std::filesystem::path(_root) / relative;
    std::error_code ec;
    std::filesystem::path rel = std::filesystem::relative(p, std::filesystem::current_path(ec), ec);
    if (!ec && !rel.empty() && rel.native().rfind("..", 0) != 0) return rel.generic_string();
    return p.generic_string();
}

// Gives each report the shape path: field: text, which RunCheckContent prints one to a line.
void ContentCheck::Problem(const std::string& relative, const std::string& field, const std::string& text) {
    _problems.push_back(ShownPath(relative) + ": " + field + ": " + text);
}

// Returns null once it has recorded why the file is missing or unreadable, so callers stop on null
// without reporting again.
json ContentCheck::Load(const std::string& relative) {
    std::ifstream in(std::filesystem::path(_root) / relative, std::ios::binary);
    if (!in) {
        Problem(relative, "(file)", "missing");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Depth is measured on the raw text, so a file nested too deeply is refused before the parser
    // works through it.
    if (std::string deep = engine::JsonLimits::DepthError(text.str()); !deep.empty()) {
        Problem(relative, "(file)", "cannot read JSON: " + deep);
        return nullptr;
    }
    try {
        return json::parse(text.str());
    } catch (const json::exception& e) {
        Problem(relative, "(file)", std::string("cannot read JSON: ") + e.what());
        return nullptr;
    }
}

// Checks the shape of the whole block first and the clip names second. Equal size plus the
// presence of each key rules out extra keys as well as absent ones.
void ContentCheck::CheckClips(const std::string& rel, const std::string& field, const json& audio) {
    bool ok = audio.is_object() && audio.size() == CLIPS.size();
    // contains stands before the indexing because a const JSON object may not be indexed by a key
    // it lacks.
    for (const char* key : CLIPS) ok = ok && audio.contains(key) && (audio[key].is_null() || (audio[key].is_string() && !Str(audio[key]).empty()));
    if (!ok) {
        Problem(rel, field, "expected the clips Transition, Land, Air, Water, Snow, Sand, Wood, Climb, each a clip name or null");
        return;
    }
    // Null is a valid entry meaning no clip, so only strings are looked up in the synthesiser.
    for (const char* key : CLIPS)
        if (audio[key].is_string() && !engine::SoundSynth::Has(Str(audio[key])))
            Problem(rel, field + "." + key, "no synthesised clip is called \"" + Str(audio[key]) + "\"");
}

// Checks one model file and hands its JSON back through d; a null animal means the human form.
// False means a field needed for the arithmetic is absent or of the wrong kind. True means the
// numbers can be read, even if range or template problems were recorded, and CheckModels relies on
// that when it compares speeds.
bool ContentCheck::CheckModel(const std::string& name, const char* animal, json& d) {
    const std::string rel = "models/" + name + ".json";
    d = Load(rel);
    if (d.is_null()) return false;
    if (!d.is_object()) {
        Problem(rel, "(file)", "expected a JSON object");
        return false;
    }
    const std::string want = animal ? animal : "";
    if (animal && Str(d.value("_type", json())) != want)
        Problem(rel, "_type", "expected \"" + want + "\", found " + Shown(d.value("_type", json())));
    if (!animal && d.contains("_type"))
        Problem(rel, "_type", "the human form has no animal type");
    bool ok = true;
    for (const char* key : SPEED_FIELDS) {
        if (!key) break;
        // A missing key reads as null here, so absent and mistyped fields share one message.
        const json v = d.value(key, json());
        if (!IsNum(v) || v.get<double>() < 0) {
            Problem(rel, key, "expected a number >= 0, found " + Shown(v));
            ok = false;
        }
    }
    for (const char* key : {"_modelPosition", "_modelSize", "_speedAir"})
        if (!IsVec3(d.value(key, json()))) {
            Problem(rel, key, "expected three numbers, found " + Shown(d.value(key, json())));
            ok = false;
        }
    if (!d.value("_triggerObstacle", json()).is_boolean()) {
        Problem(rel, "_triggerObstacle", "expected true or false");
        ok = false;
    }
    // Does not touch ok: wrong clips are reported, but the model still goes on to the numeric
    // checks.
    CheckClips(rel, "_audioData", d.value("_audioData", json()));
    // The lines below read the numbers without asking again, so a missing or mistyped one has to
    // end the check here. All the type problems have been listed by then.
    if (!ok) return false;
    const double mass = d["_mass"].get<double>(), radius = d["_colliderRadius"].get<double>();
    if (mass < 0.5 || mass > 5) Problem(rel, "_mass", fmt::format("{:.3g} is outside 0.5..5 (it is also the airborne speed)", mass));
    // A capsule is two half spheres with a cylinder between them, so a radius of 0.5 needs a
    // height of at least 1.
    if (radius <= 0 || d["_colliderHeight"].get<double>() < 2 * radius)
        Problem(rel, "_colliderHeight", "a capsule needs height >= 2 x radius > 0");
    if (radius > MAX_RACER_RADIUS) Problem(rel, "_colliderRadius", fmt::format("wider than the {:.2g} a lane leaves free", MAX_RACER_RADIUS));
    if (d["_speedAir"][2].get<double>() >= 0) Problem(rel, "_speedAir", "the fall speed (third component) must be negative");
    const json t = d.value("template", json());
    const std::string variant = t.is_object() ? Str(t.value("variant", json())) : "";
    if (!t.is_object() || variant.empty() || !t.value("_isIgnoreCollisionBehavior", json()).is_boolean()) {
        Problem(rel, "template", "expected a variant (ModelBase, ModelEagle, ModelFish, ModelHuman, ModelSquirrel) and _isIgnoreCollisionBehavior");
    } else {
        if (variant != VariantOf(want)) Problem(rel, "template.variant", "expected " + VariantOf(want) + ", found " + variant);
        // Must be true for the eagle and false for all others, the human form included, whose want
        // is empty.
        if (t["_isIgnoreCollisionBehavior"].get<bool>() != (want == "EAGLE"))
            Problem(rel, "template._isIgnoreCollisionBehavior", "only the self-steering eagle ignores terrain");
        if ((variant == "ModelEagle" || variant == "ModelSquirrel") && !IsVec3(t.value("_sensorPos", json())))
            Problem(rel, "template._sensorPos", "a " + variant + " needs a sensor point (three numbers)");
    }
    return true;
}

// Checks the files one by one, then compares the animals with each other. The comparison needs the
// full set, so it is skipped when any animal's file was unusable. The human file is checked too
// but takes no part in it.
void ContentCheck::CheckModels() {
    json stats = json::object();
    for (size_t i = 0; i < ANIMALS.size(); ++i) {
        json d;
        // Only usable files enter stats, which is why its size tells below whether the set is
        // complete.
        if (CheckModel(std::string(MODEL_NAMES[i]), std::string(ANIMALS[i]).c_str(), d)) stats[std::string(ANIMALS[i])] = d;
    }
    json human;
    CheckModel("Human", nullptr, human);
    if (stats.size() != ANIMALS.size()) return;
    _stats = stats;
    for (size_t i = 0; i < ANIMALS.size(); ++i) {
        const std::string a(ANIMALS[i]);
        if (stats[a]["_triggerObstacle"].get<bool>() != (a == "ELEPHANT"))
            Problem("models/" + std::string(MODEL_NAMES[i]) + ".json", "_triggerObstacle", "only the elephant breaks obstacles");
    }
    for (const auto& [kind, owners] : SPECIALISTS) {
        std::string fastest;
        double limit = -1;
        for (std::string_view a : ANIMALS) {
            // Owners are left out of the limit, so CHEETAH and HORSE, who share LAND, need not
            // outrun each other.
            if (std::find(owners.begin(), owners.end(), a) != owners.end()) continue;
            const double s = GroundSpeed(stats[std::string(a)], kind);
            // Keeps the name along with the speed, because the message says which animal came too
            // close.
            if (s > limit) limit = s, fastest = a;
        }
        for (const std::string& owner : owners) {
            const double s = GroundSpeed(stats[owner], kind);
            // The tiny allowance keeps rounding in the product from failing an owner that sits
            // exactly on the required lead.
            if (s < LEAD * limit - 1e-9) {
                // The owner's position in ANIMALS picks its file name from MODEL_NAMES, so the two
                // arrays must keep the same order and owners must be spelled as in ANIMALS.
                const size_t idx = static_cast<size_t>(std::find(ANIMALS.begin(), ANIMALS.end(), owner) - ANIMALS.begin());
                Problem("models/" + std::string(MODEL_NAMES[idx]) + ".json", "speed on " + kind,
                        fmt::format("{:.3g} leads {} ({:.3g}) by {:.0f} %, needs {:.0f} %", s, fastest, limit,
                                    limit > 0 ? (s / limit - 1) * 100 : 0.0, (LEAD - 1) * 100));
            }
        }
    }
}

// Works in two passes: the folder listing finds files that belong to no country, then the code
// list finds countries whose file is missing or wrong.
void ContentCheck::CheckBotData() {
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened yields no entries instead of
    // throwing; Load then reports the country files as missing in the second pass.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(_root) / "botdata", ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string code = entry.path().stem().string();
        if (std::find(PlayerInfoManager::COUNTRY_CODES.begin(), PlayerInfoManager::COUNTRY_CODES.end(), code) ==
            PlayerInfoManager::COUNTRY_CODES.end())
            Problem("botdata/" + code + ".json", "(file)", "not one of the 17 country codes");
    }
    for (const char* code : PlayerInfoManager::COUNTRY_CODES) {
        const std::string rel = std::string("botdata/") + code + ".json";
        const json d = Load(rel);
        if (d.is_null()) continue;
        if (!d.is_object()) {
            Problem(rel, "(file)", "expected a JSON object");
            continue;
        }
        // The flag: the same drawer the game uses, so whatever it refuses is reported here.
        try {
            engine::JsonReader reader(d);
            (void)BotDataSO::DrawFlag(code, reader);
        } catch (const engine::AssetError& e) {
            // An error that names no field is filed under _flag.
            Problem(rel, e.Field().empty() ? "_flag" : e.Field(), e.Message());
        }
        // Reached even after a refused flag, so the names are checked in the same run.
        const json bots = d.value("_listBot", json());
        if (!bots.is_array()) {
            Problem(rel, "_listBot", "expected a list of {\"Name\", \"Nation\"}");
            continue;
        }
        if (bots.size() < MIN_NAMES) Problem(rel, "_listBot", fmt::format("has {} names, needs at least {}", bots.size(), MIN_NAMES));
        std::set<std::string> seen;
        for (size_t i = 0; i < bots.size(); ++i) {
            const json& b = bots[i];
            // An entry that is not an object reads as two empty strings and gets the same message
            // as a blank name.
            const std::string name = b.is_object() ? Str(b.value("Name", json())) : "";
            const std::string nation = b.is_object() ? Str(b.value("Nation", json())) : "";
            // True for an empty string and for one made only of spaces. The row is skipped before
            // it reaches seen, so two blank names are not reported as duplicates too.
            if (name.find_first_not_of(' ') == std::string::npos || nation.find_first_not_of(' ') == std::string::npos) {
                Problem(rel, fmt::format("_listBot[{}]", i), "expected a non-empty Name and Nation");
                continue;
            }
            if (!seen.insert(name).second) Problem(rel, fmt::format("_listBot[{}].Name", i), "\"" + name + "\" is listed twice");
        }
    }
}

// Reads the rows as level ranges that follow on from 1, each freeing one animal at its end. If the
// list or a row's levels cannot be read, it returns without setting _unlocks; after other problems
// the rows are still kept.
void ContentCheck::CheckUnlocks() {
    const std::string rel = "unlocks.json";
    const json d = Load(rel);
    if (d.is_null()) return;
    const json rows = d.is_object() ? d.value("_unlockInfo", json()) : json();
    if (!rows.is_array() || rows.empty()) {
        Problem(rel, "_unlockInfo", "expected a non-empty list");
        return;
    }
    int nextStart = 1;
    std::set<std::string> seen;
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& r = rows[i];
        const std::string f = fmt::format("_unlockInfo[{}]", i);
        // Without integer levels the next expected start is unknown, so the whole check ends here
        // instead of moving on to the next row.
        if (!r.is_object() || !r.value("StartLevel", json()).is_number_integer() || !r.value("EndLevel", json()).is_number_integer()) {
            Problem(rel, f, "expected integer StartLevel and EndLevel");
            return;
        }
        for (const char* k : {"Outline", "Image", "Name"})
            if (Str(r.value(k, json())).empty()) Problem(rel, f + "." + k, "expected a non-empty string");
        const int start = r["StartLevel"].get<int>(), end = r["EndLevel"].get<int>();
        if (start != nextStart)
            Problem(rel, f + ".StartLevel", fmt::format("{} does not follow on from the previous range (expected {})", start, nextStart));
        if (end < start) Problem(rel, f + ".EndLevel", "ends before it starts");
        // After a range 1..3 the next must start at 4. It follows the end actually found, even
        // when the start was wrong, so one gap is not reported again on the rows after it.
        nextStart = end + 1;
        const std::string a = Str(r.value("Animal", json()));
        auto it = UNLOCK_AFTER.find(a);
        // An unknown animal and a repeated one share this message; only a new, known one has its
        // end level compared.
        if (it == UNLOCK_AFTER.end() || seen.count(a)) {
            Problem(rel, f + ".Animal", "expected one new animal per row (ELEPHANT, CHEETAH, EAGLE, CAMEL, WOLF, RABBIT, SQUIRREL), found " +
                                            Shown(r.value("Animal", json())));
        } else {
            seen.insert(a);
            if (end != it->second) Problem(rel, f + ".EndLevel", fmt::format("{} unlocks after level {}, found {}", a, it->second, end));
        }
    }
    _unlocks = rows;
}

// Checks the shape first and stops if it is wrong, because the reads after it take time and value
// from the keys without asking again.
void ContentCheck::CheckCurve(const std::string& rel, const std::string& field, const json& curve) {
    const json keys = curve.is_object() ? curve.value("keys", json()) : json();
    bool ok = keys.is_array() && keys.size() >= 2;
    for (size_t i = 0; ok && i < keys.size(); ++i)
        for (const char* x : {"time", "value", "inTangent", "outTangent"}) ok = ok && keys[i].is_object() && IsNum(keys[i].value(x, json()));
    if (!ok) {
        Problem(rel, field, "expected keys of {time, value, inTangent, outTangent}, at least two");
        return;
    }
    // The ends must be exactly 0 and 1. Neighbouring keys may share a time, since only a step
    // backwards clears rising: 0, 0.5, 0.5, 1 passes.
    bool rising = keys.front()["time"].get<double>() == 0 && keys.back()["time"].get<double>() == 1;
    for (size_t i = 1; i < keys.size(); ++i) rising = rising && keys[i]["time"].get<double>() >= keys[i - 1]["time"].get<double>();
    if (!rising) Problem(rel, field, "key times must rise from 0 to 1");
    // Separate from the time test, so a curve wrong in both ways gets both messages.
    if (keys.front()["value"].get<double>() != 0 || keys.back()["value"].get<double>() != 1)
        Problem(rel, field, "a speed ramp must go from 0 to 1 (it reaches the target only where it is 1)");
}

void ContentCheck::CheckRacer() {
    const std::string rel = "racer.json";
    const json d = Load(rel);
    if (!d.is_object()) return;
    CheckCurve(rel, "ACCELERATION_CURVE", d.value("ACCELERATION_CURVE", json()));
    CheckCurve(rel, "DECELERATION_CURVE", d.value("DECELERATION_CURVE", json()));
    const json racers = d.value("racers", json());
    // The loop and the lane check below count on exactly three entries, so any other number ends
    // the check.
    if (!racers.is_array() || racers.size() != 3) {
        Problem(rel, "racers", "expected three racers");
        return;
    }
    std::vector<double> lanes;
    for (size_t i = 0; i < 3; ++i) {
        const json& r = racers[i];
        const json isPlayer = r.is_object() ? r.value("_isPlayer", json()) : json();
        // The position in the list decides the role: true is expected at index 0 and false at 1
        // and 2.
        if (!isPlayer.is_boolean() || isPlayer.get<bool>() != (i == 0))
            Problem(rel, fmt::format("racers[{}]._isPlayer", i), "racer 0 is the player, racers 1 and 2 are bots");
        const json pos = r.is_object() ? r.value("_startPos", json()) : json();
        // Only readable positions are collected, so the lane check is skipped when one is missing
        // and its own message stands alone.
        if (IsVec3(pos)) lanes.push_back(pos[0].get<double>());
        else Problem(rel, fmt::format("racers[{}]._startPos", i), "expected three numbers");
        // Reaction times are asked of the bots only.
        if (i == 0) continue;
        const json rng = r.is_object() ? r.value("_reactionTimeRange", json()) : json();
        // The types are tested before the values are read. Equal bounds are allowed, so [0.3, 0.3]
        // passes, while a minimum of 0 does not.
        if (!(rng.is_array() && rng.size() == 2 && IsNum(rng[0]) && IsNum(rng[1]) && rng[0].get<double>() > 0 &&
              rng[0].get<double>() <= rng[1].get<double>()))
            Problem(rel, fmt::format("racers[{}]._reactionTimeRange", i), "expected [min, max] seconds, 0 < min <= max");
    }
    // Sorted because the racers may take the lanes in any order: 1.5, -1.5, 0 passes. LANES is
    // compared entry by entry and must therefore be in rising order.
    std::sort(lanes.begin(), lanes.end());
    if (lanes.size() == 3 && (std::abs(lanes[0] - LANES[0]) > EPS || std::abs(lanes[1] - LANES[1]) > EPS || std::abs(lanes[2] - LANES[2]) > EPS))
        Problem(rel, "racers", "start positions must use the lanes x = -1.5, 0, 1.5");
    CheckClips(rel, "_terrainAudioData", d.value("_terrainAudioData", json()));
}

// Checks the rows one by one, then looks for names in REMOTE_VALUES that no row declared. A name
// counts as declared once it is read, so a wrong type or default is not reported as missing as
// well.
void ContentCheck::CheckRemoteConfig() {
    const std::string rel = "remoteconfig/RemoteConfigData.json";
    const json d = Load(rel);
    if (d.is_null()) return;
    const json rows = d.is_object() ? d.value("data", json()) : json();
    if (!rows.is_array()) {
        Problem(rel, "data", "expected a list of {VariableName, Type, DefaultValue}");
        return;
    }
    std::set<std::string> declared;
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& r = rows[i];
        const std::string f = fmt::format("data[{}]", i);
        const std::string name = r.is_object() ? Str(r.value("VariableName", json())) : "";
        if (name.empty()) {
            Problem(rel, f + ".VariableName", "expected a non-empty name");
            continue;
        }
        if (!declared.insert(name).second) Problem(rel, f + ".VariableName", "\"" + name + "\" is declared twice");
        const std::string type = Str(r.value("Type", json()));
        if (type != "NUMBER" && type != "BOOLEAN" && type != "STRING") {
            Problem(rel, f + ".Type", "expected NUMBER, BOOLEAN or STRING, found " + Shown(r.value("Type", json())));
            // Without a known type there is no rule to hold the default against, so the row ends
            // here.
            continue;
        }
        const json def = r.value("DefaultValue", json());
        if (!def.is_string()) {
            Problem(rel, f + ".DefaultValue", "expected a string");
            continue;
        }
        const std::string v = def.get<std::string>();
        if (type == "NUMBER") {
            // stoi accepts trailing text and tells through used how far it got: 12abc stops at 2
            // of 5 characters and fails. It throws on text without a number and on values beyond
            // int, and both end as not ok.
            size_t used = 0;
            bool ok = !v.empty();
            try {
                (void)std::stoi(v, &used);
                ok = ok && used == v.size();
            } catch (...) {
                ok = false;
            }
            if (!ok) Problem(rel, f + ".DefaultValue", "\"" + v + "\" is not a decimal integer");
            const json lo = r.value("Min", json()), hi = r.value("Max", json());
            // The range is required even when the default is bad. The default is compared only
            // once it has parsed, since stod throws on text that is no number.
            if (!lo.is_number() || !hi.is_number() || lo.get<double>() > hi.get<double>())
                Problem(rel, f, "a NUMBER needs a range: \"Min\" and \"Max\", numbers with Min <= Max");
            else if (ok && (std::stod(v) < lo.get<double>() || std::stod(v) > hi.get<double>()))
                Problem(rel, f + ".DefaultValue", "\"" + v + "\" is outside [Min, Max]");
        } else if (type == "BOOLEAN" && v != "true" && v != "false") {
            Problem(rel, f + ".DefaultValue", "\"" + v + "\" is not true or false");
        }
    }
    for (const char* name : REMOTE_VALUES)
        if (!declared.count(name)) Problem(rel, "data", std::string("the game reads \"") + name + "\" but it is not declared");
}

// Runs the file through the ZooData reader, then through its rule check, which is given the level
// where each animal first appears. A file the reader refuses ends the check, as there is no data
// to hold the rules against.
void ContentCheck::CheckZoo() {
    const std::string rel = ZooData::FILE;
    const json file = Load(rel);
    if (file.is_null()) return;
    ZooData data;
    try {
        data = ZooData::FromJson(engine::JsonReader(file));
    } catch (const engine::AssetError& e) {
        Problem(rel, e.Field().empty() ? "(file)" : e.Field(), e.Message());
        return;
    }
    // The race level at which each animal is first offered: the first level whose map lists it.
    std::map<Configs::ANIMAL_TYPE, int> firstOffered;
    // Counts down so that each write replaces one from a higher level and the lowest remains: an
    // animal listed at levels 9 and 4 ends with 4.
    for (int n = TOTAL_LEVEL; n >= 1; --n) {
        std::ifstream in(std::filesystem::path(_root) / fmt::format("levels/Level{:02}.json", n), std::ios::binary);
        // Parsing with exceptions off turns a missing or broken level into a discarded value,
        // which the next line skips.
        const json level = json::parse(in, nullptr, false);
        if (level.is_discarded() || !level.is_object() || !level.contains("_listAnimal") || !level["_listAnimal"].is_array()) continue;
        for (const json& a : level["_listAnimal"])
            if (a.is_string())
                if (auto type = Configs::ParseAnimal(a.get<std::string>())) firstOffered[*type] = n;
    }
    for (const std::string& p : ZooData::Check(data, firstOffered)) {
        // Splits "field: text" at the first separator. Without one, substr up to npos gives the
        // whole string, which then serves as both field and text.
        const size_t colon = p.find(": ");
        Problem(rel, p.substr(0, colon), colon == std::string::npos ? p : p.substr(colon + 2));
    }
}

// The problems go to standard output and their count to standard error, so the list can be
// redirected on its own. Returns 1 if there was any problem, otherwise 0.
int RunCheckContent() {
    const std::string root = engine::Resources::Root();
    ContentCheck check(root);
    const std::vector<std::string> problems = check.Run();
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "check-content: %zu problem(s) in %s\n", problems.size(), root.c_str());
        return 1;
    }
    std::printf("content OK: %d levels, 11 models, 17 bot-data files, unlocks, racer template, remote configuration, zoo, spirit animals (%s)\n",
                TOTAL_LEVEL, root.c_str());
    return 0;
}
