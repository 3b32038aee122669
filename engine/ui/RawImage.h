// A texture drawn in its rectangle through a sub-rectangle of the texture (`uvRect`: x, y, width,
// height in 0..1 texture coordinates). Full-screen covers and pictures made at run time use it,
// often with a material whose properties drive a shader effect (the splash wipe).
#pragma once
#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;      // nullptr draws a plain rectangle in `color`
    glm::vec4 uvRect{0, 0, 1, 1};          // x, y, width, height

    // Sizes the rectangle to the texture's pixel size times the uv rect. No texture: no change.
    void SetNativeSize();
};

}  // namespace engine
