// Follow/aim with exponential damping and a smooth value-noise shake.
#include "engine/render/VirtualCamera.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/render/CameraSystem.h"

namespace engine {

namespace {

// Moves the camera's own transform toward its targets and reports the resulting pose, while the
// shake is computed apart from it as a function of time. UpdateState sets the position first and
// aims from there, so the aim accounts for the move just made. With clear-view layers set, the
// position is damped in _followPosition and then corrected. Enabling takes a new serial and arms a
// snap, which the next UpdateState uses up.
long g_activationCounter = 0;

// A rotation whose +z points along `direction` with +y as close to up as possible.
glm::quat LookRotation(const glm::vec3& direction) {
    const glm::vec3 f = glm::normalize(direction);
    glm::vec3 up{0, 1, 0};
    // Within about 2.6 degrees of vertical the cross product with +y nears zero and could not be
    // normalized, so +z stands in.
    if (std::abs(glm::dot(f, up)) > 0.999f) up = {0, 0, 1};
    const glm::vec3 r = glm::normalize(glm::cross(up, f));
    const glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

// Value noise in [-1, 1]: hashed lattice values joined by a smooth curve.
float Hash(uint32_t channel, int64_t cell) {
    uint64_t h = static_cast<uint64_t>(cell) * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(channel) * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    // The low 24 bits fit a float exactly: 0 gives -1 and 0xFFFFFF gives 1.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
}

float SmoothNoise(uint32_t channel, double t) {
    // Floor, not truncation, keeps f in 0..1 for negative t: -0.25 gives cell -1 and f 0.75.
    const double cell = std::floor(t);
    const float f = static_cast<float>(t - cell);
    const float s = f * f * (3.0f - 2.0f * f);
    const int64_t i = static_cast<int64_t>(cell);
    return Hash(channel, i) * (1.0f - s) + Hash(channel, i + 1) * s;
}

}  // namespace

float VirtualCamera::DampFactor(float damping, float dt) {
    if (damping <= 0 || dt <= 0) return 1.0f;
    // Independent of step size: with damping 0.5, one step of 0.1 closes 18 %, as do two of 0.05.
    return 1.0f - std::exp(-dt / damping);
}

void VirtualCamera::OnEnable() {
    _activationSerial = ++g_activationCounter;
    _snapNext = true;
    Engine::Get().GetSubsystem<CameraSystem>().Add(this);
}

void VirtualCamera::OnDisable() {
    _live = false;
    if (Engine::Exists()) Engine::Get().GetSubsystem<CameraSystem>().Remove(this);
}

void VirtualCamera::UpdateState(float dt) {
    Transform* t = transform();
    const bool snap = _snapNext;
    _snapNext = false;
    if (Transform* target = follow.Get()) {
        const glm::vec3 offset = offsetInTargetSpace ? target->Rotation() * followOffset : followOffset;
        const glm::vec3 desired = target->Position() + offset;
        const float k = snap ? 1.0f : DampFactor(positionDamping, dt);
        if (clearView.layers == 0) {
            t->SetPosition(glm::mix(t->Position(), desired, k));
        } else {
            // The correction rides on the damped follow position, so that it answers at its own pace.
            _followPosition = snap ? desired : glm::mix(_followPosition, desired, k);
            // Must precede ClearedPosition, which applies the _lift and _pullIn settled here to
            // _followPosition.
            UpdateClearance(*target, dt, snap);
            t->SetPosition(ClearedPosition(target->Position()));
        }
    }
    if (Transform* target = lookAt.Get()) {
        glm::vec3 direction = target->Position() + lookAtOffset - t->Position();
        // Relies on the target centre UpdateClearance stored and the position just set; it also
        // updates _clearHalfView, which State reads.
        if (clearView.layers != 0 && follow.Get()) direction = KeepTargetOnScreen(direction);
        if (glm::dot(direction, direction) > 1e-10f) {
            const glm::quat desired = LookRotation(direction);
            const float k = snap ? 1.0f : DampFactor(rotationDamping, dt);
            t->SetRotation(glm::slerp(t->Rotation(), desired, k));
        }
    }
}

CameraState VirtualCamera::State() const {
    // The half angle stays 0 until a clear-view aim has run; then 30 gives a view of 60.
    const float view = clearView.layers != 0 && _clearHalfView > 0 ? 2 * _clearHalfView : fieldOfView;
    return {transform()->Position(), transform()->Rotation(), view};
}

void VirtualCamera::NoiseAt(double time, glm::vec3& positionOffset, glm::vec3& rotationDegrees) const {
    positionOffset = glm::vec3(0.0f);
    rotationDegrees = glm::vec3(0.0f);
    if (noiseAmplitude == 0) return;
    const double t = time * static_cast<double>(noiseFrequency);
    // Six channels per instance, three for position and three for rotation: id 2 uses 12 to 17, id
    // 3 starts at 18.
    const uint32_t seed = static_cast<uint32_t>(InstanceId() * 6);
    for (int axis = 0; axis < 3; ++axis) {
        positionOffset[axis] = noiseAmplitude * noiseProfile.position[axis] * SmoothNoise(seed + static_cast<uint32_t>(axis), t);
        rotationDegrees[axis] = noiseAmplitude * noiseProfile.rotation[axis] * SmoothNoise(seed + 3 + static_cast<uint32_t>(axis), t);
    }
}

}  // namespace engine
