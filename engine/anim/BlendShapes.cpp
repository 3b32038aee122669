// Blend-shape weights and the CPU morph of a vertex list. Weights are the 0..100 scale the game's
// tweens use (walk 0, glide 100); the morph divides by 100.
#include "engine/anim/BlendShapes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// GetBlendShapeName returns a reference, so a bad index needs a string that outlives the call.
const std::string EMPTY_NAME;
std::string ObjectName(const Component& c) { return c.gameObject() ? c.gameObject()->Name() : std::string("?"); }
}  // namespace

int BlendShapes::AddBlendShape(const std::string& name, std::vector<glm::vec3> offsets) {
    if (name.empty()) throw std::invalid_argument("BlendShapes on '" + ObjectName(*this) + "': a blend shape needs a name");
    // Lookup by name stops at the first match, so a second shape of the same name could never be
    // reached by it.
    if (GetBlendShapeIndex(name) >= 0)
        throw std::invalid_argument("BlendShapes on '" + ObjectName(*this) + "': blend shape \"" + name + "\" is added twice");
    // Both checks throw before this point, so a refused shape leaves the list and the indices
    // already handed out as they were.
    _shapes.push_back({name, std::move(offsets), 0, false});
    return static_cast<int>(_shapes.size()) - 1;
}

int BlendShapes::GetBlendShapeIndex(const std::string& name) const {
    for (size_t i = 0; i < _shapes.size(); ++i)
        if (_shapes[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& BlendShapes::GetBlendShapeName(int index) const {
    return (index >= 0 && index < BlendShapeCount()) ? _shapes[static_cast<size_t>(index)].name : EMPTY_NAME;
}

bool BlendShapes::ValidIndex(int index) const {
    if (index >= 0 && index < BlendShapeCount()) return true;
    Log::Warning("BlendShapes on '{}': no blend shape {} to set (the mesh has {})", ObjectName(*this), index, BlendShapeCount());
    return false;
}

void BlendShapes::SetBlendShapeWeight(int index, float weight) {
    if (!ValidIndex(index)) return;
    // NaN has to be caught before the clamp: it compares false with both bounds and would pass
    // through, and Apply would then turn the vertices into NaN.
    if (std::isnan(weight)) {
        Log::Warning("BlendShapes on '{}': weight NaN refused for blend shape {}", ObjectName(*this), index);
        return;
    }
    // A weight of 130 is stored as 100 and -5 as 0.
    _shapes[static_cast<size_t>(index)].weight = std::clamp(weight, MIN_WEIGHT, MAX_WEIGHT);
}

void BlendShapes::SetBlendShapeWeight(const std::string& name, float weight) {
    const int index = GetBlendShapeIndex(name);
    if (index < 0) {
        Log::Warning("BlendShapes on '{}': no blend shape \"{}\" to set", ObjectName(*this), name);
        return;
    }
    // The index overload does the storing, so the NaN check and the clamp cover writes by name as
    // well.
    SetBlendShapeWeight(index, weight);
}

float BlendShapes::GetBlendShapeWeight(int index) const {
    return (index >= 0 && index < BlendShapeCount()) ? _shapes[static_cast<size_t>(index)].weight : 0.0f;
}

float BlendShapes::GetBlendShapeWeight(const std::string& name) const {
    const int index = GetBlendShapeIndex(name);
    return index < 0 ? 0.0f : _shapes[static_cast<size_t>(index)].weight;
}

void BlendShapes::Apply(const std::vector<glm::vec3>& base, std::vector<glm::vec3>& out) const {
    // Starting from a copy gives out the length of base whatever it held before, and leaves base
    // positions where shapes are skipped.
    out = base;
    for (const Shape& s : _shapes) {
        // This test comes before the size check, so a shape with a wrong offset count is not
        // reported until its weight rises above 0.
        if (s.weight <= 0 || s.offsets.empty()) continue;
        if (s.offsets.size() != base.size()) {
            if (!s.warnedSize) {
                // The flag is mutable because Apply is const, and it is never reset, which keeps
                // repeated calls from flooding the log.
                s.warnedSize = true;
                Log::Warning("BlendShapes on '{}': blend shape \"{}\" has {} offsets for a mesh of {} vertices; not applied",
                             ObjectName(*this), s.name, s.offsets.size(), base.size());
            }
            continue;
        }
        // Weight 25 gives k = 0.25, so an offset of 2 moves its vertex by 0.5. Shapes add up
        // without normalising: two at 100 both count in full.
        const float k = s.weight / MAX_WEIGHT;
        for (size_t i = 0; i < out.size(); ++i) out[i] += s.offsets[i] * k;
    }
}

}  // namespace engine
