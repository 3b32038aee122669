// One linked GLSL ES 300 program. Vertex attributes sit at fixed locations shared by every mesh
// (0 position, 1 normal, 2 colour, 3 uv). Uniform locations are looked up once by name. Uniforms
// whose names begin with '_' are material properties: the renderer fills them from a Material's
// named floats and ints (0 when the material does not set one), so no value leaks between materials.
// Lives only while its GraphicsContext is current; owned by the ShaderLibrary.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Material;

class ShaderProgram {
public:
    static constexpr unsigned ATTRIB_POSITION = 0, ATTRIB_NORMAL = 1, ATTRIB_COLOR = 2, ATTRIB_UV = 3;

    // Compiles and links; throws std::runtime_error naming the program, the stage and the driver's log.
    ShaderProgram(std::string name, const std::string& vertexSource, const std::string& fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    const std::string& Name() const { return _name; }
    unsigned Id() const { return _program; }
    void Use() const;
    int Location(const std::string& uniform) const;   // -1 when the program has no such uniform

    void Set(const std::string& uniform, float v) const;
    void Set(const std::string& uniform, int v) const;
    void Set(const std::string& uniform, const glm::vec2& v) const;
    void Set(const std::string& uniform, const glm::vec3& v) const;
    void Set(const std::string& uniform, const glm::vec4& v) const;
    void Set(const std::string& uniform, const glm::mat3& v) const;
    void Set(const std::string& uniform, const glm::mat4& v) const;

    // Writes every material-property uniform from `material` (0 for properties it lacks); a vec4
    // uniform reads the material's vectors, a float or int one its floats and ints.
    void ApplyProperties(const Material& material) const;
    // Names of the material-property uniforms ("_Percent", ...).
    std::vector<std::string> PropertyNames() const;

private:
    struct Property {
        std::string name;
        int location;
        enum class Kind { Float, Int, Vector } kind;   // float; int or bool; vec4
    };
    std::string _name;
    unsigned _program = 0;
    mutable std::unordered_map<std::string, int> _locations;
    std::vector<Property> _properties;
};

}  // namespace engine
