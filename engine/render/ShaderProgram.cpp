// GL program compile/link with readable errors, cached uniform locations and material properties.
#include "engine/render/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Material.h"

namespace engine {

namespace {

// Hands back a shader object that the caller must delete. On failure the object is deleted here
// before the throw, so the caller has nothing to release.
GLuint Compile(const std::string& program, GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // GL reports length 0 when there is no log, so at least one byte is kept; c_str() below
        // stops at the terminator and keeps it out of the message.
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("shader '{}': {} stage does not compile: {}", program,
                                             stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.c_str()));
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, const std::string& vertexSource, const std::string& fragmentSource)
    : _name(std::move(name)) {
    const GLuint vs = Compile(_name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    // A destructor does not run for an object whose constructor throws, so the vertex shader has
    // to be released by hand when the fragment stage fails.
    try {
        fs = Compile(_name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // Deleting an attached shader only flags it: GL frees it together with the program, so neither
    // outcome of the link leaves a shader to clean up.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(_program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(_program, length, nullptr, log.data());
        // The log must be read before this. The delete is needed because the throw below skips the
        // destructor.
        glDeleteProgram(_program);
        throw std::runtime_error(fmt::format("shader '{}': does not link: {}", _name, log.c_str()));
    }
    GLint count = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    // GL lists only active uniforms, so a property the GLSL compiler dropped as unused gets no
    // entry and ApplyProperties never writes it.
    for (GLint i = 0; i < count; ++i) {
        char buffer[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_program, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
        const std::string uniform(buffer, static_cast<size_t>(length));
        if (uniform.empty() || uniform[0] != '_') continue;
        // A bool uniform accepts glUniform1i just as an int does, so the two share a kind; the
        // kind picks the glUniform call in ApplyProperties.
        const Property::Kind kind = type == GL_INT || type == GL_BOOL ? Property::Kind::Int
                                    : type == GL_FLOAT_VEC4           ? Property::Kind::Vector
                                                                      : Property::Kind::Float;
        _properties.push_back({uniform, glGetUniformLocation(_program, buffer), kind});
    }
}

ShaderProgram::~ShaderProgram() {
    if (_program) glDeleteProgram(_program);
}

void ShaderProgram::Use() const { glUseProgram(_program); }

// Misses are cached as well. GL silently ignores writes to location -1, so a Set for a uniform
// this program lacks, such as u_texture in an untextured variant, has no effect.
int ShaderProgram::Location(const std::string& uniform) const {
    auto it = _locations.find(uniform);
    if (it != _locations.end()) return it->second;
    const int location = glGetUniformLocation(_program, uniform.c_str());
    _locations.emplace(uniform, location);
    return location;
}

// The glUniform calls write to the program currently in use, not to _program, so Use() must come
// before any Set or ApplyProperties.
void ShaderProgram::Set(const std::string& u, float v) const { glUniform1f(Location(u), v); }
void ShaderProgram::Set(const std::string& u, int v) const { glUniform1i(Location(u), v); }
void ShaderProgram::Set(const std::string& u, const glm::vec2& v) const { glUniform2fv(Location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const std::string& u, const glm::vec3& v) const { glUniform3fv(Location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const std::string& u, const glm::vec4& v) const { glUniform4fv(Location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const std::string& u, const glm::mat3& v) const {
    // GL_FALSE means no transpose: glm stores matrices by column, the order GL expects.
    glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::Set(const std::string& u, const glm::mat4& v) const {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}

void ShaderProgram::ApplyProperties(const Material& material) const {
    for (const Property& p : _properties) {
        // Either kind of material value serves either kind of uniform: content may write
        // "_IsInverse" as an int or as a float.
        const auto& floats = material.Floats();
        const auto& ints = material.Ints();
        if (p.kind == Property::Kind::Vector) {
            const glm::vec4 v = material.GetVector(p.name);
            glUniform4f(p.location, v.x, v.y, v.z, v.w);
        } else if (p.kind == Property::Kind::Int) {
            auto i = ints.find(p.name);
            auto f = floats.find(p.name);
            // The int wins when the material sets both. A float is rounded to the nearest whole
            // number, halves away from zero: 0.6 gives 1 and 0.4 gives 0, where a bare cast would
            // turn both into 0.
            glUniform1i(p.location, i != ints.end() ? i->second : (f != floats.end() ? static_cast<int>(std::lround(f->second)) : 0));
        } else {
            auto f = floats.find(p.name);
            auto i = ints.find(p.name);
            // The mirror of the int case: the float wins when both are set, and an int 1 arrives
            // as 1.0.
            glUniform1f(p.location, f != floats.end() ? f->second : (i != ints.end() ? static_cast<float>(i->second) : 0.0f));
        }
    }
}

std::vector<std::string> ShaderProgram::PropertyNames() const {
    std::vector<std::string> names;
    for (const Property& p : _properties) names.push_back(p.name);
    return names;
}

}  // namespace engine
