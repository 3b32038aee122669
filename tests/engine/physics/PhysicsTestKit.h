// Builders and a contact recorder shared by the physics tests.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

// Records every contact callback its object receives, as "Kind:OtherObject".
// With a `sink`, also appends "Object>Kind:OtherObject" there (it outlives destroyed objects).
struct ContactLog : engine::Component {
    std::vector<std::string> events;
    std::vector<engine::Collision> collisions;   // copies of the enter collisions
    std::vector<std::string>* sink = nullptr;
    bool WantsUpdate() const override { return false; }
    void Record(const std::string& event) {
        events.push_back(event);
        if (sink) sink->push_back(gameObject()->Name() + ">" + event);
    }
    void OnCollisionEnter(const engine::Collision& c) override {
        Record("CollisionEnter:" + c.gameObject->Name());
        collisions.push_back(c);
    }
    void OnCollisionExit(const engine::Collision& c) override { Record("CollisionExit:" + c.gameObject->Name()); }
    void OnTriggerEnter(engine::Collider* other) override { Record("TriggerEnter:" + other->gameObject()->Name()); }
    void OnTriggerExit(engine::Collider* other) override { Record("TriggerExit:" + other->gameObject()->Name()); }
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }
};

// Sets the body's velocity in every FixedUpdate, the way the racer drives itself.
struct VelocityDriver : engine::Component {
    glm::vec3 velocity{0.0f};
    std::vector<glm::vec3> positions;   // the Transform position seen by each FixedUpdate
    void FixedUpdate() override {
        positions.push_back(transform()->Position());
        GetComponent<engine::Rigidbody>()->SetVelocity(velocity);
    }
};

inline engine::GameObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                               engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create(name, parent);
    if (parent) go->transform()->SetLocalPosition(position);
    else go->transform()->SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    go->AddComponent<ContactLog>();
    return go;
}

inline engine::GameObject* Ground(const std::string& name = "ground", float top = 0, float z = 0, float length = 20) {
    return Box(name, {0, top - 0.5f, z}, {20, 1, length});
}

inline engine::Rigidbody* Body(engine::GameObject* go, float mass = 1) {
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetMass(mass);
    return rb;
}

}  // namespace physics_test
