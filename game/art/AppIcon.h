// The game's icon: the splash's monkey face on a rounded sky-blue tile, drawn by the game's own
// art code at any size (the build writes the hicolor sizes as PNG files; the web page's icons in
// web/ are written by `wildlane icon --web-dir web`).
#pragma once
#include <string>
#include <vector>

#include "engine/render/Texture.h"

class AppIcon {
public:
    static constexpr int SIZES[] = {48, 64, 128, 256, 512};   // pixels, square

    // The rounded tile on a clear square, or the "maskable" form for phones' launchers: the sky
    // over the whole square and the face within the middle circle the launcher's mask keeps
    // (its diameter 80 % of the side).
    enum class Shape { Tile, Maskable };
    // A `size` x `size` RGBA picture (size 16..1024; other sizes throw std::invalid_argument).
    static engine::Texture Draw(int size, Shape shape = Shape::Tile);
    // Writes <dir>/<size>x<size>/apps/wildlane.png for every size in SIZES (the hicolor theme
    // layout); false, logged, when a file cannot be written.
    static bool WriteHicolor(const std::string& dir);
    // The web page's icons: icon.png (192), icon-512.png and icon-maskable-512.png in `dir`.
    struct WebIcon {
        const char* file;
        int size;
        Shape shape;
    };
    static constexpr WebIcon WEB_ICONS[] = {
        {"icon.png", 192, Shape::Tile}, {"icon-512.png", 512, Shape::Tile}, {"icon-maskable-512.png", 512, Shape::Maskable}};
    static bool WriteWeb(const std::string& dir);
};
