// Picks the figure by model name, fits it to the collider, and makes and registers the skins.
#include "art/AnimalMeshes.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

#include <fmt/format.h>

#include "art/AnimalMeshesCatalog.h"
#include "art/AnimalMeshesParts.h"
#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BlendShapes.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

// One row per model; `build` returns a new rig in design units, which Build then scales to the
// fit.
struct Entry {
    const char* name;
    AnimalRig (*build)();
    AnimalPose::Gait gait;
    AnimalMeshes::Fit fit;   // the collider in assets/models/<name>.json
    uint32_t body;           // the one clear colour
    uint32_t trim;           // the skin trim at zoo level 0
};

using G = AnimalPose::Gait;
// Each name from ModelNames needs a row here, or RegisterMaterials throws when it asks for the
// level 0 trim.
const Entry ENTRIES[] = {
    {"Monkey", AnimalCatalog::Monkey, G::BIPED, {0.25f, 0.6f}, 0x8D5A2E, 0xE53935},
    {"Horse", AnimalCatalog::Horse, G::GALLOP, {0.3f, 0.9f}, 0xB5562A, 0xC62828},
    {"Fish", AnimalCatalog::Fish, G::SWIM, {0.25f, 0.5f}, 0xFF8C1A, 0xFFFFFF},
    {"Elephant", AnimalCatalog::Elephant, G::GALLOP, {0.45f, 1.2f}, 0x8E9AA6, 0x8E44AD},
    {"Cheetah", AnimalCatalog::Cheetah, G::GALLOP, {0.28f, 0.7f}, 0xF2B134, 0xC62828},
    {"Eagle", AnimalCatalog::Eagle, G::FLY, {0.25f, 0.5f}, 0x5B3A1E, 0xFFFFFF},
    {"Rabbit", AnimalCatalog::Rabbit, G::HOP, {0.22f, 0.5f}, 0xF4F1EA, 0xF06292},
    {"Squirrel", AnimalCatalog::Squirrel, G::GALLOP, {0.2f, 0.45f}, 0xD2691E, 0x2E7D32},
    {"Wolf", AnimalCatalog::Wolf, G::GALLOP, {0.28f, 0.75f}, 0x6E7B8B, 0xC62828},
    {"Camel", AnimalCatalog::Camel, G::GALLOP, {0.35f, 1.1f}, 0xD8B26E, 0xE53935},
    {"Human", AnimalCatalog::Human, G::BIPED, {0.25f, 0.8f}, 0x3C78D8, 0xE53935},
    {"Mascot", AnimalCatalog::Mascot, G::BIPED, {0.8f, 1.6f}, 0xFFD43B, 0xFFC21A},
};
constexpr uint32_t SILVER = 0xC9D1DB;
constexpr uint32_t GOLD = 0xFFC21A;

// The match is exact and case-sensitive. The reference points into the static table, so callers
// may keep it.
const Entry& Find(const std::string& name) {
    for (const auto& e : ENTRIES)
        if (name == e.name) return e;
    std::string known;
    for (const auto& e : ENTRIES) known += (known.empty() ? "" : ", ") + std::string(e.name);
    throw std::invalid_argument(fmt::format("AnimalMeshes: unknown model \"{}\" (expected one of {})", name, known));
}

// With three levels, -1 becomes 0 and 7 becomes 2.
int ClampLevel(int level) { return std::clamp(level, 0, AnimalMeshes::SKIN_LEVELS - 1); }

// Keyed by skin path. The cache holds a reference to each skin, so a skin outlives the racers that
// wear it.
std::map<std::string, std::shared_ptr<engine::Material>>& SkinCache() {
    static std::map<std::string, std::shared_ptr<engine::Material>> cache;
    return cache;
}

// Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Channels must lie in 0..1 to fit a
// byte; alpha is always opaque.
glm::u8vec4 Bytes(const glm::vec4& c) {
    return {static_cast<uint8_t>(c.r * 255 + 0.5f), static_cast<uint8_t>(c.g * 255 + 0.5f),
            static_cast<uint8_t>(c.b * 255 + 0.5f), 255};
}

}  // namespace

// Built once, on first use. The human form is not an ANIMAL_TYPE, so it is appended by hand.
const std::vector<std::string>& AnimalMeshes::ModelNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (int i = 0; i < Configs::ANIMAL_COUNT; ++i) list.push_back(Utils::GetModelName(static_cast<Configs::ANIMAL_TYPE>(i)));
        list.emplace_back(HUMAN);
        return list;
    }();
    return names;
}

AnimalMeshes::Fit AnimalMeshes::DefaultFit(const std::string& modelName) { return Find(modelName).fit; }

// Bypasses the cache of fitted rigs: each call builds a new one.
AnimalRig AnimalMeshes::BuildRig(const std::string& modelName) { return Find(modelName).build(); }

AnimalMeshes::Model AnimalMeshes::Build(Configs::ANIMAL_TYPE type, int zooLevel) {
    return Build(Utils::GetModelName(type), zooLevel);
}

// The shorter overloads end in the one that takes a fit, so the checks and the rig cache apply to
// them too.
AnimalMeshes::Model AnimalMeshes::Build(const std::string& modelName, int zooLevel) {
    return Build(modelName, zooLevel, DefaultFit(modelName));
}

AnimalMeshes::Model AnimalMeshes::Build(const std::string& modelName, int zooLevel, const Fit& fit) {
    const Entry& entry = Find(modelName);
    // Written as a negated `>` so that NaN is refused as well. This must come before the map
    // lookup, because a NaN key would break the map's ordering.
    if (!(fit.radius > 0) || !(fit.height > 0))
        throw std::invalid_argument(fmt::format("AnimalMeshes: model \"{}\": collider radius {} and height {} must be positive",
                                                modelName, fit.radius, fit.height));
    // A fitted rig depends on the model and the fit alone and is never changed once built, so
    // every racer of a level (each animal is instantiated per racer, per level) shares one.
    static std::map<std::tuple<std::string, float, float>, std::shared_ptr<const AnimalRig>> fitted;
    // Creates an empty slot on a miss. If building throws, the slot stays empty and the next call
    // tries again.
    std::shared_ptr<const AnimalRig>& shared = fitted[{entry.name, fit.radius, fit.height}];
    if (!shared) {
        AnimalRig rig = entry.build();
        // Fit: feet on y = 0, centred over the collider's axis, as large as the envelope allows.
        const engine::Bounds design = rig.Finish(modelName).GetBounds();
        // The floor keeps a figure that is flat along an axis from dividing by zero below.
        const glm::vec3 size = glm::max(design.Size(), glm::vec3(1e-4f));
        // For the horse (radius 0.3, height 0.9) this is 2 * max(0.3, 0.45) = 0.9.
        const float reach = 2.0f * std::max(fit.radius, fit.height * 0.5f);
        // One scale for all axes keeps the proportions, so the tightest axis decides. A design 1
        // wide, 2 tall and 3 long in the horse's fit gives min(0.45, 0.9, 0.3) = 0.3, and stands
        // 0.6 tall.
        const float scale = std::min({fit.height / size.y, reach / size.x, reach / size.z});
        const glm::vec3 centre = design.Center();
        // The offset comes from the bounds before scaling, so it is in design units.
        rig.Reframe(scale, {-centre.x, -design.min.y, -centre.z});
        // The first Finish served to measure the design; this one runs on the reframed rig that is
        // kept.
        rig.Finish(modelName);
        shared = std::make_shared<const AnimalRig>(std::move(rig));
    }

    Model model;
    model.name = entry.name;
    model.rig = shared;
    model.material = Skin(modelName, zooLevel);
    model.gait = entry.gait;
    model.fit = fit;
    // Tied to the table's name: Attach adds the glide blend shape only when this is set.
    model.hasGlide = modelName == "Squirrel";
    model.bodyColor = AnimalParts::Hex(entry.body);
    return model;
}

// Arguments are checked before any component is added, so a refused call leaves the target
// unchanged.
AnimalMeshes::Body AnimalMeshes::Attach(engine::GameObject* target, const Model& model, engine::Animator* animator) {
    if (!target || !model.rig) throw std::invalid_argument("AnimalMeshes::Attach needs a target object and a built model");
    Body body;
    // The deferred copy holds its own reference to the rig, so it can still be made after the
    // Model is gone.
    auto* filter = target->AddComponent<engine::MeshFilter>();
    // Each body gets its own copy of the bind mesh to skin, made when it is first drawn or posed
    // (a headless race never copies it).
    filter->mesh = engine::Mesh::Deferred(model.rig->BindMesh().name, [rig = model.rig] { return rig->BindMesh(); });
    body.renderer = target->AddComponent<engine::MeshRenderer>();
    body.renderer->material = model.material;
    if (model.hasGlide) {
        body.blend = target->AddComponent<engine::BlendShapes>();
        body.blend->AddBlendShape(GLIDE_SHAPE);
    }
    body.pose = target->AddComponent<AnimalPose>();
    // The pose gets the same mesh object the filter draws, so skinning it changes what is seen.
    body.pose->Setup(model.rig, filter->mesh, model.gait, model.fit.height);
    if (animator) body.pose->SetAnimator(animator);
    if (body.blend) body.pose->SetBlendShapes(body.blend);
    // Comes last, once the animator and blend shapes are connected, so the first pose can use
    // them.
    body.pose->ApplyPose();
    return body;
}

// The level is clamped here too: ("Horse", 5) gives "Materials/M_Horse2".
std::string AnimalMeshes::SkinPath(const std::string& modelName, int zooLevel) {
    return fmt::format("Materials/M_{}{}", modelName, ClampLevel(zooLevel));
}

// Only level 0 depends on the model; silver and gold are the same for all.
glm::vec4 AnimalMeshes::TrimColor(const std::string& modelName, int zooLevel) {
    const int level = ClampLevel(zooLevel);
    return AnimalParts::Hex(level == 0 ? Find(modelName).trim : level == 1 ? SILVER : GOLD);
}

// Made on first request and shared afterwards, so changing a returned material changes every racer
// wearing that skin. Levels that clamp to the same value share one material.
std::shared_ptr<engine::Material> AnimalMeshes::Skin(const std::string& modelName, int zooLevel) {
    const std::string path = SkinPath(modelName, zooLevel);
    auto& slot = SkinCache()[path];
    if (!slot) {
        auto texture = engine::Texture::Create(path + "_Trim", 2, 1, {255, 255, 255, 255});
        // Without filtering, the white texel and the trim texel cannot blend into each other where
        // they meet.
        texture->filterLinear = false;
        texture->SetPixel(1, 0, Bytes(TrimColor(modelName, zooLevel)));
        slot = std::make_shared<engine::Material>("Lit");
        // Drops the folder: "Materials/M_Horse0" is named "M_Horse0".
        slot->name = path.substr(path.find('/') + 1);
        slot->texture = std::move(texture);
    }
    return slot;
}

// Adds the cached materials themselves, so a lookup through Resources and a call to Skin give the
// same object, even after registering again.
void AnimalMeshes::RegisterMaterials() {
    for (const auto& name : ModelNames())
        for (int level = 0; level < SKIN_LEVELS; ++level)
            engine::Resources::Add<engine::Material>(SkinPath(name, level), Skin(name, level));
}
