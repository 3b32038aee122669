// Named programs, compiled lazily from the built-in sources or registered ones.
#include "engine/render/ShaderLibrary.h"

#include "engine/render/ShaderSources.h"

namespace engine {

ShaderLibrary::ShaderLibrary() {
    for (const BuiltinShader& s : BuiltinShaders()) _sources[s.name] = {s.vertex, s.fragment};
}

ShaderLibrary::~ShaderLibrary() = default;

ShaderProgram* ShaderLibrary::Find(const std::string& name) {
    auto compiled = _programs.find(name);
    if (compiled != _programs.end()) return compiled->second.get();
    auto source = _sources.find(name);
    if (source == _sources.end()) return nullptr;
    auto program = std::make_unique<ShaderProgram>(name, source->second.vertex, source->second.fragment);
    ShaderProgram* raw = program.get();
    _programs[name] = std::move(program);
    return raw;
}

void ShaderLibrary::Register(const std::string& name, std::string vertexSource, std::string fragmentSource) {
    _sources[name] = {std::move(vertexSource), std::move(fragmentSource)};
    _programs.erase(name);
}

std::vector<std::string> ShaderLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, source] : _sources) names.push_back(name);
    return names;
}

}  // namespace engine
