// The follow camera's clear view: rays from the target's centre to where the camera is and will
// be, and the rise (or pull-in) that puts the camera's line of sight over what blocks them.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

namespace {

constexpr float MAX_DROP = 6.0f;           // m searched below a look-ahead point for the ground
constexpr float SAMPLE_INTERVAL = 0.035f;  // s of game time between two look-ahead samples

float Horizontal(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Highest world y of a hit collider: the top of a box (of its world bounds, for a turned one),
// else a metre over the hit.
float TopOf(const RaycastHit& hit) {
    const auto* box = dynamic_cast<const BoxCollider*>(hit.collider);
    if (!box) return hit.point.y + 1.0f;
    const Transform* t = box->transform();
    const glm::vec3 half = 0.5f * box->Size() * t->LossyScale();
    const glm::mat3 r = glm::mat3_cast(t->Rotation());
    const float reach = std::abs(r[0][1]) * half.x + std::abs(r[1][1]) * half.y + std::abs(r[2][1]) * half.z;
    return t->TransformPoint(box->Center()).y + reach;
}

bool Blocked(const glm::vec3& from, const glm::vec3& to, uint32_t layers, RaycastHit& hit) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    return length > 1e-4f && Physics::Raycast(from, d, length, hit, layers);
}

}  // namespace

VirtualCamera::Clearance VirtualCamera::Needed(const glm::vec3& base, const glm::vec3& centre) const {
    const ClearView& c = clearView;
    const float reach = Horizontal(base - centre);
    RaycastHit hit;
    float lift = 0;
    // Over the edge that blocks, then once more over whatever blocks the raised line.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const glm::vec3 camera = base + glm::vec3(0, lift, 0);
        if (!Blocked(centre, camera, c.layers, hit)) return {lift, 0};
        const float near = Horizontal(hit.point - centre);
        if (near < 1e-3f || reach < 1e-3f) break;
        // The line from the centre over the blocker's top edge, carried out to the camera's distance.
        const float needed = centre.y + (TopOf(hit) + c.margin - centre.y) * reach / near - base.y;
        lift = std::max(lift + 0.05f, needed);
        if (lift > c.maxLift) break;
    }
    // Rising is not enough: risen all the way, come in as far as the line over the blocker's
    // edge needs (in front of it, if need be); the settle undoes it once the view is clear.
    lift = c.maxLift;
    const glm::vec3 risen = base + glm::vec3(0, lift, 0);
    if (!Blocked(centre, risen, c.layers, hit)) return {lift, 0};
    const float near = Horizontal(hit.point - centre);
    const float over = TopOf(hit) + c.margin - centre.y;
    const float height = risen.y - centre.y;
    const float keep = over > 0 && height > over ? std::max(height * near / over, c.minDistance) : std::max(near - c.margin, c.minDistance);
    return {lift, reach > 0 ? std::clamp(1.0f - keep / reach, 0.0f, 1.0f) : 0.0f};
}

void VirtualCamera::UpdateClearance(const Transform& target, float dt, bool snap) {
    if (_clearTarget.Get() != &target) {
        _clearTarget = const_cast<Transform*>(&target);
        _targetCollider = target.gameObject()->GetComponent<Collider>();
        _targetBody = target.gameObject()->GetComponent<Rigidbody>();
    }
    const ClearView& c = clearView;
    const Collider* collider = _targetCollider.Get();
    const glm::vec3 feet = target.Position();
    const glm::vec3 centre = collider ? target.TransformPoint(collider->Center()) : feet;
    const Rigidbody* body = _targetBody.Get();
    const glm::vec3 velocity = body ? body->Velocity() : glm::vec3(0.0f);
    const float gravity = Physics::Gravity().y;
    _targetCentre = centre;
    _targetVelocity = velocity;
    // Where target and camera are heading: the camera starts before the view is blocked. The
    // two look-ahead samples are taken in turn, one every SAMPLE_INTERVAL of game time (what
    // one found stands until it is taken again); a snap takes both.
    _sampleClock += dt;
    const bool sampled = c.lookAhead > 0 && (snap || _sampleClock >= SAMPLE_INTERVAL);
    if (sampled) {
        _sampleClock = 0;
        for (int k = 0; k < 2; ++k) {
            if (!snap && k != static_cast<int>(_sampleTurn & 1u)) continue;
            const float ahead = k == 0 ? 0.5f * c.lookAhead : c.lookAhead;
            glm::vec3 move = velocity * ahead;
            RaycastHit hit;
            // Not through a wall: the target stops at what lies on its way.
            if (Blocked(centre, centre + move, c.layers, hit)) move *= std::max(0.0f, hit.distance - 0.3f) / glm::length(move);
            glm::vec3 there = centre + move;
            // Down onto the ground there, no faster than a fall from where it is now.
            if (c.groundLayers != 0 &&
                Physics::Raycast({there.x, std::max(centre.y, there.y) + 0.5f, there.z}, {0, -1, 0}, MAX_DROP, hit, c.groundLayers))
                there.y = std::min(there.y, std::max(hit.point.y + (centre.y - feet.y), centre.y + 0.5f * gravity * ahead * ahead));
            _sampleNeed[k] = Needed(_followPosition + glm::vec3(move.x, there.y - centre.y, move.z), there);
        }
        ++_sampleTurn;
    }
    // The line to where the camera stands is cast last: the race's check whether the target is
    // hidden asks the same line after the frame, and the physics world answers it from memory.
    Clearance need = Needed(_followPosition, centre);
    if (sampled) {
        for (const Clearance& n : _sampleNeed) {
            need.lift = std::max(need.lift, n.lift);
            need.pullIn = std::max(need.pullIn, n.pullIn);
        }
    }
    if (snap) {
        _held = need;
        _lift = need.lift;
        _pullIn = need.pullIn;
        _liftHeld = _pullInHeld = c.holdTime;
        return;
    }
    const auto approach = [&](float& value, float& held, float& holdLeft, float wanted) {
        if (wanted >= held) {
            held = wanted;
            holdLeft = c.holdTime;
        } else if ((holdLeft -= dt) <= 0) {
            held = wanted;
        }
        value += (held - value) * DampFactor(held > value ? c.riseTime : c.settleTime, dt);
    };
    approach(_lift, _held.lift, _liftHeld, need.lift);
    approach(_pullIn, _held.pullIn, _pullInHeld, need.pullIn);
}

glm::vec3 VirtualCamera::KeepTargetOnScreen(const glm::vec3& aim) {
    const ClearView& c = clearView;
    _clearHalfView = c.halfFieldOfView;
    if (_lift <= 0 && _pullIn <= 0) return aim;
    const auto pitch = [](const glm::vec3& v) { return std::atan2(v.y, Horizontal(v)); };
    const glm::vec3 camera = transform()->Position();
    const glm::vec3 fromBase = aim + camera - _followPosition;   // the same aim point, seen from the follow position
    const float below = pitch(fromBase) - pitch(_targetCentre - _followPosition);
    const float toTarget = pitch(_targetCentre - camera);
    // A steep view would lose the way ahead over the top: tilt up until it shows, as long as the
    // target stays clear of the bottom, and widen the view (up to maxHalfFieldOfView) when both
    // do not fit.
    const glm::vec3 ahead = _targetCentre + glm::vec3(_targetVelocity.x, 0, _targetVelocity.z) * c.aheadSeconds;
    const float top = pitch(ahead - camera) + glm::radians(c.topMargin);   // the view must reach up to here
    const float bottom = toTarget - glm::radians(c.bottomMargin);           // and down to here
    float half = glm::radians(c.halfFieldOfView);
    if (top - bottom > 2 * half) half = std::min(0.5f * (top - bottom), glm::radians(c.maxHalfFieldOfView));
    _clearHalfView = glm::degrees(half);
    float wanted = std::max(toTarget + below, top - half);
    wanted = std::clamp(std::min(wanted, bottom + half), -1.55f, 1.55f);
    const float across = Horizontal(aim);
    const glm::vec3 flat = across > 1e-5f ? glm::vec3(aim.x, 0, aim.z) / across : glm::vec3(0, 0, 1);
    return flat * std::cos(wanted) + glm::vec3(0, std::sin(wanted), 0);
}

glm::vec3 VirtualCamera::ClearedPosition(const glm::vec3& targetPosition) const {
    glm::vec3 p = _followPosition;
    p.x = targetPosition.x + (p.x - targetPosition.x) * (1.0f - _pullIn);
    p.z = targetPosition.z + (p.z - targetPosition.z) * (1.0f - _pullIn);
    p.y += _lift;
    return p;
}

}  // namespace engine
