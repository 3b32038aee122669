// The animal portraits: all thirty exist in Resources under the paths the screens load, have
// visible pixels, and the three zoo levels of one animal differ (their rims).
#include <gtest/gtest.h>

#include "art/AnimalPictures.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/render/Raster2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "ui/AnimalPreview.h"

namespace {

// Alpha-weighted colour sum of a sprite's pixels, and how many are visible.
struct PixelSummary {
    // Counts the pixels whose alpha is above one half.
    int visible = 0;
    glm::vec4 sum{0};
};

// The sprite must have a texture, as it is dereferenced unchecked. The sum ignores where pixels
// lie, so two pictures with the same colours in different places would compare as equal.
PixelSummary Summarise(const engine::Sprite& sprite) {
    const engine::Raster2D canvas(*sprite.texture);
    PixelSummary s;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const glm::vec4 p = canvas.Pixel(x, y);
            if (p.a > 0.5f) ++s.visible;
            // Weighting by alpha keeps the hidden colour of transparent pixels out of the sum; a
            // pixel of alpha 0.5 adds half its colour.
            s.sum += p * p.a;
        }
    return s;
}

}  // namespace

TEST(AnimalPictures, EveryAnimalAndLevelIsInResourcesVisibleAndTheLevelsDiffer) {
    engine::Engine engine;
    // Emptied before registering, so that whatever is found below was put there by RegisterAll.
    engine::Resources::Clear();
    AnimalPictures::RegisterAll();
    const float square = AnimalPictures::SIZE * AnimalPictures::SIZE;
    for (int a = 0; a < Configs::ANIMAL_COUNT; ++a) {
        const auto animal = static_cast<Configs::ANIMAL_TYPE>(a);
        PixelSummary levels[AnimalPictures::LEVELS];
        for (int level = 0; level < AnimalPictures::LEVELS; ++level) {
            const std::string path = AnimalPictures::PathFor(animal, level);
            SCOPED_TRACE(path);
            ASSERT_TRUE(engine::Resources::Has<engine::Sprite>(path));
            auto sprite = engine::Resources::Load<engine::Sprite>(path);
            ASSERT_NE(sprite, nullptr);
            ASSERT_NE(sprite->texture, nullptr);
            EXPECT_EQ(sprite->size, glm::vec2(AnimalPictures::SIZE));
            levels[level] = Summarise(*sprite);
            // A round portrait: most of the disc is covered, the corners stay clear.
            EXPECT_GT(levels[level].visible, 0.7f * square);
            // A disc touching all four sides fills pi / 4, about 0.785, of its square, which lies
            // between the two bounds. A full square or an almost empty picture fails.
            EXPECT_LT(levels[level].visible, 0.85f * square);
        }
        for (int level = 1; level < AnimalPictures::LEVELS; ++level) {
            // Compares neighbouring levels, 0 with 1 and 1 with 2; levels 0 and 2 are not compared
            // directly.
            const glm::vec4 d = glm::abs(levels[level].sum - levels[level - 1].sum);
            // Channels run from 0 to 1, so 500 equals one channel going from none to full over 500
            // opaque pixels. The alpha difference is left out.
            EXPECT_GT(d.r + d.g + d.b, 500.0f) << Configs::Name(animal) << " level " << level << " looks like level " << level - 1;
        }
    }
    for (int a = 0; a < Configs::ANIMAL_COUNT; ++a) {
        // Outlines exist once per animal, not once per level.
        const std::string outline = AnimalPictures::OutlinePathFor(static_cast<Configs::ANIMAL_TYPE>(a));
        EXPECT_TRUE(engine::Resources::Has<engine::Sprite>(outline)) << outline;
    }
    // Different animals are different pictures.
    const PixelSummary monkey = Summarise(*AnimalPictures::Get(Configs::ANIMAL_TYPE::MONKEY, 0));
    const PixelSummary fish = Summarise(*AnimalPictures::Get(Configs::ANIMAL_TYPE::FISH, 0));
    const glm::vec4 d = glm::abs(monkey.sum - fish.sum);
    EXPECT_GT(d.r + d.g + d.b, 1000.0f);
    // Levels run from 0 to 2, so 3 and -1 are the nearest values outside and must give null rather
    // than a clamped picture.
    EXPECT_EQ(AnimalPictures::Get(Configs::ANIMAL_TYPE::MONKEY, 3), nullptr);
    EXPECT_EQ(AnimalPictures::Get(Configs::ANIMAL_TYPE::MONKEY, -1), nullptr);
}

TEST(AnimalPictures, ThePreviewLoaderFindsThePictureOfTheSavedZooLevel) {
    engine::Engine engine;
    engine::Resources::Clear();
    AnimalPictures::RegisterAll();
    // The saved level has to be in place before Load, which picks the picture by it.
    engine::PlayerPrefs::SetInt("Level_EAGLE", 2);
    auto sprite = AnimalPreview::Load(Configs::ANIMAL_TYPE::EAGLE);
    ASSERT_NE(sprite, nullptr);
    // Comparing textures leaves room for the two calls to return separate sprite objects around
    // the same picture.
    EXPECT_EQ(sprite->texture, AnimalPictures::Get(Configs::ANIMAL_TYPE::EAGLE, 2)->texture);
}
