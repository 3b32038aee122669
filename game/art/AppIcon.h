// The game's desktop icon: the splash's monkey face on a rounded sky-blue tile, drawn by the
// game's own art code at any size (the build writes the hicolor sizes as PNG files).
#pragma once
#include <string>
#include <vector>

#include "engine/render/Texture.h"

class AppIcon {
public:
    static constexpr int SIZES[] = {48, 64, 128, 256, 512};   // pixels, square

    // A `size` x `size` RGBA picture (size 16..1024; other sizes throw std::invalid_argument).
    static engine::Texture Draw(int size);
    // Writes <dir>/<size>x<size>/apps/wildlane.png for every size in SIZES (the hicolor theme
    // layout); false, logged, when a file cannot be written.
    static bool WriteHicolor(const std::string& dir);
};
