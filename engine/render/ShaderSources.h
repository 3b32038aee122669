// The GLSL ES 300 sources of the built-in programs (see ShaderLibrary.h for what each one does).
#pragma once
#include <string>
#include <vector>

namespace engine {

struct BuiltinShader {
    std::string name;
    std::string vertex;
    std::string fragment;
};

const std::vector<BuiltinShader>& BuiltinShaders();

}  // namespace engine
