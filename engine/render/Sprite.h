// A region of a texture used by UI images. `size` is its native size in canvas units (pixels of
// the source picture), used by Image::SetNativeSize.
#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    glm::vec4 uv{0, 0, 1, 1};       // u0, v0, u1, v1 in the texture (v down from the top row)
    glm::vec2 size{0, 0};           // native size
    glm::vec4 border{0, 0, 0, 0};   // nine-slice borders in pixels (left, bottom, right, top)

    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture) {
        auto s = std::make_shared<Sprite>();
        s->name = texture->name;
        s->size = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
        s->texture = std::move(texture);
        return s;
    }
};

}  // namespace engine
