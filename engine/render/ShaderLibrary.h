// The named GL programs a Material can ask for by Material::shader: "Lit" (directional light,
// ambient, vertex colour x material colour x texture, linear fog), "Unlit", "Water" (lit with moving
// ripples), "Sky" (the background gradient), "Upscale" (the 3D view stretched over the screen), "UI", and the effect shaders read by UI drawing:
// "S_UIFlash" (_Percent), "SplashWipe" (_Percent, _IsInverse), "UnlockReveal" (_FillAmount),
// "FeedButton" (_IsEnable). Programs compile on first use. Owned by the GraphicsContext.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ShaderProgram.h"

namespace engine {

class ShaderLibrary {
public:
    ShaderLibrary();
    ~ShaderLibrary();

    bool Has(const std::string& name) const { return _sources.count(name) > 0; }
    // The program, compiled on first use; nullptr when no shader has that name.
    // Throws std::runtime_error when a source does not compile.
    ShaderProgram* Find(const std::string& name);
    // Adds (or replaces) a named program from GLSL ES 300 sources.
    void Register(const std::string& name, std::string vertexSource, std::string fragmentSource);
    std::vector<std::string> Names() const;

private:
    struct Source {
        std::string vertex, fragment;
    };
    std::map<std::string, Source> _sources;
    std::map<std::string, std::unique_ptr<ShaderProgram>> _programs;
};

}  // namespace engine
