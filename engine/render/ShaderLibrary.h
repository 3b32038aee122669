// The named GL programs a Material can ask for by Material::shader: "Lit" (directional light,
// ambient, vertex colour x material colour x texture, linear fog), "Unlit", "Water" (lit with moving
// ripples), "Sky" (the background gradient), "Upscale" (the 3D view stretched over the screen), "UI", and the effect shaders read by UI drawing:
// "S_UIFlash" (_Percent), "SplashWipe" (_Percent, _IsInverse), "UnlockReveal" (_FillAmount),
// "FeedButton" (_IsEnable). Programs compile on first use. Owned by the GraphicsContext.
//
// The scene programs ("Lit", "Unlit", "Water") also come trimmed for what a material does not use:
// without the texture read, or with only the front face's colour. Each variant is a program of its
// own, compiled when first asked for; every other program ignores the variant.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ShaderProgram.h"

namespace engine {

// What a draw needs of a program; the default is the whole program.
struct ShaderVariant {
    bool textured = true;   // false: the material has no texture, so none is read (white in effect)
    bool twoSided = true;   // false: back faces are culled, so their light is not worked out
};

class ShaderLibrary {
public:
    ShaderLibrary();
    ~ShaderLibrary();

    bool Has(const std::string& name) const { return _sources.count(name) > 0; }
    // The program, compiled on first use; nullptr when no shader has that name.
    // Throws std::runtime_error when a source does not compile.
    ShaderProgram* Find(const std::string& name, ShaderVariant variant = {});
    // Adds (or replaces) a named program from GLSL ES 300 sources.
    void Register(const std::string& name, std::string vertexSource, std::string fragmentSource);
    std::vector<std::string> Names() const;

private:
    struct Source {
        std::string vertex, fragment;
        bool variants = false;
    };
    std::map<std::string, Source> _sources;
    // By name and variant bits (0 for programs without variants).
    std::map<std::pair<std::string, unsigned>, std::unique_ptr<ShaderProgram>> _programs;
};

}  // namespace engine
