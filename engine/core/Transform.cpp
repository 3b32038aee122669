/*
 * Turns local position, rotation and scale into world poses and back, and edits the parent/child
 * tree they depend on. World values are built recursively from the parent's, and matrices and
 * rotations are cached under a process-wide pose counter. World setters convert their argument
 * into the parent's space and go through the local setters, which take a new stamp and so outdate
 * the caches of this transform and its descendants. Re-parenting also moves the object between
 * sibling lists and scenes.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

// The product applies right to left: roll about z first, then pitch about x, yaw about y last.
glm::quat QuatFromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    // Inverse of Y * X * Z: read the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; column-major: m[col][row].
    const float sx = -m[2][1];
    float x, y, z;
    // Near a pitch of 90 degrees cos(x) vanishes, and both atan2 calls below would work on
    // arguments close to zero.
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {   // gimbal lock: fold z into y
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // Only a combination of y and z is left here. For x = 90, y = 50, z = 20 the result is
        // (90, 30, 0), the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        if (w < 0) w += 360.0f;
        // Rounding noise just below zero, such as -0.0001, would otherwise read as 359.9999.
        if (w >= 359.9995f) w = 0;
        return w;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::mat4 Transform::LocalMatrix() const {
    // translate(p) * rotate(q) * scale(s) written out: the rotation's columns times the scale,
    // the position as the last column. Bit for bit what the three products give (the identity's
    // zeros and ones add nothing), at a fraction of the multiplies.
    const glm::mat3 r = glm::mat3_cast(_localRotation);
    glm::mat4 m;
    m[0] = glm::vec4(r[0] * _localScale.x, 0.0f);
    m[1] = glm::vec4(r[1] * _localScale.y, 0.0f);
    m[2] = glm::vec4(r[2] * _localScale.z, 0.0f);
    // LocalPosition() is virtual, so a subclass that computes its position is honoured here.
    m[3] = glm::vec4(LocalPosition(), 1.0f);
    return m;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    if (CacheHolds(_worldMatrixStamp)) return _worldMatrix;
    const glm::mat4 m = _parent ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
    // Stored only when the whole chain has stamps; otherwise a pose could change unnoticed. A
    // matrix cached at counter 40 survives a move elsewhere (41) but not an ancestor's move (42).
    if (uint64_t newest = 0; ChainStamp(newest)) {
        _worldMatrix = m;
        _worldMatrixStamp = CurrentPoseStamp();
    }
    return m;
}

// Needs only the parent's matrix, so moving this transform does not force its own matrix to be
// rebuilt.
glm::vec3 Transform::Position() const {
    return _parent ? glm::vec3(_parent->LocalToWorldMatrix() * glm::vec4(LocalPosition(), 1.0f)) : LocalPosition();
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    if (CacheHolds(_inverseMatrixStamp)) return _inverseMatrix;
    const glm::mat4 m = glm::inverse(LocalToWorldMatrix());
    if (uint64_t newest = 0; ChainStamp(newest)) {
        _inverseMatrix = m;
        _inverseMatrixStamp = CurrentPoseStamp();
    }
    return m;
}

// The parent's matrix must be invertible, which a zero scale on an axis rules out.
void Transform::SetPosition(const glm::vec3& world) {
    SetLocalPosition(_parent ? glm::vec3(_parent->WorldToLocalMatrix() * glm::vec4(world, 1.0f)) : world);
}

glm::quat Transform::Rotation() const {
    if (!_parent) return _localRotation;
    if (CacheHolds(_worldRotationStamp)) return _worldRotation;
    const glm::quat q = _parent->Rotation() * _localRotation;
    if (uint64_t newest = 0; ChainStamp(newest)) {
        _worldRotation = q;
        _worldRotationStamp = CurrentPoseStamp();
    }
    return q;
}

void Transform::SetRotation(const glm::quat& world) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * world : world);
}

// Multiplies per axis and ignores rotations between the levels, so it is approximate under
// rotated, unevenly scaled parents.
glm::vec3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

// Replaces the whole rotation with the shortest arc from +z, so earlier roll is lost. A near-zero
// direction changes nothing.
void Transform::SetForward(const glm::vec3& direction) {
    if (glm::length(direction) < 1e-6f) return;
    const glm::vec3 f = glm::normalize(direction);
    SetRotation(glm::rotation(glm::vec3(0, 0, 1), f));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

std::vector<Transform*>* Transform::Siblings() const {
    if (_parent) return &_parent->_children;
    return gameObject()->scene() ? &gameObject()->scene()->_roots : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // IsChildOf also counts the transform itself, so this refuses self-parenting too.
    if (parent && parent->IsChildOf(this)) throw std::logic_error("SetParent: '" + gameObject()->Name() + "' cannot become a child of its own descendant");
    const glm::vec3 pos = Position();
    const glm::quat rot = Rotation();
    const glm::vec3 scale = LossyScale();
    // Siblings() follows _parent and the scene, so the old list must be left before either
    // changes.
    if (auto* list = Siblings()) std::erase(*list, this);
    ++_hierarchyVersion;
    _parent = parent;
    TouchPose();
    Scene* scene = parent ? parent->gameObject()->scene() : Engine::Get().Scenes().ActiveScene();
    gameObject()->SetSceneRecursive(scene);
    if (auto* list = Siblings()) list->push_back(this);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        const glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent scale of -4 gives -0.5. A zero parent scale gives 0 instead
        // of infinity.
        SetLocalScale(scale / glm::max(glm::abs(ps), glm::vec3(1e-9f)) * glm::sign(ps));
    }
    gameObject()->RefreshActive(parent ? parent->gameObject()->activeInHierarchy() : true);
}

// Takes the first match at each level without backtracking: with two children of the same name,
// only the first is searched.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : current->_children)
            if (c->gameObject()->Name() == part) { next = c; break; }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::FindDeep(const std::string& name) const {
    for (Transform* c : _children) {
        if (c->gameObject()->Name() == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

int Transform::GetSiblingIndex() const {
    auto* list = Siblings();
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return static_cast<int>(it - list->begin());
}

// The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C.
void Transform::SetSiblingIndex(int index) {
    auto* list = Siblings();
    if (!list) return;
    std::erase(*list, this);
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

}  // namespace engine
