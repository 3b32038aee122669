/*
 * Turns one parsed animal file into a ModelFile, stopping at the first value that breaks a rule.
 * Read first settles which animal the file is for, from the model name and its _type, because that
 * answer decides later rules: who breaks obstacles, and which variant, collision flag and sensor
 * point ReadTemplate accepts. The checks lean on Fail throwing, since the code after a failed
 * check uses the value as if it had passed.
 */
#include "content/ModelFile.h"

#include <algorithm>
#include <cctype>

#include "core/ReadRules.h"
#include "core/Configs.h"
#include "engine/assets/JsonReader.h"

namespace {

constexpr double MAX_SPEED = 20;   // units/s; the fastest animal runs 8

// No type means the human form here, so a test's own model without a _type must also use
// ModelHuman.
const char* VariantOf(std::optional<Configs::ANIMAL_TYPE> type) {
    if (!type) return "ModelHuman";
    switch (*type) {
        case Configs::ANIMAL_TYPE::EAGLE: return "ModelEagle";
        case Configs::ANIMAL_TYPE::FISH: return "ModelFish";
        case Configs::ANIMAL_TYPE::SQUIRREL: return "ModelSquirrel";
        default: return "ModelBase";
    }
}

// The animal a committed model name stands for: nullopt for the human form, and `known` false
// for a name that is neither (a test's own model).
std::optional<Configs::ANIMAL_TYPE> AnimalOfModel(std::string_view model, bool& known) {
    known = true;
    if (model == ModelFile::HUMAN) return std::nullopt;
    for (int a = 0; a < Configs::ANIMAL_COUNT; ++a) {
        const auto type = static_cast<Configs::ANIMAL_TYPE>(a);
        std::string name(Configs::Name(type));
        // Model names keep only the first letter in upper case, so HORSE becomes Horse before the
        // comparison.
        std::transform(name.begin() + 1, name.end(), name.begin() + 1, [](char c) { return static_cast<char>(std::tolower(c)); });
        if (name == model) return type;
    }
    known = false;
    return std::nullopt;
}

ModelTemplateInfo ReadTemplate(const engine::JsonReader& t, std::optional<Configs::ANIMAL_TYPE> type) {
    ModelTemplateInfo info;
    ReadRules::KnownKeys(t, {"variant", "_isIgnoreCollisionBehavior", "_sensorPos", "look"});
    info.variant = t.String("variant");
    const std::string expected = VariantOf(type);
    if (info.variant != expected)
        t["variant"].Fail("expected \"" + expected + "\" for " + (type ? std::string(Configs::Name(*type)) : "the human form") + ", got " +
                          ReadRules::Quote(info.variant));
    info.ignoreCollision = t.Bool("_isIgnoreCollisionBehavior");
    const bool eagle = type == Configs::ANIMAL_TYPE::EAGLE;
    // The test works both ways: an eagle with false fails, as does any other form with true. An
    // empty type equals no animal, so the human form counts as not an eagle.
    if (info.ignoreCollision != eagle) t["_isIgnoreCollisionBehavior"].Fail("only the self-steering eagle ignores terrain");
    // The variant was matched to the type above, so testing it amounts to testing the animal.
    const bool sensing = info.variant == "ModelEagle" || info.variant == "ModelSquirrel";
    if (sensing) info.sensorPos = ReadRules::Vec3(t, "_sensorPos", -2, 2);
    else if (t["_sensorPos"].Exists()) t["_sensorPos"].Fail("only ModelEagle and ModelSquirrel carry a sensor point");
    const engine::JsonReader look = t.Object("look");
    ReadRules::KnownKeys(look, {"body", "accent", "features"});
    info.body = ReadRules::Colour(look["body"]);
    info.accent = ReadRules::Colour(look["accent"]);
    for (const engine::JsonReader& f : look.Array("features")) {
        const std::string name = f.AsString();
        if (std::find(ModelFile::LOOK_FEATURES.begin(), ModelFile::LOOK_FEATURES.end(), name) == ModelFile::LOOK_FEATURES.end()) {
            std::string list;
            for (std::string_view k : ModelFile::LOOK_FEATURES) list += (list.empty() ? "" : ", ") + std::string(k);
            f.Fail("unknown feature " + ReadRules::Quote(name) + " (expected " + list + ")");
        }
        // Checked against the names accepted so far: mane, tail, mane fails on the third entry.
        if (std::find(info.features.begin(), info.features.end(), name) != info.features.end())
            f.Fail("feature " + ReadRules::Quote(name) + " is listed twice");
        info.features.push_back(name);
    }
    return info;
}

}  // namespace

// For Prefabs/Models/Horse the last slash is at 14, so the name starts at 15. With no slash
// find_last_of gives npos, and adding 1 wraps to 0, which returns the whole string.
std::string ModelFile::ModelOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

ModelFile ModelFile::Read(const engine::JsonReader& r, std::string_view model) {
    // Runs before any field is read, so a misspelt optional key such as _type is refused under its
    // own name rather than taken for absent.
    ReadRules::KnownKeys(r, {"_type", "_mass", "_colliderRadius", "_colliderHeight", "_modelPosition", "_modelSize", "_triggerObstacle",
                             "_audioData", "_speedLand", "_speedWater", "_speedSnow", "_speedSand", "_speedWood", "_speedClimb",
                             "_speedAir", "template"});
    ModelFile file;
    ModelStats& d = file.stats;
    bool known = false;
    std::optional<Configs::ANIMAL_TYPE> type = AnimalOfModel(model, known);
    if (r.Has("_type")) {
        const std::string name = r.String("_type");
        auto parsed = Configs::ParseAnimal(name);
        if (!parsed)
            r["_type"].Fail("unknown animal " + ReadRules::Quote(name) +
                            " (expected MONKEY, HORSE, FISH, ELEPHANT, CHEETAH, EAGLE, RABBIT, SQUIRREL, WOLF, CAMEL)");
        // For Human the expected type is empty, so any parsed animal differs from it and is
        // refused.
        if (known && parsed != type)
            r["_type"].Fail(type ? "expected \"" + std::string(Configs::Name(*type)) + "\" in " + std::string(model) + ".json, got " + ReadRules::Quote(name)
                                 : "the human form has no animal type");
        // A test's own model takes its type from the file, and the rules below follow it. Without
        // a _type, d._type keeps its MONKEY default, so the stats alone don't mark the human form.
        type = parsed;
        d._type = *parsed;
    } else if (known && type) {
        r["_type"].Fail("missing (expected \"" + std::string(Configs::Name(*type)) + "\")");
    }
    d._mass = ReadRules::Float(r, "_mass", 0.5, 5);
    d._colliderRadius = ReadRules::Float(r, "_colliderRadius", 0.05, 0.5);
    // The lower bound depends on the radius read just above, as a capsule can't be shorter than
    // its two caps: radius 0.2 needs a height of at least 0.4.
    d._colliderHeight = ReadRules::Float(r, "_colliderHeight", 2.0 * d._colliderRadius, 3);
    d._modelPosition = ReadRules::Vec3(r, "_modelPosition", -5, 5);
    d._modelSize = ReadRules::Vec3(r, "_modelSize", 0.1, 10);
    d._triggerObstacle = r.Bool("_triggerObstacle");
    if (d._triggerObstacle != (type == Configs::ANIMAL_TYPE::ELEPHANT)) r["_triggerObstacle"].Fail("only the elephant breaks obstacles");
    d._audioData = AudioData::FromJson(r.Object("_audioData"));
    d._speedLand = ReadRules::Float(r, "_speedLand", 0, MAX_SPEED);
    d._speedWater = ReadRules::Float(r, "_speedWater", 0, MAX_SPEED);
    d._speedSnow = ReadRules::Float(r, "_speedSnow", 0, MAX_SPEED);
    d._speedSand = ReadRules::Float(r, "_speedSand", 0, MAX_SPEED);
    d._speedWood = ReadRules::Float(r, "_speedWood", 0, MAX_SPEED);
    d._speedClimb = ReadRules::Float(r, "_speedClimb", 0, MAX_SPEED);
    const engine::JsonReader air = r["_speedAir"];
    if (!air.IsArray() || air.Size() != 3) air.Fail("expected [forward, up, fall]" + (air.Exists() ? ", got " + ReadRules::QuoteValue(air.Json()) : ""));
    // The upper limit for fall is -0.01, so zero is refused and the value points down.
    d._speedAir = {ReadRules::Number(air[0], 0, MAX_SPEED), ReadRules::Number(air[1], 0, MAX_SPEED), ReadRules::Number(air[2], -MAX_SPEED, -0.01)};
    file.look = ReadTemplate(r.Object("template"), type);
    return file;
}
