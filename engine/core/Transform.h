// Position, rotation and scale of a GameObject in a parent/child hierarchy. Units: world units
// (metres) and degrees for Euler angles (applied in Z, X, Y order like most editors: yaw last).
// The race runs along +z, y is up. Children are kept in sibling order (drawing and UI hit-testing
// use it).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);   // degrees, each in [0, 360)

class Transform : public Component {
public:
    bool WantsUpdate() const override { return false; }

    virtual glm::vec3 LocalPosition() const { return _localPosition; }
    virtual void SetLocalPosition(const glm::vec3& p) {
        _localPosition = p;
        TouchPose();
    }
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q) {
        _localRotation = glm::normalize(q);
        TouchPose();
    }
    glm::vec3 LocalEulerAngles() const { return EulerFromQuat(_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) {
        _localRotation = QuatFromEuler(degrees);
        TouchPose();
    }
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s) {
        _localScale = s;
        TouchPose();
    }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    void SetForward(const glm::vec3& direction);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    void Translate(const glm::vec3& world) { SetPosition(Position() + world); }

    Transform* Parent() const { return _parent; }
    // Re-parents (nullptr = scene root). With worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    // Finds a descendant by a "/"-separated path of names ("Panel/BtnStart").
    Transform* Find(const std::string& path) const;
    // Finds the first descendant (depth first) with that name.
    Transform* FindDeep(const std::string& name) const;
    Transform* Root();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* ancestor) const;

    // Counts SetParent calls, so that caches of hierarchy facts (physics bodies and their
    // colliders) can tell cheaply whether anything was re-parented.
    static uint64_t HierarchyVersion() { return _hierarchyVersion; }

    // Pose stamps let caches of world poses (the physics world's static colliders) skip the matrix
    // work for transforms nobody moved. Every change of a local pose or parent takes a fresh value
    // of one process-wide counter; a world pose cached when the counter read N is still valid while
    // the transform and all its ancestors have stamps <= N. A transform whose local pose also
    // depends on other fields (layout rects) has no reliable stamp: ChainStamp() then fails.
    static uint64_t CurrentPoseStamp() { return _poseCounter; }
    // The newest stamp over this transform and its ancestors; false when one of them has none.
    bool ChainStamp(uint64_t& newest) const {
        newest = 0;
        for (const Transform* t = this; t; t = t->_parent) {
            if (!t->_hasPoseStamp) return false;
            newest = t->_poseStamp > newest ? t->_poseStamp : newest;
        }
        return true;
    }

protected:
    void TouchPose() { _poseStamp = ++_poseCounter; }
    bool _hasPoseStamp = true;   // cleared by transforms whose pose has inputs besides the setters

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1.0f};

private:
    friend class GameObject;
    friend class Engine;
    std::vector<Transform*>* Siblings() const;
    // Whether a world pose cached when the pose counter read `stamp` still holds (see ChainStamp).
    bool CacheHolds(uint64_t stamp) const {
        uint64_t newest = 0;
        return stamp != 0 && ChainStamp(newest) && newest <= stamp;
    }
    // World matrix and rotation as last computed, with the pose counter at that time (0: none).
    // Physics, animation, the camera and the racers ask for the same poses many times a frame.
    mutable glm::mat4 _worldMatrix{1.0f};
    mutable uint64_t _worldMatrixStamp = 0;
    mutable glm::quat _worldRotation{1, 0, 0, 0};
    mutable uint64_t _worldRotationStamp = 0;
    // The inverse of the world matrix, kept alike: a tween or the camera moving a child of a
    // still parent in every frame inverted the parent's matrix each time.
    glm::mat4 WorldToLocalMatrix() const;
    mutable glm::mat4 _inverseMatrix{1.0f};
    mutable uint64_t _inverseMatrixStamp = 0;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    static inline uint64_t _hierarchyVersion = 0;
    static inline uint64_t _poseCounter = 0;
    uint64_t _poseStamp = ++_poseCounter;   // a new transform counts as moved
};

}  // namespace engine
