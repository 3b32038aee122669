// The companions' names, templates and shared materials: builds a creature's objects from its
// design, with meshes made on first draw and shared by every instance of the look.
#include "art/PetLooks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace {

std::shared_ptr<engine::Material> MakeMaterial(const char* name, bool blended) {
    auto m = std::make_shared<engine::Material>("Unlit");
    m->name = name;
    if (blended) {
        m->renderQueue = engine::Material::TRANSPARENT_QUEUE;
        m->SetInt("_Cull", 0);   // thin wings and the bell's inside show from both sides
    }
    return m;
}

// A white round glow, brightest in the middle and fading to nothing at the edge; the halo's
// vertex colour tints it.
std::shared_ptr<engine::Texture> HaloTexture() {
    constexpr int N = 64;
    auto t = engine::Texture::Create("PetHalo", N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float dx = (x + 0.5f) / N * 2 - 1, dy = (y + 0.5f) / N * 2 - 1;
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            const float soft = (1 - d) * (1 - d);
            const float core = std::max(0.0f, 1 - d * 2.2f);
            const float a = std::min(1.0f, soft * 0.9f + core * core * 0.4f);
            t->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(255 * a))});
        }
    return t;
}

const std::shared_ptr<engine::Material>& SurfaceMaterial(PetLooks::Surface surface) {
    static const std::shared_ptr<engine::Material> glow = MakeMaterial("M_PetGlow", false);
    static const std::shared_ptr<engine::Material> soft = MakeMaterial("M_PetSoft", true);
    static const std::shared_ptr<engine::Material> halo = [] {
        auto m = MakeMaterial("M_PetHalo", true);
        m->texture = HaloTexture();
        return m;
    }();
    switch (surface) {
        case PetLooks::Surface::Soft: return soft;
        case PetLooks::Surface::Halo: return halo;
        case PetLooks::Surface::Glow:
        case PetLooks::Surface::Fire: break;
    }
    return glow;
}

// Soft light baked into the vertex colours: brighter on top and towards the viewer, a touch
// darker underneath, so an unlit body keeps its roundness. Fire, see-through parts and the halo
// keep their flat colour: they are the light.
void BakeLight(engine::Mesh& mesh) {
    for (size_t i = 0; i < mesh.colors.size() && i < mesh.normals.size(); ++i) {
        const glm::vec3 n = mesh.normals[i];
        const float light = 0.80f + 0.22f * n.y + 0.06f * n.z;
        glm::vec3 c = glm::vec3(mesh.colors[i]) * light;
        c += (glm::vec3(1.0f) - c) * (0.10f * std::max(0.0f, n.y));   // a pale sheen on the crown
        mesh.colors[i] = {glm::clamp(c, 0.0f, 1.0f), mesh.colors[i].a};
    }
}

// One mesh per look and part, made when first drawn and shared by every instance after.
std::shared_ptr<engine::Mesh> PartMesh(const std::string& look, const PetLooks::Part& part) {
    static std::map<std::string, std::shared_ptr<engine::Mesh>> made;
    const std::string name = fmt::format("Pet_{}_{}", look, part.name);
    auto it = made.find(name);
    if (it != made.end()) return it->second;
    auto mesh = engine::Mesh::Deferred(name, [draw = part.draw, surface = part.surface, name] {
        engine::MeshBuilder b;
        draw(b);
        engine::Mesh m = b.Build(name);
        if (surface == PetLooks::Surface::Glow) BakeLight(m);
        return m;
    });
    made.emplace(name, mesh);
    return mesh;
}

}  // namespace

const std::vector<std::string>& PetLooks::Names() {
    static const std::vector<std::string> names = {"Firefly", "Butterfly", "Owl", "Fox", "Jellyfish", "Phoenix", "Dragon", "Unicorn"};
    return names;
}

bool PetLooks::IsLook(const std::string& look) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), look) != names.end();
}

std::string PetLooks::TemplatePath(const std::string& look) { return "Prefabs/PetLooks/" + look; }
std::string PetLooks::PreviewPath(const std::string& look) { return "PetPreview/" + look; }

engine::GameObject* PetLooks::Create(const std::string& look, engine::Transform* parent) {
    if (!IsLook(look))
        throw std::invalid_argument(fmt::format("PetLooks: no companion look \"{}\" (expected one of {})", look,
                                                fmt::join(Names(), ", ")));
    const Design design = DesignFor(look);
    auto* root = engine::GameObject::Create("PetLook_" + look, parent);
    auto* motion = root->AddComponent<PetMotion>();
    // The model child carries the design-to-metres scale, so parts and moves stay in design units.
    auto* model = engine::GameObject::Create("Model", root->transform());
    model->transform()->SetLocalScale(glm::vec3(SIZE / design.designSize));
    std::map<std::string, engine::Transform*> parts;
    for (const Part& part : design.parts) {
        engine::Transform* under = model->transform();
        if (!part.parent.empty()) {
            auto it = parts.find(part.parent);
            if (it == parts.end())
                throw std::logic_error(fmt::format("PetLooks: {} part \"{}\" names parent \"{}\" before it exists", look,
                                                   part.name, part.parent));
            under = it->second;
        }
        auto* go = engine::GameObject::Create(part.name, under);
        go->transform()->SetLocalPosition(part.at);
        go->transform()->SetLocalEulerAngles(part.euler);
        if (part.draw) {
            go->AddComponent<engine::MeshFilter>()->mesh = PartMesh(look, part);
            auto* renderer = go->AddComponent<engine::MeshRenderer>();
            renderer->material = SurfaceMaterial(part.surface);
            if (part.surface == Surface::Halo) renderer->sortingOrder = -1;   // under the wings it frames
        }
        parts[part.name] = go->transform();
    }
    for (const Move& move : design.moves) {
        auto it = parts.find(move.part);
        if (it == parts.end())
            throw std::logic_error(fmt::format("PetLooks: {} moves part \"{}\", which it does not have", look, move.part));
        motion->Add(it->second, move);
    }
    return root;
}

void PetLooks::RegisterAll() {
    for (const std::string& look : Names())
        engine::Resources::RegisterTemplate(TemplatePath(look), [look](engine::Transform* parent) { return Create(look, parent); });
    for (const std::string& look : Names()) engine::Resources::Add<engine::Sprite>(PreviewPath(look), Preview(look));
}
