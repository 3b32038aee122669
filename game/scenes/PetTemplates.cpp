/*
 * Turns a path such as Prefabs/Pets/Pet_3 into a companion object: the number after the prefix
 * picks a catalogue row, the row gives the path of a look, and the look is instantiated with a
 * PetController on its root. Register has to run before such a path is instantiated, as it
 * installs both the catalogue loader and the prefix builder. A malformed or unknown index throws,
 * while a look without a template only costs a warning and a glow.
 */
#include "scenes/PetTemplates.h"

#include <charconv>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "pets/PetController.h"
#include "pets/PetDataSO.h"

namespace {

constexpr const char* PREFIX = "Prefabs/Pets/Pet_";

// While a look is not registered the companion is a small soft-yellow glow, so the race still
// shows where it rides.
engine::GameObject* GlowOrb(const std::string& name, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    engine::GameObject* orb = engine::GameObject::Create("Glow", root->transform());
    orb->AddComponent<engine::MeshFilter>()->SetMesh(engine::MeshBuilder::IcoSphere(0.12f, 2));
    // Built on the first call and shared by every orb after it, so changing this material changes
    // them all.
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>("Unlit");
        m->name = "PetGlow";
        m->color = {1.0f, 0.95f, 0.55f, 1.0f};
        return m;
    }();
    orb->AddComponent<engine::MeshRenderer>()->material = material;
    return root;
}

engine::GameObject* BuildPet(const std::string& path, engine::Transform* parent) {
    const std::string id = path.substr(std::char_traits<char>::length(PREFIX));
    int index = 0;
    // from_chars stops at the first character that is not part of a number, so "3x" parses as 3
    // with `end` short of the string's end; the second test rejects it. An empty id comes back as
    // an error.
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), index);
    if (ec != std::errc() || end != id.data() + id.size()) throw std::runtime_error(path + ": \"" + id + "\" is not a spirit-animal index");
    const auto table = PetDataSO::Get();
    if (!table->Find(index)) throw std::runtime_error(path + ": no spirit animal with Index " + id + " in " + PetDataSO::FILE);
    const std::string look = table->LookPath(index);
    engine::GameObject* pet = nullptr;
    if (engine::Resources::HasTemplate(look)) pet = engine::Resources::Instantiate(look, parent);
    if (!pet) {
        engine::Log::Warning("{}: look \"{}\" is not registered; showing a glow instead", path, look);
        pet = GlowOrb("Pet", parent);
    }
    pet->SetName("Pet_" + id);
    pet->AddComponent<PetController>();
    return pet;
}

}  // namespace

namespace PetTemplates {

void Register() {
    PetDataSO::RegisterLoader();
    engine::Resources::RegisterTemplatePrefix(PREFIX, BuildPet);
}

}  // namespace PetTemplates
