// The reader of an animal's file, assets/models/<Model>.json: its stats (ModelStats) and its
// model template's part (component variant, editor flags, look). The stats loader, the model
// template and `wildlane check-content` all read through ModelFile::Read, so they agree on every
// file. Rules (docs/content.md "Animals"):
//
//   field                         rule
//   _type                         the file's animal (MONKEY for Monkey.json ...); Human.json has none
//   _mass                         0.5..5 (also the airborne speed, units/s)
//   _colliderRadius               0.05..0.5 (a lane leaves 0.5 free)
//   _colliderHeight               2 x radius .. 3
//   _modelPosition                three numbers within -5..5
//   _modelSize                    three numbers within 0.1..10
//   _triggerObstacle              true for the elephant only
//   _audioData                    Transition, Land, Air, Water, Snow, Sand, Wood, Climb: a clip or null
//   _speedLand .. _speedClimb     0..20 units/s
//   _speedAir                     [forward 0..20, up 0..20, fall -20..-0.01]
//   template.variant              ModelEagle, ModelFish, ModelSquirrel for those animals, ModelHuman
//                                 for the human form, ModelBase for the rest
//   template._isIgnoreCollisionBehavior  true for the eagle only
//   template._sensorPos           eagle and squirrel only (required there), within -2..2
//   template.look                 body and accent "#RRGGBB", features from LOOK_FEATURES, each once
//
// Unknown keys are refused everywhere.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/ModelStats.h"

namespace engine {
class JsonReader;
}

// The template part of a model file: which component, its editor flags and its look.
struct ModelTemplateInfo {
    std::string variant = "ModelBase";
    bool ignoreCollision = false;
    glm::vec3 sensorPos{0.0f};
    glm::vec4 body{0.6f, 0.6f, 0.6f, 1};
    glm::vec4 accent{0.3f, 0.3f, 0.3f, 1};
    std::vector<std::string> features;
};

struct ModelFile {
    // Silhouette features the model builder and the previews know.
    static constexpr std::array<std::string_view, 23> LOOK_FEATURES{
        "mane",      "long_legs", "tail",       "fins",      "tail_fin",   "trunk",          "big_ears",
        "tusks",     "spots",     "long_tail",  "wings",     "beak",       "white_head",     "long_ears",
        "puff_tail", "bushy_tail", "glide_membrane", "pointed_ears", "hump", "long_neck",    "round_ears",
        "cap",       "backpack"};
    static constexpr std::string_view HUMAN = "Human";

    ModelStats stats;   // what the racer's ModelDataSO is made from
    ModelTemplateInfo look;

    // `model` is the file's model name ("Horse", "Human"): the ten animals and the human form
    // must carry their own type; another name (a test's own model) may carry any.
    // Throws engine::AssetError naming the field and quoting the value.
    static ModelFile Read(const engine::JsonReader& file, std::string_view model);
    // The model name of a "Prefabs/Models/<Model>" path.
    static std::string ModelOf(const std::string& path);
};
