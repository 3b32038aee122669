// Bone poses per state and gait, the glide spread, the cross-fade and the rigid skinning into the
// drawn mesh. Angles in radians; a bone's rotation turns it about its pivot in its parent's frame.
// Side sign s: +1 for the animal's right (+x), -1 for its left (-x). A limb hanging down swings
// its foot backwards for a positive turn about x and out to its side for rotZ(s * angle).
#include "art/AnimalPose.h"

#include "engine/render/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "art/AnimalMeshesRig.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BlendShapes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"

namespace {

const std::string IDLE = "Idle";   // the state without an Animator

// One full gait cycle in radians. _phase counts cycles, so _phase * TAU is the angle the sines
// below take.
constexpr float TAU = 2.0f * std::numbers::pi_v<float>;
constexpr float FADE_SECONDS = 0.2f;
constexpr float NOMINAL_SPEED = 4.0f;   // m/s at which a gait runs at its own cadence

// The order matters only to Pack and Unpack, which store the number; a new role can go anywhere,
// as the packed values are rebuilt in Setup.
enum Role {
    OTHER, BODY, HEAD, LEG_FRONT, LEG_BACK, ARM, LEG, TAIL, TAIL_FIN, WING, EAR, FIN, TRUNK, MEMBRANE
};

struct RoleInfo {
    Role role = OTHER;
    float side = 0;     // -1 left, +1 right, 0 middle
    bool second = false; // the second limb of a pair (right front, right back): offset in the gait
};

// Reads a bone's part and side from its name alone, so renaming a bone in a rig changes how it
// moves. A name that matches nothing stays OTHER: no pose turns it, and it just follows its parent
// bone.
RoleInfo Classify(const std::string& name) {
    auto ends = [&](const char* suffix) {
        const std::string s(suffix);
        return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    RoleInfo info;
    // The suffix test is case-sensitive: "LegFL" is left and "EarR" is right, while "Tail" ends in
    // a small l and stays in the middle.
    info.side = ends("L") ? -1.0f : ends("R") ? 1.0f : 0.0f;
    info.second = info.side > 0;
    // The longer names must be tested before their prefixes. With "Leg" first, "LegFL" would
    // become a plain LEG, and with "Tail" first, "TailFin" would never reach its own role.
    if (name == "Body") info.role = BODY;
    else if (name == "Head") info.role = HEAD;
    else if (starts("LegF")) info.role = LEG_FRONT;
    else if (starts("LegB")) info.role = LEG_BACK;
    else if (starts("Leg")) info.role = LEG;
    else if (starts("Arm")) info.role = ARM;
    else if (name == "TailFin") info.role = TAIL_FIN;
    else if (starts("Tail")) info.role = TAIL;
    else if (starts("Wing")) info.role = WING;
    else if (starts("Ear")) info.role = EAR;
    else if (starts("Fin")) info.role = FIN;
    else if (name == "Trunk") info.role = TRUNK;
    else if (starts("Membrane")) info.role = MEMBRANE;
    return info;
}

// Encodes role, side and pair order in one int per bone.
int Pack(const RoleInfo& r) { return r.role * 8 + (r.side < 0 ? 1 : r.side > 0 ? 2 : 0) + (r.second ? 4 : 0); }
// Undoes Pack. A "LegFR" bone is packed as 3 * 8 + 2 + 4 = 30; here 30 / 8 gives LEG_FRONT, 30 % 4
// = 2 gives the right side, and 30 % 8 = 6 is at least 4, so it is the second of its pair.
RoleInfo Unpack(int packed) {
    RoleInfo r;
    r.role = static_cast<Role>(packed / 8);
    const int sideBits = packed % 4;
    r.side = sideBits == 1 ? -1.0f : sideBits == 2 ? 1.0f : 0.0f;
    r.second = (packed % 8) >= 4;
    return r;
}

glm::quat RotX(float a) { return glm::angleAxis(a, glm::vec3(1, 0, 0)); }
glm::quat RotY(float a) { return glm::angleAxis(a, glm::vec3(0, 1, 0)); }
glm::quat RotZ(float a) { return glm::angleAxis(a, glm::vec3(0, 0, 1)); }

// Gait cycles per second at NOMINAL_SPEED; Update scales this by the actual pace.
float Cadence(AnimalPose::Gait gait) {
    switch (gait) {
        case AnimalPose::Gait::GALLOP: return 2.4f;
        case AnimalPose::Gait::HOP: return 2.6f;
        case AnimalPose::Gait::BIPED: return 2.2f;
        case AnimalPose::Gait::FLY: return 2.8f;
        case AnimalPose::Gait::SWIM: return 2.0f;
    }
    return 2.0f;
}

}  // namespace

// Binds the component to a rig and to the mesh it will overwrite. Must run before Update or
// ApplyPose has any effect, since both return early without a rig and a mesh. May be called again:
// roles and poses are resized to the new rig's bones.
void AnimalPose::Setup(std::shared_ptr<const AnimalRig> rig, std::shared_ptr<engine::Mesh> mesh, Gait gait, float height) {
    _rig = std::move(rig);
    _mesh = std::move(mesh);
    _gait = gait;
    _height = height > 0 ? height : 1.0f;
    const size_t n = _rig ? _rig->Bones().size() : 0;
    _roles.clear();
    // Names are parsed once here, so that the per-frame code compares small integers instead of
    // strings.
    for (size_t i = 0; i < n; ++i) _roles.push_back(Pack(Classify(_rig->Bones()[i].name)));
    _current.assign(n, BonePose{});
    _from = _current;
    // An empty state marks "nothing played yet": the next FollowState then takes up its state
    // without capturing a pose to fade from.
    _state.clear();
}

// When set, bones are posed and the mesh is skinned even with no graphics context.
bool AnimalPose::s_skinWithoutDisplay = false;

void AnimalPose::SetAnimator(engine::Animator* animator) { _animator = animator; }
void AnimalPose::SetBlendShapes(engine::BlendShapes* blend) { _blend = blend; }

// Answers the pose as of the last Update. Without a display Update leaves the bones stale, so they
// are worked out here on demand; the const_cast is there because this refreshes cached poses from
// a const method. An unknown bone or a missing rig gives a default BonePose.
AnimalPose::BonePose AnimalPose::GetBonePose(const std::string& bone) const {
    if (_bonesStale) const_cast<AnimalPose*>(this)->PoseBones();
    const int i = _rig ? _rig->FindBone(bone) : -1;
    return i >= 0 && static_cast<size_t>(i) < _current.size() ? _current[static_cast<size_t>(i)] : BonePose{};
}

// Looks up on the object only what SetAnimator and SetBlendShapes have not supplied already, so an
// explicit choice wins.
void AnimalPose::Awake() {
    if (!_animator) _animator = GetComponent<engine::Animator>();
    if (!_blend) _blend = GetComponent<engine::BlendShapes>();
}

void AnimalPose::Update() {
    if (!_rig || !_mesh) return;
    if (!engine::Engine::Get().Presented()) return;   // nobody will ever see this pose
    const float speed = _animator ? _animator->Speed() : 1.0f;
    // The animator's speed scales the state clock, the gait and the cross-fade alike; at speed 0
    // the figure freezes, even in the middle of a fade.
    const float dt = engine::Time::DeltaTime() * speed;
    _time += dt;
    // At 6 m/s the pace is 1.5, so a gallop runs 2.4 * 1.5 = 3.6 cycles a second. At 1 m/s the
    // ratio 0.25 is raised to 0.4, and above 8 m/s it stays at 2. A GaitSpeed of zero or less
    // means the gait's own cadence.
    const float pace = GaitSpeed > 0 ? std::clamp(GaitSpeed / NOMINAL_SPEED, 0.4f, 2.0f) : 1.0f;
    // The phase is accumulated rather than computed from _time, so a change of speed alters the
    // rate from here on without making the legs jump.
    _phase += dt * Cadence(_gait) * pace;
    _fade = std::min(1.0f, _fade + dt / FADE_SECONDS);
    // Working out every bone each frame is for the eye: a run that draws nothing (headless races,
    // the simulation) follows the state and leaves the bones until somebody asks for them.
    if (engine::GraphicsContext::Current() || s_skinWithoutDisplay) {
        ApplyPose();
    } else {
        FollowState();
        _bonesStale = true;
    }
}

// Brings the bones up to date at the present clocks without advancing time. FollowState has to
// come first, because PoseBones reads the state, the clocks and the fade that it sets.
void AnimalPose::ApplyPose() {
    if (!_rig || !_mesh) return;
    FollowState();
    PoseBones();
    // Skinning the mesh on the CPU is the costly part; a run that draws nothing keeps the bone
    // poses only.
    if (engine::GraphicsContext::Current() || s_skinWithoutDisplay) WriteMesh();
}

// Notices a change of state by name. Staying in the same state keeps the clocks running; a new one
// restarts them and starts a cross-fade from the present pose.
void AnimalPose::FollowState() {
    const std::string& state = _animator ? _animator->CurrentState() : IDLE;
    if (state == _state) return;
    if (!_state.empty()) {
        if (_bonesStale) PoseBones();   // the fade starts from the pose the old state had reached
        // _current may itself be a half-finished blend. Starting from it, rather than from the old
        // state's pure pose, keeps a change in mid-fade free of a jump.
        _from = _current;
        _fade = 0;
    }
    // Set only after the old pose is captured, as PoseBones above still needs the old name and
    // clocks.
    _state = state;
    _time = 0;
    _phase = 0;
}

void AnimalPose::PoseBones() {
    _bonesStale = false;
    // Blend weights run from 0 to 100, so a weight of 50 spreads the glide halfway.
    const float glide = _blend ? std::clamp(_blend->GetBlendShapeWeight(0) / 100.0f, 0.0f, 1.0f) : 0.0f;
    for (size_t i = 0; i < _current.size(); ++i) {
        // The glide goes onto the target before the fade, because _from already contains the glide
        // of its own moment. With _fade at 0.25, a bone is a quarter of the way from the old pose
        // to the new one.
        BonePose target = TargetPose(i, _state);
        ApplyGlide(i, target, glide);   // at 0 it only keeps the membranes folded away
        if (_fade < 1) {
            const BonePose& a = _from[i];
            target.rotation = glm::slerp(a.rotation, target.rotation, _fade);
            target.offset = glm::mix(a.offset, target.offset, _fade);
            target.scale = glm::mix(a.scale, target.scale, _fade);
        }
        _current[i] = target;
    }
}

// Computes one bone's pose from the state and the clocks alone, with no memory of the last frame.
// Lengths are scaled by the figure's height, angles are not. Run, Swim and Climb follow the gait
// phase; celebrations and idling follow the seconds in the state.
AnimalPose::BonePose AnimalPose::TargetPose(size_t bone, const std::string& state) const {
    const RoleInfo r = Unpack(_roles[bone]);
    const float h = _height;
    const float s = r.side;
    const float a = _phase * TAU;          // gait angle
    const float t = _time;                 // seconds in the state
    BonePose p;

    if (state == "Run" && _gait == Gait::SWIM) return TargetPose(bone, "Swim");

    if (state == "Run") {
        switch (_gait) {
            case Gait::GALLOP: {
                // Added to the phase, it puts the right leg of a pair 0.6 rad ahead of the left,
                // about 0.04 s at 2.4 cycles a second, so the two do not land together. Front and
                // back pairs are half a cycle apart.
                const float lag = r.second ? 0.6f : 0.0f;
                if (r.role == BODY) { p.offset.y = 0.05f * h * std::abs(std::sin(a)); p.rotation = RotX(0.07f * std::sin(a)); }
                if (r.role == LEG_FRONT) p.rotation = RotX(0.65f * std::sin(a + lag));
                if (r.role == LEG_BACK) p.rotation = RotX(0.65f * std::sin(a + std::numbers::pi_v<float> + lag));
                if (r.role == LEG || r.role == ARM) p.rotation = RotX(0.6f * std::sin(a + (s > 0 ? 3.14159f : 0.0f)));
                if (r.role == HEAD) p.rotation = RotX(-0.1f * std::sin(a));
                if (r.role == TAIL) p.rotation = RotX(0.35f * std::sin(a) - 0.3f);
                if (r.role == EAR) p.rotation = RotX(0.35f);
                if (r.role == TRUNK) p.rotation = RotX(0.3f * std::sin(a));
                break;
            }
            case Gait::HOP: {
                // Half the cycle is in the air and half on the ground. A figure 0.5 m tall peaks
                // at 0.07 m when the angle is a quarter turn.
                const float up = std::max(0.0f, std::sin(a));
                if (r.role == BODY) { p.offset.y = 0.14f * h * up; p.rotation = RotX(-0.15f * std::sin(a)); }
                if (r.role == LEG_BACK) p.rotation = RotX(0.9f * std::sin(a));
                if (r.role == LEG_FRONT) p.rotation = RotX(-0.6f * std::cos(a));
                if (r.role == EAR) p.rotation = RotX(0.45f + 0.15f * std::sin(a));
                if (r.role == TAIL) p.rotation = RotX(0.2f * std::sin(a));
                break;
            }
            case Gait::BIPED: {
                // The absolute value lifts the body twice per cycle, once for each step. The signs
                // below make each arm swing against the leg on its own side.
                if (r.role == BODY) { p.offset.y = 0.035f * h * std::abs(std::sin(a)); p.rotation = RotX(0.12f); }
                if (r.role == LEG || r.role == LEG_FRONT || r.role == LEG_BACK) p.rotation = RotX(0.8f * std::sin(a) * (s < 0 ? 1.0f : -1.0f));
                if (r.role == ARM) p.rotation = RotX(-0.9f * std::sin(a) * (s < 0 ? 1.0f : -1.0f));
                if (r.role == HEAD) p.rotation = RotX(-0.1f);
                if (r.role == TAIL) p.rotation = RotY(0.35f * std::sin(a));
                break;
            }
            case Gait::FLY: {
                if (r.role == BODY) { p.offset.y = -0.05f * h * std::sin(a); p.rotation = RotX(0.15f); }
                // The side factor mirrors the turn, so both wings rise together; the body sinks
                // while they are up.
                if (r.role == WING) p.rotation = RotZ(s * 0.75f * std::sin(a));
                if (r.role == LEG || r.role == LEG_FRONT || r.role == LEG_BACK) p.rotation = RotX(0.9f);
                if (r.role == TAIL) p.rotation = RotX(0.12f * std::sin(a + 1.0f));
                if (r.role == HEAD) p.rotation = RotX(-0.15f);
                break;
            }
            case Gait::SWIM: break;
        }
        return p;
    }

    if (state == "Swim") {
        if (_gait == Gait::SWIM) {
            if (r.role == BODY) { p.rotation = RotY(0.14f * std::sin(a)); p.offset.y = 0.02f * h * std::sin(a); }
            // The tail trails the body's sway by 1.2 rad, which sends the bend from front to back.
            if (r.role == TAIL_FIN || r.role == TAIL) p.rotation = RotY(0.55f * std::sin(a - 1.2f));
            if (r.role == FIN) p.rotation = RotY(s * 0.45f * std::sin(a));
        } else {
            if (r.role == BODY) { p.rotation = RotX(0.9f); p.offset.y = -0.25f * h; }
            if (r.role == HEAD) p.rotation = RotX(-0.7f);
            // The angle grows without limit, so the arms make whole turns, one per cycle and half
            // a turn apart, instead of swinging.
            if (r.role == ARM) p.rotation = RotX(-(a + (s > 0 ? std::numbers::pi_v<float> : 0.0f)));
            if (r.role == LEG) p.rotation = RotX(0.35f * std::sin(2 * a) * s);
            if (r.role == LEG_FRONT || r.role == LEG_BACK) p.rotation = RotX(0.5f * std::sin(a + (r.second ? 3.14159f : 0.0f)));
            if (r.role == TAIL || r.role == TAIL_FIN) p.rotation = RotY(0.4f * std::sin(a));
            if (r.role == WING) p.rotation = RotZ(s * 0.4f * std::sin(a));
        }
        return p;
    }

    if (state == "Climb") {
        // Left and right are opposite in sign. At +1 an arm is at -0.7 rad and the leg on that
        // side at -0.25; at -1 the arm reaches up to -1.9 while the leg pushes back to 0.65.
        const float alt = std::sin(a + (s > 0 ? std::numbers::pi_v<float> : 0.0f));
        if (r.role == BODY) { p.rotation = RotX(-0.55f); p.offset.y = 0.1f * h; }
        if (r.role == HEAD) p.rotation = RotX(0.3f);
        if (r.role == ARM || r.role == LEG_FRONT) p.rotation = RotX(-1.3f + 0.6f * alt);
        if (r.role == LEG || r.role == LEG_BACK) p.rotation = RotX(0.2f - 0.45f * alt);
        if (r.role == WING) p.rotation = RotZ(s * (0.6f + 0.4f * std::sin(a)));
        if (r.role == TAIL) p.rotation = RotX(0.4f);
        return p;
    }

    if (state == "Celeb" || state == "Win") {
        // One jump a second. The curve 4 * cycle * (1 - cycle) is 0 at both ends and 1 in the
        // middle, so jumps join without a step; at 0.25 it is 0.75, a lift of 0.21 heights.
        const float cycle = std::fmod(t, 1.0f);
        // Every other jump, starting with the second, carries a full turn. It ends facing the way
        // it began, so dropping back to 0 does not show.
        const bool spin = static_cast<int>(t) % 2 == 1;
        if (r.role == BODY) {
            p.offset.y = 0.28f * h * 4.0f * cycle * (1.0f - cycle);
            const float turn = spin ? glm::smoothstep(0.0f, 1.0f, cycle) * TAU : 0.0f;
            p.rotation = RotY(turn);
        }
        if (r.role == ARM) p.rotation = RotZ(s * (2.5f + 0.25f * std::sin(t * 12.0f)));
        if (r.role == WING) p.rotation = RotZ(s * (0.9f + 0.5f * std::sin(t * 10.0f)));
        if (r.role == LEG_FRONT) p.rotation = RotX(-0.6f * 4.0f * cycle * (1.0f - cycle));
        if (r.role == LEG_BACK) p.rotation = RotX(0.6f * 4.0f * cycle * (1.0f - cycle));
        if (r.role == TAIL) p.rotation = RotY(0.5f * std::sin(t * 12.0f));
        // A middle fin has side 0, which would cancel the motion, so it counts as 1.
        if (r.role == TAIL_FIN || r.role == FIN) p.rotation = RotY(0.5f * std::sin(t * 12.0f) * (s == 0 ? 1.0f : s));
        if (r.role == EAR) p.rotation = RotZ(-s * 0.2f * std::sin(t * 12.0f));
        if (r.role == TRUNK) p.rotation = RotX(-1.0f - 0.2f * std::sin(t * 6.0f));
        if (r.role == HEAD) p.rotation = RotX(-0.2f);
        return p;
    }

    // Idle (and any state without a pose of its own): breathing, a slow tail, an ear flick.
    const float breath = std::sin(TAU * 0.6f * t);
    if (r.role == BODY) { p.offset.y = 0.012f * h * breath; p.scale = glm::vec3(1.0f, 1.0f + 0.02f * breath, 1.0f); }
    if (r.role == HEAD) p.rotation = RotX(0.05f * std::sin(TAU * 0.3f * t));
    if (r.role == TAIL) p.rotation = RotY(0.25f * std::sin(TAU * 0.5f * t));
    if (r.role == TAIL_FIN) p.rotation = RotY(0.3f * std::sin(TAU * 1.0f * t));
    if (r.role == FIN) p.rotation = RotY(s * 0.3f * std::sin(TAU * 1.5f * t));
    // The eighth power narrows the sine to a brief flick every 3 seconds, peaking at 0.75 s with
    // 0.3 rad; at 0.5 s it is about 0.09. Negative halves are cut first, since an even power would
    // turn them into a second flick.
    if (r.role == EAR) p.rotation = RotZ(s * 0.3f * std::pow(std::max(0.0f, std::sin(TAU * t / 3.0f)), 8.0f));
    if (r.role == TRUNK) p.rotation = RotX(0.12f * std::sin(TAU * 0.4f * t));
    return p;
}

// Lays the glide over whatever the state asked for. The extra turns multiply from the left, so
// they act after the state's own rotation, and at glide 0 they change nothing. Front legs reach
// forwards, back legs backwards, and both go out to the side.
void AnimalPose::ApplyGlide(size_t bone, BonePose& pose, float glide) const {
    const RoleInfo r = Unpack(_roles[bone]);
    const float s = r.side;
    if (r.role == LEG_FRONT) pose.rotation = RotZ(s * 1.2f * glide) * RotX(-0.7f * glide) * pose.rotation;
    if (r.role == LEG_BACK) pose.rotation = RotZ(s * 1.2f * glide) * RotX(0.7f * glide) * pose.rotation;
    // At 0 the membrane collapses to zero width at its pivot; at 0.5 it has half its width.
    if (r.role == MEMBRANE) pose.scale *= glm::vec3(glide, 1.0f, 1.0f);
    if (r.role == TAIL) pose.rotation = RotX(1.0f * glide) * pose.rotation;
    if (r.role == BODY) pose.scale *= glm::vec3(1.0f + 0.1f * glide, 1.0f - 0.2f * glide, 1.0f);
}

void AnimalPose::WriteMesh() {
    const auto& bones = _rig->Bones();
    std::vector<glm::mat4> world(bones.size());
    // One forward pass is enough because AddBone accepts only a parent that already exists, so a
    // parent's matrix is ready before its children need it.
    for (size_t i = 0; i < bones.size(); ++i) {
        const BonePose& p = _current[i];
        const glm::vec3 pivot = bones[i].pivot;
        // Read from right to left: move the joint to the origin, scale, turn, and move back with
        // the offset. With the pivot at (0, 0.5, 0), a foot at the origin turned 90 degrees about
        // x lands at (0, 0.5, -0.5), behind the body. Pivots are in model space, so a default pose
        // leaves the bind mesh where it is.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), pivot + p.offset) * glm::mat4_cast(p.rotation) *
                          glm::scale(glm::mat4(1.0f), p.scale) * glm::translate(glm::mat4(1.0f), -pivot);
        world[i] = bones[i].parent >= 0 ? world[static_cast<size_t>(bones[i].parent)] * local : local;
    }
    const engine::Mesh& bind = _rig->BindMesh();
    const auto& owner = _rig->VertexBones();
    const size_t n = bind.positions.size();
    _mesh->Realize();   // a deferred body is made from the bind pose (again, if drawn before its first pose)
    if (_mesh->positions.size() != n) {
        // A mesh that drifted from the rig starts from the bind pose. Only the arrays are taken:
        // the mesh keeps its own name and version, so its GPU copy is never mistaken for current.
        _mesh->positions = bind.positions;
        _mesh->normals = bind.normals;
        _mesh->colors = bind.colors;
        _mesh->uvs = bind.uvs;
        _mesh->indices = bind.indices;
    }
    // Each pose starts from the bind mesh, not from the last drawn positions, so rounding errors
    // do not build up.
    for (size_t v = 0; v < n; ++v) {
        const glm::mat4& m = world[owner[v]];
        _mesh->positions[v] = glm::vec3(m * glm::vec4(bind.positions[v], 1.0f));
        const glm::vec3 nrm = glm::mat3(m) * bind.normals[v];
        // Scaling changes a normal's length, so it is normalised again. A folded membrane can
        // flatten one to zero; the bind normal then stands in and avoids a division by zero.
        const float len = glm::length(nrm);
        _mesh->normals[v] = len > 1e-8f ? nrm / len : bind.normals[v];
    }
    _mesh->MarkChanged();
}
