// Emission, motion and end-of-life of CPU particles. Each Update: the live particles age, die and
// move first, then this frame's emission is added at age 0 (so a new particle shows where it was
// born), then a finished system applies its stop action.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr float MIN_DURATION = 0.001f;   // seconds; keeps a zero-length loop from spinning

float Pick(const ParticleRange& r) { return r.min == r.max ? r.min : EffectRandom::Range(r.min, r.max); }
}  // namespace

void ParticleSystem::Play() {
    if (_emitting) return;
    _emitting = true;
    _played = true;
    _cycleTime = 0;
    _rateCarry = 0;
}

void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::OnEnable() {
    if (settings.playOnAwake) Play();
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    Simulate(dt);
    if (_emitting) AdvanceEmission(dt);
    if (_played && !IsAlive()) ApplyStopAction();
}

void ParticleSystem::Simulate(float dt) {
    if (_particles.empty()) return;
    std::erase_if(_particles, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    // Unseen, a particle only has to die on time (the stop action waits for the last one).
    if (!Engine::Get().Presented()) return;
    glm::vec3 gravity = settings.gravity;
    if (settings.simulationSpace == ParticleSpace::Local)
        gravity = glm::inverse(transform()->Rotation()) * gravity;   // gravity pulls down in the world
    const float keep = std::max(0.0f, 1.0f - std::clamp(settings.drag, 0.0f, 1.0f) * dt);
    for (Particle& p : _particles) {
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        p.size = p.startSize * (1.0f + (settings.sizeAtDeath - 1.0f) * t);
        p.color = settings.colorOverLifetime
                      ? p.startColor * (settings.colorAtBirth + (settings.colorAtDeath - settings.colorAtBirth) * t)
                      : p.startColor;
    }
}

// Walks the cycle in segments that end at the cycle's end, so a frame that crosses a loop boundary
// fires the old cycle's late bursts and the new cycle's early ones. Bursts fire once per cycle at
// times in [segment start, segment end).
void ParticleSystem::AdvanceEmission(float dt) {
    const float duration = std::max(settings.duration, MIN_DURATION);
    const float rate = settings.rateOverTime > 0 ? settings.rateOverTime : 0.0f;
    float remaining = dt;
    while (_emitting && remaining > 0) {
        const float step = std::min(remaining, duration - _cycleTime);
        const float from = _cycleTime;
        const float to = _cycleTime + step;
        for (const ParticleBurst& b : settings.bursts)
            if (b.time >= from && b.time < to) Emit(b.count);
        _rateCarry += rate * step;
        const int n = static_cast<int>(_rateCarry);
        _rateCarry -= static_cast<float>(n);
        Emit(n);
        _cycleTime = to;
        remaining -= step;
        if (_cycleTime >= duration) {
            if (settings.looping) {
                _cycleTime = 0;
            } else {
                _cycleTime = duration;
                _emitting = false;
            }
        }
    }
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(_particles.size()) >= settings.maxParticles) return;
    glm::vec3 position(0);
    glm::vec3 direction(0, 0, 1);
    switch (settings.shape) {
        case ParticleShape::Sphere: {
            const glm::vec3 p = EffectRandom::InsideUnitSphere();
            const float len = glm::length(p);
            direction = len > 1e-4f ? p / len : glm::vec3(0, 1, 0);
            position = p * settings.radius;
            break;
        }
        case ParticleShape::Cone: {
            // A point on the base disc (uniform by area); its direction leans out in proportion to
            // its distance from the axis, up to the half-angle at the rim.
            const float phi = EffectRandom::Range(0.0f, glm::two_pi<float>());
            const float rho = std::sqrt(EffectRandom::Value());
            const float tilt = glm::radians(settings.angle) * rho;
            position = glm::vec3(std::cos(phi), std::sin(phi), 0) * (rho * settings.radius);
            direction = glm::vec3(std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt));
            break;
        }
        case ParticleShape::Box: {
            position = glm::vec3(EffectRandom::Range(-0.5f, 0.5f), EffectRandom::Range(-0.5f, 0.5f), EffectRandom::Range(-0.5f, 0.5f)) *
                       settings.boxSize;
            break;
        }
    }
    Particle p;
    p.lifetime = Pick(settings.startLifetime);
    p.startSize = Pick(settings.startSize);
    p.size = p.startSize;
    const glm::vec4& a = settings.startColorA;
    const glm::vec4& b = settings.startColorB;
    p.startColor = a == b ? a : a + (b - a) * EffectRandom::Value();
    p.color = settings.colorOverLifetime ? p.startColor * settings.colorAtBirth : p.startColor;
    const float speed = Pick(settings.startSpeed);
    if (settings.simulationSpace == ParticleSpace::World) {
        p.position = transform()->TransformPoint(position);
        p.velocity = transform()->Rotation() * direction * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    _particles.push_back(p);
}

void ParticleSystem::ApplyStopAction() {
    _played = false;
    switch (settings.stopAction) {
        case ParticleStopAction::None: break;
        case ParticleStopAction::Disable: gameObject()->SetActive(false); break;
        case ParticleStopAction::Destroy: Destroy(gameObject()); break;
    }
}

}  // namespace engine
