// A Transform for UI objects: a rectangle placed relative to its parent's rectangle by anchors
// (normalised corners in the parent), a pivot (normalised point of its own rectangle), an anchored
// position (pivot relative to the anchor reference point) and a size delta (size minus the
// anchors' span). Units: canvas units (the reference resolution, 1080 x 1920 portrait).
// Its local position's x/y are derived from these; z is kept as given.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace engine {

struct Rect {
    glm::vec2 min{0}, max{0};   // in the object's local space (pivot at the origin)
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Transform {
public:
    // Its local position follows the public layout fields and the parent's rect, so it carries no
    // pose stamp (caches below it recompute).
    RectTransform() { _hasPoseStamp = false; }
    glm::vec3 LocalPosition() const override;
    void SetLocalPosition(const glm::vec3& p) override;

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Offsets of the lower-left and upper-right corners from their anchors.
    glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Stretches to fill the parent (anchors 0..1, offsets 0).
    void Stretch();

    // The rectangle in local space (pivot at the origin) and its size.
    Rect GetRect() const;
    glm::vec2 Size() const { return GetRect().Size(); }
    // The four corners in world space (canvas root space for screen canvases): bl, tl, tr, br.
    void GetWorldCorners(glm::vec3 out[4]) const;
    // Sets the size for the current anchors.
    void SetSize(glm::vec2 size);

private:
    glm::vec2 ParentSize() const;
    glm::vec2 AnchorReference() const;   // in the parent's local space
};

}  // namespace engine
