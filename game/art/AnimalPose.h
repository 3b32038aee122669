// Procedural motion of an animal body built by AnimalMeshes: every frame it picks a pose for each
// bone of the rig from the Animator's current state and the time in it, and writes the posed
// vertices into the MeshFilter's mesh on the same object (one rigid bone per vertex).
//   "Idle"  breathing bob, slow tail sway, an ear flick now and then;
//   "Run"   legs swing and the body bounces (gallop, hop, biped run, wing beats or a swimming
//           wave by the animal's gait), cadence scaled by GaitSpeed;
//   "Swim"  body and tail wave, arms stroke;  "Climb" body tipped up, limbs reach in turn;
//   "Celeb" / "Win"  a hop with a spin and raised arms.
// The squirrel's glide blend shape (weight 0..100 on a BlendShapes on the same object) spreads its
// limbs and membranes and straightens the tail on top of any state. State changes cross-fade over
// 0.2 s so a switch never snaps. Without an Animator the pose idles.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AnimalRig;
namespace engine {
class Animator;
class BlendShapes;
class Mesh;
}

class AnimalPose : public engine::Component {
public:
    // Skinning writes the drawn mesh, which only matters when something draws: without a graphics
    // context (headless races, the simulation) only the bone poses are kept, unless this is set
    // (tools and tests that inspect the posed mesh).
    static void SkinWithoutDisplay(bool on) { s_skinWithoutDisplay = on; }

    // How the animal moves when it runs.
    enum class Gait { GALLOP, HOP, BIPED, FLY, SWIM };

    struct BonePose {
        glm::quat rotation{1, 0, 0, 0};   // about the bone's pivot, in the parent's frame
        glm::vec3 offset{0};              // metres, model space
        glm::vec3 scale{1};               // about the pivot
    };

    // Hands over the rig and the mesh it writes (the MeshFilter's, same vertex layout as the rig's
    // bind mesh). `height` (metres) scales bounce and bob distances.
    void Setup(std::shared_ptr<const AnimalRig> rig, std::shared_ptr<engine::Mesh> mesh, Gait gait, float height);
    void SetAnimator(engine::Animator* animator);        // default: the Animator on the same object
    void SetBlendShapes(engine::BlendShapes* blend);     // default: the BlendShapes on the same object (shape 0 = glide)

    // Ground speed in metres per second the cadence follows (0: the gait's own pace); the
    // racer may set it from its current speed.
    float GaitSpeed = 0;
    Gait GetGait() const { return _gait; }

    // The pose of a bone now (identity for an unknown name), for tests and attachments. When
    // nothing draws, the bones are only worked out when asked.
    BonePose GetBonePose(const std::string& bone) const;
    const std::string& PosedState() const { return _state; }

    void Awake() override;
    void Update() override;
    // Computes and writes the pose for the current state and time now (Update does this every frame).
    void ApplyPose();

private:
    static bool s_skinWithoutDisplay;
    void FollowState();                // notices a state change: the cross-fade starts there
    void PoseBones();                  // _current from the state, time and glide
    BonePose TargetPose(size_t bone, const std::string& state) const;
    void ApplyGlide(size_t bone, BonePose& pose, float glide) const;
    void WriteMesh();

    std::shared_ptr<const AnimalRig> _rig;
    std::shared_ptr<engine::Mesh> _mesh;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::BlendShapes> _blend;
    Gait _gait = Gait::GALLOP;
    float _height = 1;                 // metres, the figure's standing height
    std::string _state;                // state the pose follows ("" before the first frame)
    float _time = 0;                   // seconds in the current state
    float _phase = 0;                  // gait cycles run so far in the current state
    float _fade = 1;                   // 0..1 cross-fade from _from to the new state's pose
    std::vector<BonePose> _from;       // poses when the state last changed
    std::vector<BonePose> _current;    // poses last worked out
    bool _bonesStale = false;          // time moved on since _current was worked out (nothing draws)
    std::vector<int> _roles;           // per bone: what it does (see AnimalPose.cpp)
};
