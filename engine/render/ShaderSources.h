// The GLSL ES 300 sources of the built-in programs (see ShaderLibrary.h for what each one does).
#pragma once
#include <string>
#include <vector>

namespace engine {

struct BuiltinShader {
    std::string name;
    std::string vertex;
    std::string fragment;
    bool variants = false;   // the sources read TEXTURED and TWO_SIDED (see ShaderVariant)
};

const std::vector<BuiltinShader>& BuiltinShaders();

// The "Sky" program draws a grid over the screen from gl_VertexID alone (no vertex buffer), row by
// row from the bottom, six vertices a cell: glDrawArrays(GL_TRIANGLES, 0, SKY_COLUMNS * SKY_ROWS * 6)
// draws it whole (SkyGrid.h picks the rows a frame needs).
constexpr int SKY_COLUMNS = 2, SKY_ROWS = 32;
// The sky's colour by the height of the view ray (the y of its unit direction): the bottom colour
// up to SKY_GRADIENT_LOW, the top colour from SKY_GRADIENT_HIGH, a smoothstep between.
constexpr float SKY_GRADIENT_LOW = -0.05f, SKY_GRADIENT_HIGH = 0.6f;

}  // namespace engine
