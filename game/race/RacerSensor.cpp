// The look-ahead trigger follows its racer's running state and passes on what the racer can reach.
#include "race/RacerSensor.h"

#include "racer/IPlayerHelper.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "racer/PlayerController.h"
#include "track/Obstacle.h"
#include "track/TerrainInfo.h"

RacerSensor* RacerSensor::Attach(PlayerController* racer) {
    engine::GameObject* go = engine::GameObject::Create("Sensor", racer->transform());
    go->layer = engine::Layers::SENSOR;
    go->transform()->SetLocalPosition({0, (ABOVE - BELOW) / 2, REACH - LENGTH / 2});
    // Its own body keeps its trigger entries from reaching the racer's object directly.
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({0.4f, ABOVE + BELOW, LENGTH});
    box->SetTrigger(true);
    box->SetEnabled(false);
    auto* sensor = go->AddComponent<RacerSensor>();
    sensor->_racer = racer;
    sensor->_box = box;
    return sensor;
}

std::optional<float> RacerSensor::SurfaceTop(const engine::BoxCollider& box, float x, float z) {
    return SurfaceTop(box, glm::inverse(box.transform()->LocalToWorldMatrix()), x, z);
}

std::optional<float> RacerSensor::SurfaceTopOf(Waiting& w, float x, float z) {
    const engine::Transform* t = w.box->transform();
    uint64_t newest = 0;
    if (w.toLocalStamp == 0 || !t->ChainStamp(newest) || newest > w.toLocalStamp) {
        w.toLocal = glm::inverse(t->LocalToWorldMatrix());
        w.toLocalStamp = engine::Transform::CurrentPoseStamp();
    }
    return SurfaceTop(*w.box, w.toLocal, x, z);
}

std::optional<float> RacerSensor::SurfaceTop(const engine::BoxCollider& box, const glm::mat4& toLocal, float x, float z) {
    // The vertical line in the box's local space is a + t d, t being the world height.
    const glm::vec3 a = glm::vec3(toLocal * glm::vec4(x, 0, z, 1)) - box.Center();
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(0, 1, 0, 0));
    const glm::vec3 half = box.Size() * 0.5f;
    float lo = -std::numeric_limits<float>::infinity(), hi = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-6f) {
            if (std::abs(a[axis]) > half[axis]) return std::nullopt;   // parallel and outside
            continue;
        }
        float t0 = (-half[axis] - a[axis]) / d[axis], t1 = (half[axis] - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    }
    if (lo > hi) return std::nullopt;
    return hi;
}

namespace {

// Walls and cliffs: the racer meets their face, not their top.
bool IsFace(const TerrainInfo* t) {
    return t && (t->SpeedModifyer() == Configs::SPEED_TYPE::CLIMB || t->SpeedModifyer() == Configs::SPEED_TYPE::CLIFF);
}

}  // namespace

bool RacerSensor::TouchesAFace(const PlayerController& racer) {
    for (const auto& contact : racer.ListContact())
        if (IsFace(contact.Get())) return true;
    return false;
}

RacerSensor::Waiting RacerSensor::Enter(engine::Collider* collider) {
    Waiting w;
    w.collider = collider;
    w.obstacle = collider->GetComponent<Obstacle>() != nullptr;
    w.terrain = collider->GetComponent<TerrainInfo>();
    w.box = dynamic_cast<engine::BoxCollider*>(collider);
    return w;
}

bool RacerSensor::OverLastFace() const {
    const PlayerController* racer = _racer.Get();
    return racer && racer->transform()->Position().z >= _lastFaceFarZ - OVER_FACE_MARGIN;
}

bool RacerSensor::BeyondLastFace(Waiting& w) const {
    if (!w.box || !w.terrain.Get() || IsFace(w.terrain.Get())) return false;
    const glm::vec3 middle = w.box->transform()->TransformPoint(w.box->Center());
    const std::optional<float> top = SurfaceTopOf(w, middle.x, middle.z);
    return top && *top >= _lastFaceTop - FACE_TOP_TOLERANCE;
}

bool RacerSensor::InReach(Waiting& w) {
    if (w.obstacle) return true;
    if (w.exited) return OverLastFace();
    if (IsFace(w.terrain.Get())) return true;
    PlayerController* racer = _racer.Get();
    // On a wall or against a cliff the racer's business is the face: the ground above comes once
    // it is over the top (an animal taken for that ground on the face would drop off it).
    if (racer && (racer->IsClimbing || TouchesAFace(*racer))) return false;
    if (!w.box || !racer) return true;
    const float feet = racer->transform()->Position().y;
    // A face in the box was passed on when it came in, so ground below its top that only now
    // comes into the height band (a flying eagle coming down onto it, say) is the ground at its
    // foot, which the racer is leaving. Passed on now it would queue the animal for that ground
    // after the face's, and nothing would tell the driver of the face again.
    const float lowest = FaceTopInBox() - FACE_TOP_TOLERANCE;
    const bool overLastFace = OverLastFace();
    // Back, middle and front of the sensor box: a piece that begins inside the box counts.
    const engine::Transform* self = transform();
    const std::array<glm::vec3, 3> samples = {self->TransformPoint({0, 0, -LENGTH / 2}), self->Position(),
                                              self->TransformPoint({0, 0, LENGTH / 2})};
    for (const glm::vec3& p : samples) {
        const std::optional<float> top = SurfaceTopOf(w, p.x, p.z);
        if (!top || *top > feet + ABOVE || *top < lowest) continue;
        // The ground beyond the last face: once the racer is over the face, however high a
        // flying eagle went up it; before, never.
        if (*top >= _lastFaceTop - FACE_TOP_TOLERANCE) {
            if (overLastFace) return true;
            continue;
        }
        if (*top >= feet - BELOW) return true;
    }
    return false;
}

void RacerSensor::NoteFace(Waiting& w) {
    if (!w.box || !IsFace(w.terrain.Get())) return;
    const glm::vec3 middle = w.box->transform()->TransformPoint(w.box->Center());
    const std::optional<float> top = SurfaceTopOf(w, middle.x, middle.z);
    if (!top) return;
    // The far side: the highest z of the box's corners (a face box stands rotated on its end).
    float farZ = -std::numeric_limits<float>::infinity();
    const glm::vec3 half = w.box->Size() * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local = w.box->Center() + glm::vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z);
        farZ = std::max(farZ, w.box->transform()->TransformPoint(local).z);
    }
    _lastFaceTop = *top;
    _lastFaceFarZ = farZ;
}

float RacerSensor::FaceTopInBox() {
    float highest = -std::numeric_limits<float>::infinity();
    for (Waiting& w : _overlaps) {
        if (!w.collider || !w.box || !IsFace(w.terrain.Get())) continue;
        const glm::vec3 middle = w.box->transform()->TransformPoint(w.box->Center());
        if (const std::optional<float> top = SurfaceTopOf(w, middle.x, middle.z)) highest = std::max(highest, *top);
    }
    return highest;
}

void RacerSensor::PassOn(engine::Collider* collider) {
    PlayerController* racer = _racer.Get();
    if (!racer) return;
    // Where the piece begins along z: the lowest z of its box's corners.
    float startZ = -std::numeric_limits<float>::infinity();
    // Obstacles and faces go to the assist at once: their animal must be on before the racer meets them.
    if (auto* box = dynamic_cast<engine::BoxCollider*>(collider); box && !collider->GetComponent<Obstacle>() && !IsFace(collider->GetComponent<TerrainInfo>())) {
        startZ = std::numeric_limits<float>::infinity();
        const glm::vec3 half = box->Size() * 0.5f;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local = box->Center() + glm::vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z);
            startZ = std::min(startZ, box->transform()->TransformPoint(local).z);
        }
    }
    const bool assistNow = racer->transform()->Position().z >= startZ - ASSIST_LEAD;
    if (!assistNow) _forAssist.push_back({collider, startZ});
    const auto& components = racer->gameObject()->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (!components[i]->IsActiveAndEnabled()) continue;
        if (!assistNow && dynamic_cast<IPlayerHelper*>(components[i].get())) continue;
        components[i]->OnTriggerEnter(collider);
    }
}

void RacerSensor::TellAssist(engine::Collider* collider) {
    PlayerController* racer = _racer.Get();
    if (!racer) return;
    const auto& components = racer->gameObject()->Components();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i]->IsActiveAndEnabled() && dynamic_cast<IPlayerHelper*>(components[i].get())) components[i]->OnTriggerEnter(collider);
}

void RacerSensor::OnTriggerEnter(engine::Collider* other) {
    if (!other || (!other->GetComponent<Obstacle>() && !other->GetComponent<TerrainInfo>())) return;
    for (const Waiting& w : _overlaps)
        if (w.collider.Get() == other) return;
    _overlaps.push_back(Enter(other));
    if (InReach(_overlaps.back())) {
        _overlaps.back().passedOn = true;
        NoteFace(_overlaps.back());
        PassOn(other);
    }
}

void RacerSensor::OnTriggerExit(engine::Collider* other) {
    std::erase_if(_overlaps, [&](Waiting& w) {
        if (!w.collider) return true;
        if (w.collider.Get() != other) return false;
        if (!w.passedOn && !OverLastFace() && BeyondLastFace(w)) {
            w.exited = true;
            return false;
        }
        return true;
    });
}

void RacerSensor::FixedUpdate() {
    engine::BoxCollider* box = _box.Get();
    PlayerController* racer = _racer.Get();
    const bool running = racer && racer->IsEnable();
    if (box && box->Enabled() != running) {
        box->SetEnabled(running);
        // A disabled collider leaves the world without exit callbacks; re-enabled, it meets
        // everything afresh; a new run starts with no face behind it.
        _overlaps.clear();
        _forAssist.clear();
        _lastFaceTop = _lastFaceFarZ = -std::numeric_limits<float>::infinity();
    }
    for (size_t i = 0; i < _overlaps.size(); ++i) {
        Waiting& w = _overlaps[i];
        engine::Collider* c = w.collider.Get();
        if (!c || w.passedOn || !InReach(w)) continue;
        w.passedOn = true;
        NoteFace(w);
        PassOn(c);   // may not touch _overlaps: the receivers only queue decisions
    }
    std::erase_if(_overlaps, [](const Waiting& w) { return w.exited && w.passedOn; });
    if (racer && !_forAssist.empty()) {
        const float z = racer->transform()->Position().z;
        // In the order they were passed on; each once, when the racer comes near its start.
        std::vector<engine::Collider*> due;
        std::erase_if(_forAssist, [&](const ForAssist& f) {
            if (!f.collider) return true;
            if (z < f.startZ - ASSIST_LEAD) return false;
            due.push_back(f.collider.Get());
            return true;
        });
        for (engine::Collider* c : due) TellAssist(c);
    }
}
