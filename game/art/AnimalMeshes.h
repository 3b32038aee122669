// The racers' bodies: a low-poly, rounded figure per animal (and the human form) with a silhouette
// a child knows at a glance, one clear body colour, and zoo skins that recolour a trim (collar,
// saddle, bands, cap) natural / silver / gold for zoo levels 0 / 1 / 2. A figure is one mesh on a
// small bone rig (AnimalRig) that AnimalPose moves, standing on y = 0, facing +z, scaled to fill
// the animal's collider (capsule radius r, height h): height h, width and length within
// 2 * max(r, h / 2).
//
// Skins are materials "Materials/M_{Model}{Level}" (Lit, white, with the 2x1 trim texture), added
// to engine::Resources by RegisterMaterials() at start-up; Skin() answers the same shared objects.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "art/AnimalMeshesRig.h"
#include "art/AnimalPose.h"
#include "core/Configs.h"

namespace engine {
class BlendShapes;
class GameObject;
class Material;
class MeshRenderer;
}

class AnimalMeshes {
public:
    static constexpr int SKIN_LEVELS = 3;              // zoo levels 0, 1, 2
    static constexpr const char* HUMAN = "Human";
    static constexpr const char* GLIDE_SHAPE = "Glide";  // the squirrel's blend shape 0

    // The collider a figure is fitted to (metres).
    struct Fit {
        float radius = 0.25f;
        float height = 0.5f;
    };

    struct Model {
        std::string name;                            // "Horse", "Human", ...
        std::shared_ptr<const AnimalRig> rig;        // bind mesh and bones
        std::shared_ptr<engine::Material> material;  // the skin of the requested level
        AnimalPose::Gait gait = AnimalPose::Gait::GALLOP;
        Fit fit;
        bool hasGlide = false;                       // the squirrel: wants a "Glide" blend shape
        glm::vec4 bodyColor{1};                      // the one clear colour (linear 0..1)
    };

    // The parts an Attach call made on the model object.
    struct Body {
        engine::MeshRenderer* renderer = nullptr;    // the racer's skin slot
        AnimalPose* pose = nullptr;
        engine::BlendShapes* blend = nullptr;        // only for the squirrel
    };

    // "Monkey" .. "Camel" in ANIMAL_TYPE order, then "Human".
    static const std::vector<std::string>& ModelNames();
    // The collider of each model in assets/models (the default fit).
    static Fit DefaultFit(const std::string& modelName);

    // Builds the figure; zoo levels outside 0..2 are clamped. Throws std::invalid_argument naming
    // the model for an unknown name.
    static Model Build(const std::string& modelName, int zooLevel);
    static Model Build(const std::string& modelName, int zooLevel, const Fit& fit);
    static Model Build(Configs::ANIMAL_TYPE type, int zooLevel);

    // Puts the figure on `target`: a MeshFilter with its own copy of the mesh, a MeshRenderer with
    // the skin, an AnimalPose driven by `animator` (or the Animator on `target`), and for the
    // squirrel a BlendShapes with shape 0 "Glide".
    static Body Attach(engine::GameObject* target, const Model& model, engine::Animator* animator = nullptr);

    // Adds "Materials/M_{Model}{0..2}" for every model (Human included) to engine::Resources;
    // calling it again (after Resources::Clear) adds them again.
    static void RegisterMaterials();
    static std::shared_ptr<engine::Material> Skin(const std::string& modelName, int zooLevel);
    static std::string SkinPath(const std::string& modelName, int zooLevel);
    // The trim colour of a skin (linear 0..1): the animal's accent, silver, gold.
    static glm::vec4 TrimColor(const std::string& modelName, int zooLevel);

private:
    static AnimalRig BuildRig(const std::string& modelName);   // design units, before fitting
};
