// What a renderer or a UI image is drawn with: a shader by name, a base colour, an optional
// texture and named float, int and vector (colour) properties that our shaders read ("_Percent",
// "_IsInverse", "_FillAmount", "_IsEnable", "_BedColor", ...). Materials are shared by pointer;
// copy one to vary it.
#pragma once
#include <map>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string shader) : shader(std::move(shader)) {}

    std::string name;
    std::string shader = "Lit";          // Lit, Unlit, UI, and the named effect shaders
    glm::vec4 color{1, 1, 1, 1};
    std::shared_ptr<Texture> texture;
    // Draw order class: below TRANSPARENT_QUEUE opaque (depth written), from it on blended and
    // drawn back to front. A MeshRenderer may override it.
    static constexpr int GEOMETRY_QUEUE = 2000;
    static constexpr int TRANSPARENT_QUEUE = 3000;
    int renderQueue = GEOMETRY_QUEUE;

    void SetFloat(const std::string& property, float value) { _floats[property] = value; }
    float GetFloat(const std::string& property, float fallback = 0) const {
        auto it = _floats.find(property);
        return it == _floats.end() ? fallback : it->second;
    }
    void SetInt(const std::string& property, int value) { _ints[property] = value; }
    int GetInt(const std::string& property, int fallback = 0) const {
        auto it = _ints.find(property);
        return it == _ints.end() ? fallback : it->second;
    }
    void SetVector(const std::string& property, const glm::vec4& value) { _vectors[property] = value; }
    glm::vec4 GetVector(const std::string& property, const glm::vec4& fallback = glm::vec4(0.0f)) const {
        auto it = _vectors.find(property);
        return it == _vectors.end() ? fallback : it->second;
    }
    bool HasProperty(const std::string& property) const {
        return _floats.count(property) || _ints.count(property) || _vectors.count(property);
    }
    const std::map<std::string, float>& Floats() const { return _floats; }
    const std::map<std::string, int>& Ints() const { return _ints; }
    const std::map<std::string, glm::vec4>& Vectors() const { return _vectors; }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::map<std::string, float> _floats;
    std::map<std::string, int> _ints;
    std::map<std::string, glm::vec4> _vectors;
};

}  // namespace engine
