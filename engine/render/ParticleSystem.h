// CPU particles for effects (smoke puffs, confetti, wind, sparks, appear effects). The component
// emits and moves particles on game time in its Update; the renderer draws Particles() as
// camera-facing quads. Random picks come from the engine's seeded engine::EffectRandom (not the
// gameplay's engine::Random, which effects must not move), so a run with the same seed and inputs
// gives the same particles. In an engine that is not presented (EngineConfig::presented) the
// particles only age and die: the stop action comes at the same time, nothing is moved.
//
// A cycle lasts settings.duration seconds: bursts fire when the cycle time passes their time and
// the rate emits continuously. A looping system starts the next cycle; a one-shot stops emitting
// and, once its last particle has died, applies its stop action (Disable deactivates the object,
// Destroy destroys it: an effect that removes itself). Stop() ends emission the same way.
#pragma once
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

struct Particle {
    glm::vec3 position{0};    // metres, in the system's space (see ParticleSettings::simulationSpace)
    glm::vec3 velocity{0};    // metres per second, same space
    float size = 1;           // metres (quad edge), after size over lifetime
    glm::vec4 color{1};       // RGBA 0..1, after colour over lifetime
    glm::vec4 startColor{1};  // RGBA picked at birth
    float startSize = 1;      // metres, picked at birth
    float age = 0;            // seconds since birth
    float lifetime = 1;       // seconds; the particle dies when age reaches it
};

struct ParticleRange {
    float min = 1;
    float max = 1;
};

struct ParticleBurst {
    float time = 0;           // seconds into the cycle, 0 <= time < duration
    int count = 10;           // particles emitted at once
};

enum class ParticleShape { Sphere, Cone, Box };
enum class ParticleSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };

struct ParticleSettings {
    float duration = 5;                        // seconds per cycle (at least 1 ms is used)
    bool looping = true;
    bool playOnAwake = true;                   // plays whenever the component is enabled
    ParticleRange startLifetime{5, 5};         // seconds
    ParticleRange startSpeed{5, 5};            // metres per second along the shape's direction
    ParticleRange startSize{1, 1};             // metres
    glm::vec4 startColorA{1};                  // each particle's start colour is a random mix
    glm::vec4 startColorB{1};                  //   of these two (equal: a fixed colour)
    bool colorOverLifetime = false;            // multiplies the start colour by a blend from
    glm::vec4 colorAtBirth{1};                 //   colorAtBirth (age 0) to
    glm::vec4 colorAtDeath{1, 1, 1, 0};        //   colorAtDeath (end of life)
    float sizeAtDeath = 1;                     // size multiplier at end of life (1 = constant)
    glm::vec3 gravity{0};                      // world acceleration, m/s^2 (e.g. (0, -9.81, 0))
    float drag = 0;                            // fraction of speed lost per second, 0..1
    float rateOverTime = 10;                   // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;                          // metres: sphere radius, cone base radius
    float angle = 25;                          // degrees: cone half-angle around local +z
    glm::vec3 boxSize{1};                      // metres: box edges, centred; emits along local +z
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;                   // emission beyond this is dropped
    ParticleStopAction stopAction = ParticleStopAction::None;
};

class ParticleSystem : public Component {
public:
    ParticleSettings settings;   // set by template code; read at each emission and step

    // Starts a cycle from time 0 (does nothing while already emitting).
    void Play();
    // Ends emission; live particles run out their lifetime unless `clear`.
    void Stop(bool clear = false);
    void Clear();   // removes every live particle; emission goes on if playing
    bool IsPlaying() const { return _emitting; }    // emitting (between Play and Stop / end of a one-shot)
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    float CycleTime() const { return _cycleTime; }  // seconds into the current cycle
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // Live particles, oldest first. Local space: relative to this object's transform.
    const std::vector<Particle>& Particles() const { return _particles; }
    // Emits `count` particles now (bounded by maxParticles), whether playing or not.
    void Emit(int count);

    void OnEnable() override;   // playOnAwake: plays
    void Update() override;

private:
    void Simulate(float dt);
    void AdvanceEmission(float dt);
    void Spawn();
    void ApplyStopAction();

    std::vector<Particle> _particles;
    float _cycleTime = 0;          // seconds, 0..duration
    float _rateCarry = 0;          // fractional particle owed by the rate, 0..1
    bool _emitting = false;
    bool _played = false;          // played since the stop action last ran
};

}  // namespace engine
