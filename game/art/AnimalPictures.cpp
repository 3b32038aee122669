// The portraits' recipes: a bust framed by its zoo level's rim, each drawn when first read, and
// handed to engine::Resources.
#include "art/AnimalPictures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "art/ArtBrush.h"
#include "art/ArtPalette.h"
#include "core/Utils.h"
#include "engine/assets/Resources.h"

using engine::Raster2D;
using engine::Raster2DPaint;
using engine::Raster2DPath;

namespace {

using P = ArtPalette;
constexpr float CENTER = AnimalPictures::SIZE * 0.5f;
constexpr float OUTER = 126, INNER = 114;   // rim radii, px

std::array<std::array<std::shared_ptr<engine::Sprite>, AnimalPictures::LEVELS>, Configs::ANIMAL_COUNT> g_sprites;
std::array<std::shared_ptr<engine::Sprite>, Configs::ANIMAL_COUNT> g_outlines;
// The rims, drawn once each when a portrait first needs them and kept (three 256 px pictures).
std::array<std::shared_ptr<engine::Texture>, AnimalPictures::LEVELS> g_rims;

Raster2DPath Ring(float outer, float inner) {
    Raster2DPath ring;
    ring.AddCircle({CENTER, CENTER}, outer).AddCircle({CENTER, CENTER}, inner, true);
    return ring;
}

// Level 0: a plain white rim; 1: brushed silver; 2: gold with three little stars on top.
void Rim(Raster2D& r, int level) {
    const glm::vec2 c(CENTER, CENTER);
    const Raster2DPath ring = Ring(OUTER, INNER);
    r.Fill(Ring(OUTER + 3, INNER - 3), ArtBrush::C(P::OUTLINE));
    if (level == 0) {
        r.Fill(ring, ArtBrush::C(P::WHITE));
        return;
    }
    const uint32_t light = level == 1 ? P::WHITE : P::YELLOW_LIGHT;
    const uint32_t base = level == 1 ? P::SILVER : P::GOLD;
    const uint32_t dark = level == 1 ? P::SILVER_DARK : P::GOLD_DARK;
    r.Fill(ring, ArtBrush::Vertical(CENTER - OUTER, CENTER + OUTER, light, dark));
    r.Fill(Ring(OUTER - 3, INNER + 3), ArtBrush::Vertical(CENTER - OUTER, CENTER + OUTER, base, light), 0.8f);
    // A glint on the upper left.
    Raster2DPath glint;
    glint.AddSector(c, OUTER - 2, INNER + 2, 200, 240);
    r.Fill(glint, ArtBrush::C(P::WHITE, 0.7f));
    if (level < 2) return;
    for (int k = -1; k <= 1; ++k) {
        const float a = (-90.0f + 32.0f * static_cast<float>(k)) * 3.14159265f / 180.0f;
        const glm::vec2 at = c + glm::vec2(std::cos(a), std::sin(a)) * ((OUTER + INNER) * 0.5f);
        const float size = k == 0 ? 20.0f : 15.0f;
        Raster2DPath star;
        star.AddStar(at, size, size * 0.45f, 5, -90);
        Raster2DPath shadow;
        shadow.AddStar(at, size + 4, size * 0.45f + 3, 5, -90);
        r.Fill(shadow, ArtBrush::C(P::OUTLINE));
        r.Fill(star, ArtBrush::Vertical(at.y - size, at.y + size, P::YELLOW_LIGHT, P::ORANGE));
    }
}

// `top` laid over `bottom` ("source over" in straight 8-bit RGBA), both SIZE x SIZE. The rims
// are drawn once per level and laid over each bust this way: far cheaper than drawing thirty.
std::vector<uint8_t> Over(std::vector<uint8_t> out, const std::vector<uint8_t>& top) {
    for (size_t i = 0; i < out.size(); i += 4) {
        if (top[i + 3] == 0) continue;   // most of the picture: the rim's clear middle and corners
        if (top[i + 3] == 255) {
            std::copy_n(&top[i], 4, &out[i]);
            continue;
        }
        const float ta = top[i + 3] / 255.0f;
        const float ba = out[i + 3] / 255.0f;
        const float a = ta + ba * (1 - ta);
        for (size_t k = 0; k < 3; ++k) {
            const float c = (top[i + k] * ta + out[i + k] * ba * (1 - ta)) / a;
            out[i + k] = static_cast<uint8_t>(std::min(255.0f, c + 0.5f));
        }
        out[i + 3] = static_cast<uint8_t>(std::min(255.0f, a * 255.0f + 0.5f));
    }
    return out;
}

std::shared_ptr<engine::Sprite> ToSprite(std::shared_ptr<engine::Texture> texture, const std::string& name) {
    auto sprite = engine::Sprite::FromTexture(std::move(texture));
    sprite->name = name;
    return sprite;
}

// The locked look: the portrait's shape in one flat slate colour, its alpha kept.
std::vector<uint8_t> Silhouette(std::vector<uint8_t> pixels) {
    const glm::vec4 slate = ArtBrush::C(0x3A4270);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<uint8_t>(slate.r * 255);
        pixels[i + 1] = static_cast<uint8_t>(slate.g * 255);
        pixels[i + 2] = static_cast<uint8_t>(slate.b * 255);
        pixels[i + 3] = static_cast<uint8_t>(pixels[i + 3] * 0.85f);
    }
    return pixels;
}

// Every sprite with its recipe; nothing is drawn here.
void MakeRecipes() {
    constexpr int SIZE = AnimalPictures::SIZE;
    for (int level = 0; level < AnimalPictures::LEVELS; ++level)
        g_rims[static_cast<size_t>(level)] = Raster2D::Defer("AnimalRim", SIZE, SIZE, [level] {
            Raster2D rim(SIZE, SIZE);
            Rim(rim, level);
            return rim;
        });
    for (int a = 0; a < Configs::ANIMAL_COUNT; ++a) {
        const auto animal = static_cast<Configs::ANIMAL_TYPE>(a);
        for (int level = 0; level < AnimalPictures::LEVELS; ++level) {
            const std::string path = AnimalPictures::PathFor(animal, level);
            // The bust is drawn for each level that is read: a run mostly shows one level of an animal.
            auto texture = engine::Texture::Deferred(path, SIZE, SIZE, [animal, rim = g_rims[static_cast<size_t>(level)]] {
                return Over(AnimalPictures::DrawBust(animal).ToBytes(), rim->Pixels());
            });
            g_sprites[static_cast<size_t>(a)][static_cast<size_t>(level)] = ToSprite(std::move(texture), path);
        }
        const std::string outline = AnimalPictures::OutlinePathFor(animal);
        auto texture = engine::Texture::Deferred(outline, SIZE, SIZE, [portrait = g_sprites[static_cast<size_t>(a)][0]->texture] {
            // Read from the level-0 portrait; if that was not made yet, it goes back to its recipe
            // afterwards so the outline does not keep a second picture in memory.
            const bool wasDeferred = portrait->IsDeferred();
            std::vector<uint8_t> pixels = Silhouette(portrait->Pixels());
            if (wasDeferred) portrait->ReleasePixels();
            return pixels;
        });
        g_outlines[static_cast<size_t>(a)] = ToSprite(std::move(texture), outline);
    }
}

}  // namespace

std::string AnimalPictures::OutlinePathFor(Configs::ANIMAL_TYPE animal) {
    return fmt::format("AnimalOutline/{}", Utils::GetModelName(animal));
}

std::string AnimalPictures::PathFor(Configs::ANIMAL_TYPE animal, int level) {
    return fmt::format("AnimalPreview/{}_{}", Utils::GetModelName(animal), level);
}

void AnimalPictures::RegisterAll() {
    if (!g_sprites[0][0]) MakeRecipes();
    for (int a = 0; a < Configs::ANIMAL_COUNT; ++a) {
        const auto animal = static_cast<Configs::ANIMAL_TYPE>(a);
        for (int level = 0; level < LEVELS; ++level)
            engine::Resources::Add<engine::Sprite>(PathFor(animal, level), g_sprites[static_cast<size_t>(a)][static_cast<size_t>(level)]);
        engine::Resources::Add<engine::Sprite>(OutlinePathFor(animal), g_outlines[static_cast<size_t>(a)]);
    }
}

std::shared_ptr<engine::Sprite> AnimalPictures::Get(Configs::ANIMAL_TYPE animal, int level) {
    const int a = static_cast<int>(animal);
    if (a < 0 || a >= Configs::ANIMAL_COUNT || level < 0 || level >= LEVELS) return nullptr;
    if (!g_sprites[0][0]) MakeRecipes();
    return g_sprites[static_cast<size_t>(a)][static_cast<size_t>(level)];
}
