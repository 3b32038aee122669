// Named blend shapes of a mesh object and their weights, 0 (none) to 100 (full). Each shape may
// carry per-vertex position offsets; Apply() morphs a base vertex list by the current weights for
// the renderer (a shape without offsets is a named weight that a procedural pose reads instead).
// Indices follow the order of AddBlendShape.
#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class BlendShapes : public Component {
public:
    static constexpr float MIN_WEIGHT = 0;
    static constexpr float MAX_WEIGHT = 100;

    bool WantsUpdate() const override { return false; }

    // Adds a shape at weight 0 and answers its index. `offsets` are added to the base vertices at
    // full weight (index for index). Throws std::invalid_argument for an empty or duplicate name.
    int AddBlendShape(const std::string& name, std::vector<glm::vec3> offsets = {});
    int BlendShapeCount() const { return static_cast<int>(_shapes.size()); }
    int GetBlendShapeIndex(const std::string& name) const;   // -1 when absent
    const std::string& GetBlendShapeName(int index) const;   // empty for a bad index

    // Weights are clamped to 0..100. A bad index or name logs a warning naming it and the object
    // and changes nothing; a NaN weight is refused the same way. Reads of a bad index or name
    // answer 0 without a warning (renderers read every frame).
    void SetBlendShapeWeight(int index, float weight);
    void SetBlendShapeWeight(const std::string& name, float weight);
    float GetBlendShapeWeight(int index) const;
    float GetBlendShapeWeight(const std::string& name) const;

    // out = base + sum over shapes of offsets x weight / 100. Shapes whose offset count differs
    // from base.size() are skipped (with one warning per shape).
    void Apply(const std::vector<glm::vec3>& base, std::vector<glm::vec3>& out) const;

private:
    struct Shape {
        std::string name;
        std::vector<glm::vec3> offsets;   // world units at weight 100
        float weight = 0;                 // 0..100
        mutable bool warnedSize = false;
    };
    bool ValidIndex(int index) const;   // warns when not

    std::vector<Shape> _shapes;
};

}  // namespace engine
