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
    virtual void SetLocalPosition(const glm::vec3& p) { _localPosition = p; }
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q) { _localRotation = glm::normalize(q); }
    glm::vec3 LocalEulerAngles() const { return EulerFromQuat(_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { _localRotation = QuatFromEuler(degrees); }
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s) { _localScale = s; }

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

protected:
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1.0f};

private:
    friend class GameObject;
    friend class Engine;
    std::vector<Transform*>* Siblings() const;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    static inline uint64_t _hierarchyVersion = 0;
};

}  // namespace engine
