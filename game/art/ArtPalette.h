// The colours of the game's drawn art (0xRRGGBB): bright, saturated, with a darker partner for
// each main colour, used for lips, rims and outlines.
#pragma once
#include <cstdint>

// Holds compile-time colour constants, used without an instance. Each value packs red, green and
// blue in the low 24 bits and carries no alpha, so opacity has to be supplied where a colour is
// used. GREEN, for example, is red 76, green 209, blue 55.
struct ArtPalette {
    static constexpr uint32_t OUTLINE = 0x2B2145;        // the dark line around icons and letters
    static constexpr uint32_t WHITE = 0xFFFFFF;
    static constexpr uint32_t CREAM = 0xFFF8EC;
    static constexpr uint32_t CREAM_DARK = 0xE9D9BE;
    static constexpr uint32_t NAVY = 0x22315F;
    static constexpr uint32_t NAVY_DARK = 0x141D3D;

    // These first five hues come in three steps, base, _LIGHT and _DARK; the ones after them have
    // just a base and a _DARK, so retune the steps of a hue together.
    static constexpr uint32_t GREEN = 0x4CD137;
    static constexpr uint32_t GREEN_LIGHT = 0x8EF06A;
    static constexpr uint32_t GREEN_DARK = 0x2A8F22;
    static constexpr uint32_t BLUE = 0x2E9BFF;
    static constexpr uint32_t BLUE_LIGHT = 0x7CC8FF;
    static constexpr uint32_t BLUE_DARK = 0x1B5FC2;
    static constexpr uint32_t YELLOW = 0xFFC928;
    static constexpr uint32_t YELLOW_LIGHT = 0xFFE680;
    static constexpr uint32_t YELLOW_DARK = 0xDB8A0C;
    static constexpr uint32_t RED = 0xFF4D4D;
    static constexpr uint32_t RED_LIGHT = 0xFF8F86;
    static constexpr uint32_t RED_DARK = 0xC4243A;
    static constexpr uint32_t PURPLE = 0x9B5CF6;
    static constexpr uint32_t PURPLE_LIGHT = 0xC7A3FF;
    static constexpr uint32_t PURPLE_DARK = 0x6532C4;
    static constexpr uint32_t ORANGE = 0xFF8A1F;
    static constexpr uint32_t ORANGE_DARK = 0xD25A0A;
    static constexpr uint32_t GRAY = 0xB9C0CF;
    static constexpr uint32_t GRAY_DARK = 0x7C849A;
    static constexpr uint32_t BROWN = 0x9A5B2E;
    static constexpr uint32_t BROWN_DARK = 0x6B3A1A;

    // Separate from the hues above: GOLD is near YELLOW but not tied to it, so changing one leaves
    // the other as it is.
    static constexpr uint32_t GOLD = 0xFFCC33;
    static constexpr uint32_t GOLD_DARK = 0xD48A00;
    static constexpr uint32_t SILVER = 0xDDE3EE;
    static constexpr uint32_t SILVER_DARK = 0x8E99AD;
    static constexpr uint32_t BRONZE = 0xE99A5B;
    static constexpr uint32_t BRONZE_DARK = 0x9E5626;
};
