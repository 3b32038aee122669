// Seeing what the camera follows through what stands in front of it. A SeeThroughOccluder marks
// an object (a tree, a tall prop) whose renderers fade to FADED_ALPHA while it blocks the view and
// come back when it no longer does; a SeeThroughFader, usually on the camera rig, decides each
// frame which occluders block: those whose box the line from the main camera to its subject's
// point crosses.
//
// An occluder draws with its own shared material while opaque, and with a see-through copy of
// it in the transparent queue only while faded, so the fade costs nothing when nothing blocks.
// Its box is given in its own space rather than read from the meshes, which may not be built
// (a headless run never builds them). Main thread only.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class Material;
class MeshRenderer;
class Transform;

class SeeThroughOccluder : public Component {
public:
    static constexpr float FADED_ALPHA = 0.3f;
    static constexpr float FADE_SECONDS = 0.25f;   // from opaque to faded or back, game time

    Bounds localBounds;   // in the object's own space

    void SetBlocking(bool blocking) { _blocking = blocking; }
    bool IsBlocking() const { return _blocking; }
    float Alpha() const { return _alpha; }
    // The box in world space, grown by `margin` on every side.
    Bounds WorldBounds(float margin = 0) const;
    // Every enabled occluder of the loaded scenes.
    static const std::vector<SeeThroughOccluder*>& All();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply();

    struct Faded {
        Ref<MeshRenderer> renderer;
        std::shared_ptr<Material> opaque, seeThrough;
    };
    std::vector<Faded> _renderers;   // found on the first fade: this object and its children
    bool _blocking = false;
    float _alpha = 1;
};

class SeeThroughFader : public Component {
public:
    Ref<Transform> subject;        // what must stay in view
    glm::vec3 subjectOffset{0};    // the point kept in view, in the subject's space (e.g. mid-body)
    float margin = 0.02f;          // world units added round each occluder's box

    void LateUpdate() override;
};

// True when the segment from `a` to `b` touches the box.
bool SegmentHitsBox(const glm::vec3& a, const glm::vec3& b, const Bounds& box);

}  // namespace engine
