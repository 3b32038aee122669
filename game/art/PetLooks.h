// The spirit animals' looks: eight small glowing companions that float beside a racer, each a
// template "Prefabs/PetLooks/<Look>", and a portrait of each, the sprite "PetPreview/<Look>".
//
// A companion is centred on its root's origin, faces +z, y up, and is about SIZE metres across
// (a racer is about a metre tall). Its body is drawn unlit with soft shading baked into the
// vertex colours, so it reads as glowing from the race camera in any light; a soft halo behind it
// always faces the camera. The idle motion (wings, tails, a pulsing bell, drifting embers) lives
// in a PetMotion on the root and moves child objects only: the root's local pose belongs to
// whoever hovers the companion. No collider, no rigid body.
//
// Meshes are deferred and shared between instances, so a headless run that never draws pays only
// for the objects. The portraits are drawn the first time their pixels are read (eight 256 px
// pictures; a run that never draws draws none). Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/render/Raster2D.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class MeshBuilder;
class Transform;
}

class PetLooks {
public:
    static constexpr float SIZE = 0.35f;        // metres: the creature's largest extent, halo aside
    static constexpr int PREVIEW_SIZE = 256;    // px, square

    // Firefly, Butterfly, Owl, Fox, Jellyfish, Phoenix, Dragon, Unicorn (the catalogue's order).
    static const std::vector<std::string>& Names();
    static bool IsLook(const std::string& look);
    static std::string TemplatePath(const std::string& look);   // "Prefabs/PetLooks/Fox"
    static std::string PreviewPath(const std::string& look);    // "PetPreview/Fox"

    // Registers the eight templates and adds the eight portraits to engine::Resources, on every
    // call, so a test that cleared Resources gets them back.
    static void RegisterAll();
    // The companion under `parent`; throws std::invalid_argument naming an unknown look.
    static engine::GameObject* Create(const std::string& look, engine::Transform* parent = nullptr);
    // The portrait (drawn when its pixels are first read); nullptr for an unknown look.
    static std::shared_ptr<engine::Sprite> Preview(const std::string& look);
    // The portrait on a fresh canvas (PetLooksPictures.cpp); throws for an unknown look.
    static engine::Raster2D DrawPreview(const std::string& look);

    // --- How a companion is described (PetLooksMeshes.cpp) ---------------------------------
    // How a part is drawn: Glow is opaque unlit with soft light baked in; Fire opaque unlit in
    // flat full colour (flames, sparks: light sources do not shade); Soft unlit and see-through
    // (wings, the jellyfish's bell, a flame's outer lick; the vertex alpha says how much); Halo
    // the camera-facing glow sprite.
    enum class Surface { Glow, Fire, Soft, Halo };
    struct Part {
        std::string name;                  // child object name, unique within the look
        std::string parent;                // "" = the model root
        glm::vec3 at{0};                   // design units (the creature is about 1 across)
        glm::vec3 euler{0};                // degrees
        Surface surface = Surface::Glow;
        std::function<void(engine::MeshBuilder&)> draw;   // the part's geometry around its pivot
    };
    enum class Motion {
        Swing,    // turns about `axis` by amplitude degrees, sine
        Pulse,    // scales by 1 + amplitude * sine along `axis` (x, y, z weights), volume-ish
        Bob,      // moves along `axis` by amplitude design units, sine
        Drift,    // moves along `axis` by amplitude over each cycle, shrinking to nothing, then restarts
        Spin,     // turns about `axis` at amplitude degrees per second
        Face,     // turns to face the camera and sits amplitude design units behind the part's pivot
        Blink,    // early in each cycle, squashes along `axis` weights by amplitude and back (a blink)
    };
    struct Move {
        std::string part;
        Motion motion = Motion::Swing;
        glm::vec3 axis{0, 0, 1};
        float amplitude = 0;
        float hz = 1;        // cycles per second (Spin ignores it)
        float phase = 0;     // 0..1 of a cycle
    };
    struct Design {
        std::vector<Part> parts;
        std::vector<Move> moves;
        float designSize = 1;              // design units the creature spans; the model is scaled to SIZE
    };
    static Design DesignFor(const std::string& look);
};

// The idle motion of a companion's parts, on unscaled time so a paused game's popups still show
// a living creature. Each move keeps the pose its part had when added and works on top of it;
// different moves of one part should drive different things (turn, scale, place).
class PetMotion : public engine::Component {
public:
    struct Channel {
        engine::Transform* part = nullptr;
        PetLooks::Move move;
        glm::vec3 basePosition{0};
        glm::quat baseRotation{1, 0, 0, 0};
        glm::vec3 baseScale{1};
    };
    void Add(engine::Transform* part, const PetLooks::Move& move);
    const std::vector<Channel>& Channels() const { return _channels; }
    float Time() const { return _time; }   // seconds of motion so far

    void Update() override;
    void LateUpdate() override;   // the halo faces the camera after everything has moved
    void OnDestroy() override { _channels.clear(); }

    // Poses every channel as at `seconds` of motion (Update calls it with the running time; the
    // halo's turn to the camera waits for LateUpdate).
    void Pose(float seconds);

private:
    std::vector<Channel> _channels;
    float _time = 0;
};
