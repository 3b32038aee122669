/*
 * Fades whatever blocks the view by swapping materials on its renderers. Enabled occluders sit in
 * one shared list; the fader tests each one's world box against the line from eye to subject and
 * stores the result as a flag. Each occluder's Update then moves its alpha towards the value that
 * flag asks for, and Apply carries the alpha to the renderers.
 */
#include "engine/render/SeeThrough.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
std::vector<SeeThroughOccluder*>& Registry() {
    static std::vector<SeeThroughOccluder*> all;
    return all;
}
}  // namespace

const std::vector<SeeThroughOccluder*>& SeeThroughOccluder::All() { return Registry(); }

void SeeThroughOccluder::OnEnable() { Registry().push_back(this); }

void SeeThroughOccluder::OnDisable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // Hidden mid-fade: it comes back opaque.
    _blocking = false;
    _alpha = 1;
    Apply();
}

Bounds SeeThroughOccluder::WorldBounds(float margin) const {
    Bounds b = localBounds.Transformed(transform()->LocalToWorldMatrix());
    // Added after the transform, so the object's scale does not stretch the margin.
    b.min -= glm::vec3(margin);
    b.max += glm::vec3(margin);
    return b;
}

void SeeThroughOccluder::Update() {
    const float target = _blocking ? FADED_ALPHA : 1.0f;
    if (_alpha == target) return;
    const float step = (1.0f - FADED_ALPHA) * Time::DeltaTime() / FADE_SECONDS;
    // The clamp lands exactly on the target, which lets the equality test above end the fade. A
    // 0.05 s frame steps 0.7 * 0.05 / 0.25 = 0.14, so a full fade takes about five.
    _alpha = _alpha < target ? std::min(target, _alpha + step) : std::max(target, _alpha - step);
    Apply();
}

void SeeThroughOccluder::Apply() {
    // Gathered once, while each renderer still holds its opaque material; that pointer is what
    // gets restored later.
    if (_renderers.empty() && _alpha < 1) {
        for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true))
            if (r->material) _renderers.push_back({Ref<MeshRenderer>(r), r->material, nullptr});
    }
    for (Faded& f : _renderers) {
        MeshRenderer* r = f.renderer.Get();
        if (!r) continue;
        if (_alpha >= 1) {
            r->material = f.opaque;
            r->renderQueue = -1;
            continue;
        }
        if (!f.seeThrough) {
            // Cloned because the opaque material may be shared: changing its alpha would fade
            // other objects too. The copy is kept for later fades.
            f.seeThrough = f.opaque->Clone();
            f.seeThrough->name = f.opaque->name + " (see-through)";
            f.seeThrough->renderQueue = Material::TRANSPARENT_QUEUE;
        }
        f.seeThrough->color.a = f.opaque->color.a * _alpha;
        r->material = f.seeThrough;
        r->renderQueue = Material::TRANSPARENT_QUEUE;
    }
}

void SeeThroughFader::LateUpdate() {
    Camera* camera = Camera::Main();
    Transform* target = subject.Get();
    // With no camera or subject, occluders keep their last flag.
    if (!camera || !target) return;
    const glm::vec3 eye = camera->transform()->Position();
    const glm::vec3 point = target->TransformPoint(subjectOffset);
    for (SeeThroughOccluder* o : SeeThroughOccluder::All()) o->SetBlocking(SegmentHitsBox(eye, point, o->WorldBounds(margin)));
}

bool SegmentHitsBox(const glm::vec3& a, const glm::vec3& b, const Bounds& box) {
    // Slabs: the part of the segment (t in 0..1) inside each axis' slab, intersected.
    float enter = 0, leave = 1;
    const glm::vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this slab: dividing would blow up, so the start point alone decides.
        if (std::abs(d[i]) < 1e-9f) {
            if (a[i] < box.min[i] || a[i] > box.max[i]) return false;
            continue;
        }
        // From 0 to 10 against a slab 4..6 gives t 0.4..0.6; a reversed direction swaps the two.
        float t0 = (box.min[i] - a[i]) / d[i], t1 = (box.max[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // Strict, so merely touching counts as a hit.
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace engine
