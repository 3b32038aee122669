// Named programs, compiled lazily from the built-in sources or registered ones.
#include "engine/render/ShaderLibrary.h"

#include "engine/render/ShaderSources.h"

namespace engine {

namespace {

// Bit 0 stands for textured and bit 1 for two-sided, so the default variant gives 3 and each
// combination has its own key in _programs.
unsigned Bits(ShaderVariant v) { return (v.textured ? 1u : 0u) | (v.twoSided ? 2u : 0u); }

// The variant's switches go right after the #version line, which must stay first.
std::string WithDefines(const std::string& source, ShaderVariant v) {
    std::string defines;
    if (v.textured) defines += "#define TEXTURED\n";
    if (v.twoSided) defines += "#define TWO_SIDED\n";
    const size_t lineEnd = source.find('\n');
    // Source that does not start with #version, or has no newline, gets the defines in front. In a
    // built-in source they land between the #version line and the first precision line.
    if (lineEnd == std::string::npos || source.compare(0, 8, "#version") != 0) return defines + source;
    return source.substr(0, lineEnd + 1) + defines + source.substr(lineEnd + 1);
}

std::string VariantName(const std::string& name, ShaderVariant v) {
    // The full variant keeps the plain name; "Lit" with both switches off becomes "Lit
    // (untextured, one-sided)", the name that compile and link errors quote.
    if (v.textured && v.twoSided) return name;
    std::string trims = v.textured ? "" : "untextured";
    if (!v.twoSided) trims += std::string(trims.empty() ? "" : ", ") + "one-sided";
    return name + " (" + trims + ")";
}

}  // namespace

ShaderLibrary::ShaderLibrary() {
    for (const BuiltinShader& s : BuiltinShaders()) _sources[s.name] = {s.vertex, s.fragment, s.variants};
}

ShaderLibrary::~ShaderLibrary() = default;

ShaderProgram* ShaderLibrary::Find(const std::string& name, ShaderVariant variant) {
    auto source = _sources.find(name);
    if (source == _sources.end()) return nullptr;
    const bool variants = source->second.variants;
    // Without variants every request folds onto key 0, so differing variants share one compiled
    // program.
    const auto key = std::make_pair(name, variants ? Bits(variant) : 0u);
    auto compiled = _programs.find(key);
    if (compiled != _programs.end()) return compiled->second.get();
    std::unique_ptr<ShaderProgram> program;
    if (variants)
        program = std::make_unique<ShaderProgram>(VariantName(name, variant), WithDefines(source->second.vertex, variant),
                                                  WithDefines(source->second.fragment, variant));
    else
        program = std::make_unique<ShaderProgram>(name, source->second.vertex, source->second.fragment);
    ShaderProgram* raw = program.get();
    // Stored only once construction has succeeded: a source that fails throws above and leaves no
    // entry, so the next Find compiles it again.
    _programs[key] = std::move(program);
    return raw;
}

void ShaderLibrary::Register(const std::string& name, std::string vertexSource, std::string fragmentSource) {
    _sources[name] = {std::move(vertexSource), std::move(fragmentSource), false};
    // Drops every compiled variant of the old source, so the next Find builds the new one.
    // Pointers Find returned earlier for this name dangle from here on.
    std::erase_if(_programs, [&name](const auto& entry) { return entry.first.first == name; });
}

std::vector<std::string> ShaderLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, source] : _sources) names.push_back(name);
    return names;
}

}  // namespace engine
