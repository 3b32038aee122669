// Pictures of the zoo's looks, rendered offscreen to $WILDLANE_LOOKS_DIR (default /tmp):
//   looks-zoo.png       the whole park from the zoo camera's angle (high behind the keeper at the
//                       entrance, looking down) with all ten enclosures and their animals, and
//                       under it close-ups of the keeper standing and running, the banana, the
//                       gift box, the badge and the level-up burst;
//   looks-zoo-pens.png  each enclosure with its animal, from the angle the keeper comes in at.
// Each checks that its subjects show over the sky. Skipped without a GL ES offscreen context.
#include "LooksSheetFixture.h"

#include <algorithm>
#include <vector>

#include "art/ArtContactSheet.h"
#include "art/ZooLooks.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace {

class ZooSheet : public LooksSheet {
protected:
    void SetUp() override {
        LooksSheet::SetUp();
        if (IsSkipped()) return;
        engine::Resources::Clear();
        AnimalMeshes::RegisterMaterials();
        ZooLooks::RegisterTemplates();
    }
    void TearDown() override {
        engine::Resources::Clear();
        LooksSheet::TearDown();
    }

    struct Shot {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;   // RGBA, top row first
    };
    Shot Capture(int width, int height) {
        context->Resize(width, height);
        engine->Frame();
        Shot shot{width, height, context->ReadPixels()};
        return shot;
    }
    // How much of a shot is not sky (fraction of sampled pixels).
    static float Covered(const Shot& s) {
        int hit = 0, total = 0;
        for (int y = 0; y < s.height; y += 4)
            for (int x = 0; x < s.width; x += 4) {
                const size_t i = (static_cast<size_t>(y) * s.width + x) * 4;
                const int r = s.pixels[i], g = s.pixels[i + 1], b = s.pixels[i + 2];
                hit += !(b > r + 20 && b > 150 && b >= g);
                ++total;
            }
        return static_cast<float>(hit) / static_cast<float>(std::max(1, total));
    }
    // Pastes `s` into `sheet` at (x, y), shrunk by `factor` (box filter).
    static void Paste(engine::Texture& sheet, const Shot& s, int x, int y, int factor) {
        for (int ty = 0; ty < s.height / factor; ++ty)
            for (int tx = 0; tx < s.width / factor; ++tx) {
                glm::ivec4 sum(0);
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx) {
                        const size_t i = (static_cast<size_t>(ty * factor + dy) * s.width + (tx * factor + dx)) * 4;
                        sum += glm::ivec4(s.pixels[i], s.pixels[i + 1], s.pixels[i + 2], 255);
                    }
                sum /= factor * factor;
                if (x + tx < sheet.width && y + ty < sheet.height)
                    sheet.SetPixel(x + tx, y + ty, {static_cast<uint8_t>(sum.r), static_cast<uint8_t>(sum.g), static_cast<uint8_t>(sum.b), 255});
            }
    }
    // Looks straight at `target` from `distance` away, `pitch` degrees below the horizon, from -z.
    void Aim(engine::Camera* camera, const glm::vec3& target, float distance, float pitch, float yaw = 0) {
        const float p = glm::radians(pitch), w = glm::radians(yaw);
        const glm::vec3 back{-std::sin(w) * std::cos(p), std::sin(p), -std::cos(w) * std::cos(p)};
        camera->transform()->SetPosition(target + back * distance);
        camera->transform()->SetForward(-back);
    }

    // An animal of the zoo at its enclosure's spot, about 0.25-0.45 tall.
    engine::GameObject* Resident(engine::GameObject* pen, const std::string& model, int level) {
        engine::Transform* spot = pen->transform()->Find(ZooLooks::ANIMAL_SPOT);
        auto* go = engine::GameObject::Create(model, spot);
        auto* animator = go->AddComponent<engine::Animator>();
        animator->AddState("Idle");
        AnimalMeshes::Attach(go, AnimalMeshes::Build(model, level), animator);
        const float h = AnimalMeshes::DefaultFit(model).height;
        go->transform()->SetLocalScale(glm::vec3(std::clamp(0.3f + 0.12f * (h - 0.5f), 0.28f, 0.42f) / h));
        return go;
    }
};

// The park as the scene lays it out: enclosures at x = ±1.5, z = 1..9, gates facing the path.
std::vector<engine::GameObject*> LayOutPark() {
    std::vector<engine::GameObject*> pens;
    engine::Resources::Instantiate(ZooLooks::PARK);
    const auto& models = ZooLooks::AnimalModels();
    for (size_t i = 0; i < models.size(); ++i) {
        const bool left = i % 2 == 0;
        auto* pen = engine::Resources::Instantiate(ZooLooks::ENCLOSURE_PREFIX + models[i]);
        pen->transform()->SetPosition({left ? -1.5f : 1.5f, 0, 1.0f + 2.0f * static_cast<float>(i / 2)});
        pen->transform()->SetEulerAngles({0, left ? -90.0f : 90.0f, 0});
        pens.push_back(pen);
    }
    return pens;
}

}  // namespace

TEST_F(ZooSheet, ParkFromTheZooCameraWithCloseUps) {
    auto* camera = MakeCamera({0, 1, -1}, {0, 0, 0}, 40);
    camera->nearClip = 0.05f;   // the close-ups come within a few tenths of their subject
    const auto pens = LayOutPark();
    const auto& models = ZooLooks::AnimalModels();
    for (size_t i = 0; i < pens.size(); ++i) Resident(pens[i], models[i], static_cast<int>(i % 3));
    // Badges over the animals not visited yet, the keeper at the entrance, the gift box beside
    // the path, bananas flying to the horse and a level-up going off at the monkey.
    for (size_t i : {2u, 5u, 6u, 9u}) {
        auto* badge = engine::Resources::Instantiate(ZooLooks::NOTIFY_BADGE);
        badge->transform()->SetPosition(pens[i]->transform()->Find(ZooLooks::ANIMAL_SPOT)->Position() + glm::vec3(0, 0.55f, 0));
    }
    auto* keeper = engine::Resources::Instantiate(ZooLooks::KEEPER);
    keeper->transform()->SetPosition({0.1f, 0, 2.6f});
    keeper->transform()->SetEulerAngles({0, 60, 0});
    keeper->GetComponent<engine::Animator>()->SetBool("IsRun", true);
    engine::Resources::Instantiate(ZooLooks::GIFT_BOX)->transform()->SetPosition({0.45f, 0, -0.6f});
    for (int k = 0; k < 3; ++k) {
        auto* banana = engine::Resources::Instantiate(ZooLooks::BANANA);
        banana->transform()->SetPosition({0.45f + 0.2f * k, 0.25f + 0.05f * k, 2.8f + 0.04f * k});
        banana->transform()->SetEulerAngles({0, 40.0f * k, 30});
    }
    auto* effect = engine::Resources::Instantiate(ZooLooks::EFFECT_UPGRADE);
    effect->transform()->SetPosition(pens[0]->transform()->Find(ZooLooks::ANIMAL_SPOT)->Position());
    auto* spark = engine::Resources::Instantiate(ZooLooks::SPARK);
    spark->transform()->SetPosition(pens[0]->transform()->Find(ZooLooks::ANIMAL_SPOT)->Position());
    spark->GetComponent<engine::ParticleSystem>()->Play();
    engine->RunFor(0.4);

    // The whole park, from high behind the entrance at the zoo camera's pitch.
    Aim(camera, {0, 0, 4.6f}, 16.0f, 55);
    const Shot park = Capture(1280, 800);
    EXPECT_GT(Covered(park), 0.6f);
    // What the follow camera sees: the keeper at the entrance by the gift box, then at a gate.
    std::vector<Shot> follows;
    for (const glm::vec3& at : {glm::vec3(0, 0, -1.2f), glm::vec3(0.1f, 0, 2.6f)}) {
        Aim(camera, at, 4.2f, 55);
        follows.push_back(Capture(1280, 800));
        EXPECT_GT(Covered(follows.back()), 0.9f);
    }

    // Close-ups away from the park (each subject alone over the sky, from the same pitch).
    struct CloseUp {
        const char* path;
        float distance;
        float lift;                // the target's height above the subject's origin
        bool run = false;
    };
    const CloseUp closeUps[] = {{ZooLooks::KEEPER, 0.7f, 0.16f},  {ZooLooks::KEEPER, 0.7f, 0.16f, true}, {ZooLooks::BANANA, 0.28f, 0.0f},
                                {ZooLooks::GIFT_BOX, 0.65f, 0.1f}, {ZooLooks::NOTIFY_BADGE, 0.4f, 0.0f},  {ZooLooks::EFFECT_UPGRADE, 1.1f, 0.1f}};
    std::vector<Shot> shots;
    for (size_t i = 0; i < std::size(closeUps); ++i) {
        const CloseUp& c = closeUps[i];
        const glm::vec3 at{100.0f + 20.0f * static_cast<float>(i), 0, 0};
        auto* go = engine::Resources::Instantiate(c.path);
        go->transform()->SetPosition(at);
        if (c.run) go->GetComponent<engine::Animator>()->SetBool("IsRun", true);
        if (std::string(c.path) == ZooLooks::KEEPER) go->transform()->SetEulerAngles({0, c.run ? 215.0f : 160.0f, 0});
        if (std::string(c.path) == ZooLooks::BANANA) go->transform()->SetEulerAngles({0, 20, 0});
        engine->RunFor(c.run ? 0.3 : 0.5);
        Aim(camera, at + glm::vec3(0, c.lift, 0), c.distance, 30);
        shots.push_back(Capture(426, 426));
        EXPECT_GT(Covered(shots.back()), 0.03f) << c.path;
        engine::Destroy(go);
        engine->Frame();
    }

    const int strip = 1280 / static_cast<int>(shots.size());
    auto sheet = engine::Texture::Create("looks-zoo", 1280, 800 + 400 + 213, {40, 40, 40, 255});
    Paste(*sheet, park, 0, 0, 1);
    for (size_t i = 0; i < follows.size(); ++i) Paste(*sheet, follows[i], static_cast<int>(i) * 640, 800, 2);
    for (size_t i = 0; i < shots.size(); ++i) Paste(*sheet, shots[i], static_cast<int>(i) * strip, 1200, 2);
    EXPECT_TRUE(ArtContactSheet::SavePng(*sheet, OutPath("looks-zoo.png")));
}

TEST_F(ZooSheet, EveryEnclosureWithItsAnimal) {
    auto* camera = MakeCamera({0, 1, -1}, {0, 0, 0}, 40);
    const auto& models = ZooLooks::AnimalModels();
    std::vector<Shot> shots;
    for (size_t i = 0; i < models.size(); ++i) {
        const glm::vec3 at{200.0f + 10.0f * static_cast<float>(i), 0, 0};
        auto* pen = engine::Resources::Instantiate(ZooLooks::ENCLOSURE_PREFIX + models[i]);
        pen->transform()->SetPosition(at);
        Resident(pen, models[i], 0);
        engine->RunFor(0.2);
        Aim(camera, at + glm::vec3(0, 0.1f, 0), 3.0f, 50);
        shots.push_back(Capture(512, 512));
        EXPECT_GT(Covered(shots.back()), 0.2f) << models[i];   // the fish pool is sky-blue
        engine::Destroy(pen);
        engine->Frame();
    }
    auto sheet = engine::Texture::Create("looks-zoo-pens", 5 * 256, 2 * 256, {40, 40, 40, 255});
    for (size_t i = 0; i < shots.size(); ++i)
        Paste(*sheet, shots[i], static_cast<int>(i % 5) * 256, static_cast<int>(i / 5) * 256, 2);
    EXPECT_TRUE(ArtContactSheet::SavePng(*sheet, OutPath("looks-zoo-pens.png")));
}
