/*
 * Converts between the layout fields and actual geometry. Sizes and positions are computed on
 * demand from the parent's rectangle, which in turn asks its own parent, so a change higher up
 * shows at the next read. Without a RectTransform parent, the anchors contribute nothing: size is
 * sizeDelta and position is anchoredPosition.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
const RectTransform* ParentRect(const Transform* t) {
    return t->Parent() ? dynamic_cast<const RectTransform*>(t->Parent()) : nullptr;
}
}  // namespace

glm::vec2 RectTransform::ParentSize() const {
    const RectTransform* p = ParentRect(this);
    return p ? p->GetRect().Size() : glm::vec2(0.0f);
}

// For a parent spanning -500..500, anchors 0.2 and 0.6 lie at -300 and 100; a pivot of 0.5 puts
// the reference at -100.
glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* p = ParentRect(this);
    if (!p) return glm::vec2(0.0f);
    const Rect pr = p->GetRect();
    const glm::vec2 a0 = pr.min + anchorMin * pr.Size();
    const glm::vec2 a1 = pr.min + anchorMax * pr.Size();
    return a0 + (a1 - a0) * pivot;
}

glm::vec3 RectTransform::LocalPosition() const {
    const glm::vec2 xy = AnchorReference() + anchoredPosition;
    return {xy.x, xy.y, _localPosition.z};
}

void RectTransform::SetLocalPosition(const glm::vec3& p) {
    anchoredPosition = glm::vec2(p.x, p.y) - AnchorReference();
    _localPosition.z = p.z;
}

// A parent width of 1000, anchors 0..1 and a sizeDelta of -40 give 960, spanning -480..480 around
// a central pivot.
Rect RectTransform::GetRect() const {
    const glm::vec2 size = (anchorMax - anchorMin) * ParentSize() + sizeDelta;
    Rect r;
    r.min = -pivot * size;
    r.max = r.min + size;
    return r;
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // Read before sizeDelta changes, because the opposite corner is derived from it and must stay
    // put.
    const glm::vec2 offsetMax = OffsetMax();
    sizeDelta = offsetMax - v;
    anchoredPosition = v + sizeDelta * pivot;
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 offsetMin = OffsetMin();
    sizeDelta = v - offsetMin;
    anchoredPosition = offsetMin + sizeDelta * pivot;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::SetSize(glm::vec2 size) { sizeDelta = size - (anchorMax - anchorMin) * ParentSize(); }

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
    const Rect r = GetRect();
    const glm::mat4 m = LocalToWorldMatrix();
    out[0] = glm::vec3(m * glm::vec4(r.min.x, r.min.y, 0, 1));
    out[1] = glm::vec3(m * glm::vec4(r.min.x, r.max.y, 0, 1));
    out[2] = glm::vec3(m * glm::vec4(r.max.x, r.max.y, 0, 1));
    out[3] = glm::vec3(m * glm::vec4(r.max.x, r.min.y, 0, 1));
}

}  // namespace engine
