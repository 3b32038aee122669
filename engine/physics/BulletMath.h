// Conversions between glm (the engine's math) and Bullet's float vector types. Internal to
// engine/physics: game code never sees Bullet types.
#pragma once
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(const glm::quat& rotation, const glm::vec3& position) {
    return btTransform(ToBt(rotation), ToBt(position));
}

// Absolute scale held in a local-to-world matrix (column lengths; shear is not supported).
inline glm::vec3 ScaleOf(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

inline bool NearlyEqual(const glm::vec3& a, const glm::vec3& b, float relative = 1e-5f) {
    const glm::vec3 d = glm::abs(a - b);
    const glm::vec3 m = glm::max(glm::abs(a), glm::abs(b));
    return d.x <= relative * m.x + 1e-7f && d.y <= relative * m.y + 1e-7f && d.z <= relative * m.z + 1e-7f;
}

}  // namespace engine
