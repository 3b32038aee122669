// The zoo keeper: a friendly walker in a green uniform shirt, khaki shorts, boots, a red
// neckerchief and a wide-brimmed safari hat, carrying a little bucket of bananas. Built on the
// animal rig (bones Body, Head, ArmL/R, LegL/R, so AnimalPose runs it as a biped) in design units
// about one unit tall, then fitted to KEEPER_HEIGHT.
#include <memory>

#include "art/AnimalMeshes.h"
#include "art/AnimalMeshesParts.h"
#include "art/TerrainLooks.h"
#include "art/ZooLooks.h"
#include "art/ZooLooksParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

using namespace AnimalParts;

namespace {

const glm::vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};

AnimalRig KeeperRig() {
    const glm::vec4 shirt = Hex(0x3FA34D), shorts = Hex(0xD9B26F), skin = Hex(0xF5C99B), hat = Hex(0xE8C879),
                    band = Hex(0x2E7D32), boot = Hex(0x6B3A1A), sock = Hex(0xFFFFFF), scarf = Hex(0xFF4D4D),
                    hair = Hex(0x5A3520), pocket = Hex(0x2F8A3C), bucket = Hex(0x2E9BFF), banana = Hex(0xFFD43B);
    AnimalRig rig;
    const int b = rig.AddBone("Body", -1, {0, 0.45f, 0});
    const int head = rig.AddBone("Head", b, {0, 0.64f, 0});
    const int armL = rig.AddBone("ArmL", b, {-0.15f, 0.6f, 0});
    const int armR = rig.AddBone("ArmR", b, {0.15f, 0.6f, 0});
    const int legL = rig.AddBone("LegL", b, {-0.07f, 0.34f, 0});
    const int legR = rig.AddBone("LegR", b, {0.07f, 0.34f, 0});
    // Torso: the shirt with two breast pockets and a belt, shorts below.
    Block(rig, b, {0, 0.5f, 0}, {0.27f, 0.24f, 0.17f}, shirt);
    for (float s : {-1.0f, 1.0f}) Block(rig, b, {s * 0.065f, 0.54f, 0.085f}, {0.07f, 0.06f, 0.02f}, pocket);
    Block(rig, b, {0, 0.385f, 0}, {0.28f, 0.035f, 0.18f}, Hex(0x6B4226));
    Block(rig, b, {0, 0.39f, 0.091f}, {0.045f, 0.03f, 0.01f}, Hex(0xFFC928));
    Block(rig, b, {0, 0.34f, 0}, {0.27f, 0.09f, 0.17f}, shorts);
    // The neckerchief: a red ring at the collar with a knot in front.
    Ring(rig, b, {0, 0.625f, 0}, Y, {0.09f, 0.075f}, 0.03f, scarf);
    Spike(rig, b, {0, 0.615f, 0.07f}, {0, 0.54f, 0.1f}, 0.035f, scarf);
    // A big friendly head: skin, hair at the back, rosy cheeks, a smile, a nose.
    Blob(rig, head, {0, 0.76f, 0}, {0.125f, 0.125f, 0.115f}, skin);
    Blob(rig, head, {0, 0.77f, -0.035f}, {0.128f, 0.11f, 0.1f}, hair);
    Eyes(rig, head, 0.045f, 0.775f, 0.1f, 0.02f);
    Blob(rig, head, {0, 0.755f, 0.118f}, {0.02f, 0.02f, 0.015f}, Shade(skin, 0.92f));
    Blob(rig, head, {0, 0.72f, 0.112f}, {0.026f, 0.008f, 0.008f}, Hex(0xD9534F));   // a small smile
    for (float s : {-1.0f, 1.0f}) {
        Blob(rig, head, {s * 0.075f, 0.735f, 0.09f}, {0.022f, 0.014f, 0.01f}, Hex(0xFF9FB2));
        Blob(rig, head, {s * 0.125f, 0.76f, 0}, {0.02f, 0.03f, 0.025f}, skin);   // ears
    }
    // The safari hat: a wide brim, a domed crown and a green band.
    Ring(rig, head, {0, 0.84f, 0.005f}, Y, {0.2f, 0.19f}, 0.016f, hat);
    Blob(rig, head, {0, 0.87f, 0}, {0.12f, 0.075f, 0.115f}, hat);
    Ring(rig, head, {0, 0.855f, 0}, Y, {0.118f, 0.113f}, 0.022f, band);
    // Short sleeves and bare forearms.
    for (int arm : {armL, armR}) {
        const float s = arm == armL ? -1.0f : 1.0f;
        Limb(rig, arm, {s * 0.16f, 0.6f, 0}, {s * 0.18f, 0.52f, 0}, 0.05f, shirt);
        Limb(rig, arm, {s * 0.18f, 0.51f, 0}, {s * 0.19f, 0.37f, 0.01f}, 0.036f, skin);
        Blob(rig, arm, {s * 0.19f, 0.35f, 0.01f}, glm::vec3(0.04f), skin);
    }
    // The banana bucket in the right hand.
    Ring(rig, armR, {0.19f, 0.36f, 0.01f}, X, {0.05f, 0.05f}, 0.01f, Hex(0x7C849A));
    Blob(rig, armR, {0.2f, 0.28f, 0.05f}, {0.055f, 0.05f, 0.055f}, bucket);
    Ring(rig, armR, {0.2f, 0.31f, 0.05f}, Y, {0.058f, 0.058f}, 0.02f, Shade(bucket, 1.2f));
    for (float dx : {-0.02f, 0.02f})
        Blob(rig, armR, {0.2f + dx, 0.34f, 0.05f}, {0.014f, 0.035f, 0.014f}, banana, Turn(dx > 0 ? -25.0f : 25.0f, Z));
    // Legs: knees under the shorts, white socks and brown boots.
    for (int leg : {legL, legR}) {
        const float s = leg == legL ? -1.0f : 1.0f;
        Limb(rig, leg, {s * 0.07f, 0.3f, 0}, {s * 0.07f, 0.1f, 0}, 0.042f, skin);
        Limb(rig, leg, {s * 0.07f, 0.12f, 0}, {s * 0.07f, 0.07f, 0}, 0.046f, sock);
        Block(rig, leg, {s * 0.07f, 0.035f, 0.025f}, {0.09f, 0.07f, 0.15f}, boot);
    }
    return rig;
}

std::shared_ptr<const AnimalRig> FittedKeeper() {
    static const std::shared_ptr<const AnimalRig> rig = [] {
        AnimalRig r = KeeperRig();
        const engine::Bounds design = r.Finish("Keeper").GetBounds();
        const float scale = ZooLooks::KEEPER_HEIGHT / std::max(1e-4f, design.Size().y);
        const glm::vec3 centre = design.Center();
        r.Reframe(scale, {-centre.x, -design.min.y, -centre.z});
        r.Finish("Keeper");
        return std::make_shared<const AnimalRig>(std::move(r));
    }();
    return rig;
}

// A soft round shadow on the ground under the keeper, which grounds the little figure when seen
// from high above (the renderer casts no shadows).
std::shared_ptr<engine::Material> ShadowMaterial() {
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>("Unlit");
        m->name = "M_ZooShadow";
        m->color = {0.1f, 0.2f, 0.1f, 0.28f};
        m->renderQueue = engine::Material::TRANSPARENT_QUEUE;
        return m;
    }();
    return material;
}

}  // namespace

engine::GameObject* ZooLooks::BuildKeeper(engine::Transform* parent) {
    auto* go = engine::GameObject::Create("Keeper", parent);
    auto* animator = go->AddComponent<engine::Animator>();
    animator->AddState("Idle");
    animator->AddState("Run");
    animator->DeclareBool("IsRun");
    animator->AddTransition("Idle", "Run").WhenBool("IsRun", true);
    animator->AddTransition("Run", "Idle").WhenBool("IsRun", false);

    AnimalMeshes::Model model;
    model.name = "Keeper";
    model.rig = FittedKeeper();
    model.material = TerrainLooks::SolidMaterial();
    model.gait = AnimalPose::Gait::BIPED;
    model.fit = {KEEPER_HEIGHT * 0.35f, KEEPER_HEIGHT};
    model.bodyColor = Hex(0x3FA34D);
    const AnimalMeshes::Body body = AnimalMeshes::Attach(go, model, animator);
    // A walker of this size covers 0.75 units a second: a brisk trot, quicker than a racer's stride.
    body.pose->GaitSpeed = 4.5f;
    auto* shadow = engine::GameObject::Create("Shadow", go->transform());
    shadow->transform()->SetLocalPosition({0, 0.003f, 0});
    ZooParts::AttachDeferred(shadow, {"KeeperShadow"}, {ShadowMaterial()}, [] {
        std::vector<engine::Mesh> meshes;
        engine::MeshBuilder b;
        b.Add(ZooParts::Disc(0.085f, 1, 16, glm::vec4(1)), ZooParts::At({0, 0, 0}, {1, 1, 0.8f}));
        meshes.push_back(b.Build("KeeperShadow"));
        return meshes;
    });
    return go;
}
