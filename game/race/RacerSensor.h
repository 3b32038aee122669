// A racer's look-ahead: a trigger box some way in front of the racer's body that tells the
// racer's object (the rivals' driver, the player's assist) of each terrain piece and obstacle
// before the racer is on it, as trigger entries.
//
// Level pieces are tall boxes that reach far below their surface, so a box ahead of the racer
// overlaps the body of a piece long before the racer can reach its surface: at the foot of a
// wall the box is inside the ground that lies beyond the wall's top. The sensor therefore passes
// on an obstacle, a wall or a cliff (a face the racer runs into) at once, and any other piece only once
// its surface at the box lies within the box's height band and the racer is not on a wall or
// against a cliff (its next ground is the one above the top). Nor is the ground at the foot of a
// face that is in the box: the face has been passed on, and ground passed on after it would
// queue its animal after the face's. Pieces wait in the sensor until then (the overlap began
// earlier, so the physics world would not tell of them again).
//
// The sensor has its own kinematic body so that its trigger entries reach only itself; it is
// switched on only while its racer runs, so the piece under it at the start is passed on once
// the race has begun (a driver ignores terrain met before the start).
#pragma once
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class BoxCollider;
class Collider;
}
class PlayerController;
class TerrainInfo;

class RacerSensor : public engine::Component {
public:
    static constexpr float REACH = 2.5f;    // m from the racer's origin to the box's front face
    static constexpr float LENGTH = 1.0f;   // m along the running direction
    static constexpr float ABOVE = 0.6f;    // m of the box above the racer's feet
    static constexpr float BELOW = 0.4f;    // m of the box below the racer's feet
    // Ground ahead is passed on when its surface lies within the box's height: so the ground
    // beyond a wall's top (at least 1 high) is passed on only near the top of the climb, a drop
    // ahead only once the racer is on its way down, and ground well below a flying eagle only
    // once it comes down to it.
    // While a wall or a cliff is in the box, ground lower than this below its top is the ground
    // at its foot and is not passed on (faces are at least 1 high; the ground beyond is level
    // with the top).
    static constexpr float FACE_TOP_TOLERANCE = 0.5f;
    // The ground beyond the top of the last face passed on waits until the racer is over that
    // face (its z past the face's far side, less this): a flying eagle rises along a cliff with
    // the ground beyond already level with its feet, and an animal taken for that ground before
    // the eagle is over the edge falls back down the face.
    static constexpr float OVER_FACE_MARGIN = 0.1f;
    // The player's assist hears of a terrain piece only once the racer is this close to where
    // it begins (m along z), not a reach ahead as the rivals' driver does: its pick is what the
    // player should run on now, and one taken a reach early left the racer on the wrong animal
    // for the last metres of the piece under it (a fish crawling over snow). Obstacles, walls
    // and cliffs reach it at once: their animal must be on before the racer meets them.
    static constexpr float ASSIST_LEAD = 0.5f;

    // Adds the sensor object under `racer` (layer SENSOR).
    static RacerSensor* Attach(PlayerController* racer);

    // The highest point of a box collider's surface on the vertical line through (x, z) in world
    // space; empty when the line misses the box.
    static std::optional<float> SurfaceTop(const engine::BoxCollider& box, float x, float z);

    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    // A piece in the box. What InReach asks of it in every step is looked up once, at its entry:
    // its parts do not change while it is in the box (a destroyed piece leaves it).
    struct Waiting {
        engine::Ref<engine::Collider> collider;
        bool passedOn = false;
        // Left the box before the racer was over the last face (an eagle rising along a cliff
        // lifts the box above the ground beyond): kept, and passed on once the racer is over.
        bool exited = false;
        bool obstacle = false;
        engine::Ref<TerrainInfo> terrain;
        engine::BoxCollider* box = nullptr;   // the collider as a box, or null
        // World-to-local of the box, kept while the pose stamps of its transforms say it holds.
        glm::mat4 toLocal{1.0f};
        uint64_t toLocalStamp = 0;
    };
    static Waiting Enter(engine::Collider* collider);
    // SurfaceTop of the piece's box, with its world-to-local matrix made once per pose.
    static std::optional<float> SurfaceTopOf(Waiting& w, float x, float z);
    static std::optional<float> SurfaceTop(const engine::BoxCollider& box, const glm::mat4& toLocal, float x, float z);

    // True when the racer could reach the piece from where the box is now.
    bool InReach(Waiting& w);
    // Remembers a face being passed on: its top and its far side along z.
    void NoteFace(Waiting& w);
    bool OverLastFace() const;
    // Ground at or above the last face's top (the ground beyond it), seen at the piece's middle.
    bool BeyondLastFace(Waiting& w) const;
    static bool TouchesAFace(const PlayerController& racer);   // a wall or a cliff among its contacts
    // World height of the highest top among the walls and cliffs in the box; -infinity when none.
    float FaceTopInBox();
    void PassOn(engine::Collider* collider);

    engine::Ref<PlayerController> _racer;
    engine::Ref<engine::BoxCollider> _box;
    std::vector<Waiting> _overlaps;   // in order of entry
    // Pieces passed on to the driver but not yet to the assist: the piece and where it begins.
    struct ForAssist {
        engine::Ref<engine::Collider> collider;
        float startZ = 0;
    };
    std::vector<ForAssist> _forAssist;
    void TellAssist(engine::Collider* collider);
    float _lastFaceTop = -std::numeric_limits<float>::infinity();    // world y of the last face passed on
    float _lastFaceFarZ = -std::numeric_limits<float>::infinity();   // world z of its far side
};
