// Draws a country flag into a texture from the drawing recipe the bot-data assets carry
// (`_flag`: aspect, horizontal or vertical stripes with optional weights, then emblems: rect,
// circle, ring, star, cross, crescent, polygon, each optionally repeated on a grid). Colours are
// sampled per pixel at the pixel centre, so shapes have hard edges; the picture is small.
#pragma once
#include <memory>
#include <string>

namespace engine {
class JsonReader;
struct Sprite;
}  // namespace engine

class BotFlagDrawer {
public:
    static constexpr int HEIGHT = 48;   // pixels; the width follows the aspect

    // The flag described by `recipe` (the `_flag` object), named `name`. Bad fields throw
    // engine::AssetError naming the field ("_flag.emblems[2].shape: unknown shape ...").
    static std::shared_ptr<engine::Sprite> Draw(const std::string& name, const engine::JsonReader& recipe);
};
