// Tween creation: wraps a property in a ValueTween (or JumpTween / SequenceTween), targets the
// object it animates and hands it to the TweenManager.
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/SequenceTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace engine::Tweens {

namespace {

// Looked up anew on each call, so this file keeps no reference to a manager between calls.
TweenManager& Manager() { return Engine::Get().GetSubsystem<TweenManager>(); }

// Tweens live in the manager's pool, next to the tweens made before them.
template <class C, class... A>
std::shared_ptr<C> Make(A&&... args) {
    // allocate_shared puts the object and its reference counts in one pool block. The control
    // block stores a copy of the allocator, and with it a share of the pool, so the pool outlives
    // the block it must take back.
    return std::allocate_shared<C>(PoolAllocator<C>(Manager().Pool()), std::forward<A>(args)...);
}

// NaN and negative lengths fail the first test and infinity the second; -0.5 is logged and becomes
// 0. A length of exactly 0 passes without a message, and in either case the tween is still
// created.
double Seconds(float duration, const char* function) {
    if (duration >= 0 && std::isfinite(duration)) return duration;
    Log::Error("Tweens::{}: duration {} s is not a length of time (expected 0 or more); using 0", function, duration);
    return 0;
}

// Takes const void* so that Transform and RectTransform share one check. It must run before a
// lambda captures the pointer, because the accessors below dereference it without testing.
bool Present(const void* transform, const char* function) {
    if (transform) return true;
    Log::Error("Tweens::{}: the transform is null; nothing is animated", function);
    return false;
}

// The target is set before Add, so the manager receives a core that already carries it. Add gets
// the core first and the handle takes it last, because the move leaves core empty. Without a
// target (To and Value) the caller can still name one through the returned handle.
Tween Register(std::shared_ptr<TweenCore> core, const Object* target) {
    if (target) core->SetTarget(target);
    Manager().Add(core);
    return Tween(std::move(core));
}

// Callers spell out T, as in Property<float>, because it cannot be deduced from a lambda passed as
// a std::function; once T is given, the lambdas convert by themselves.
template <class T>
Tween Property(const Object* target, std::function<T()> get, std::function<void(T)> set, T end, float duration,
               const char* function) {
    return Register(Make<ValueTween<T>>(std::move(get), std::move(set), end, Seconds(duration, function)),
                    target);
}

// QuatFromEuler's rotation (yaw * pitch * roll), skipping the axes at 0: a spin about one axis
// costs one sine and cosine per frame instead of three.
glm::quat EulerRotation(glm::vec3 degrees) {
    // Starts at the identity, which is also the answer for (0, 0, 0). The factors must stay in the
    // order y, x, z, since quaternion products do not commute. Only an exact 0 skips an axis: 360
    // degrees still costs its sine and cosine.
    glm::quat q(1, 0, 0, 0);
    if (degrees.y != 0) q = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    if (degrees.x != 0) q = q * glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    if (degrees.z != 0) q = q * glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    return q;
}

// One axis of a world or local position.
Tween Axis(Transform* t, int axis, bool local, float end, float duration, const char* function) {
    if (!Present(t, function)) return {};
    auto get = [t, axis, local] { return (local ? t->LocalPosition() : t->Position())[axis]; };
    // Reads the whole position again on each write and replaces one component. MoveX and MoveY can
    // therefore run together on one transform: each keeps what the other wrote last.
    auto set = [t, axis, local](float v) {
        glm::vec3 p = local ? t->LocalPosition() : t->Position();
        p[axis] = v;
        if (local) t->SetLocalPosition(p);
        else t->SetPosition(p);
    };
    return Property<float>(t, get, set, end, duration, function);
}

Tween Rotation(Transform* t, bool local, glm::vec3 endDegrees, float duration, RotateMode mode, const char* function) {
    if (!Present(t, function)) return {};
    // The end becomes a quaternion once, here, which drops whole turns: 370 degrees ends like 10.
    // The path is the shortest arc, so 270 degrees about one axis from no rotation turns 90
    // degrees the other way.
    if (mode == RotateMode::Fast) {
        auto get = [t, local] { return local ? t->LocalRotation() : t->Rotation(); };
        auto set = [t, local](glm::quat q) {
            if (local) t->SetLocalRotation(q);
            else t->SetRotation(q);
        };
        return Property<glm::quat>(t, get, set, QuatFromEuler(endDegrees), duration, function);
    }
    // Beyond 360: the angles themselves are the value.
    auto get = [t, local] { return local ? t->LocalEulerAngles() : t->EulerAngles(); };
    // The transform only receives the resulting rotation; the running angles stay in the tween.
    // Going from 0 to 450 therefore makes a full turn and a quarter, whatever EulerAngles would
    // report on the way.
    auto set = [t, local](glm::vec3 e) {
        const glm::quat q = EulerRotation(e);
        if (local) t->SetLocalRotation(q);
        else t->SetRotation(q);
    };
    // Built here rather than through Property, because the period must be set while the core is
    // still known as a ValueTween.
    auto core = Make<ValueTween<glm::vec3>>(get, set, endDegrees, Seconds(duration, function));
    // Whole turns leave the orientation unchanged, so they can be dropped from the loop offset:
    // with 100 degrees per loop, loop 5 adds 140 instead of 500.
    core->SetIncrementPeriod(360.0f);
    return Register(std::move(core), t);
}

}  // namespace

template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T end, float duration) {
    // Checked at creation because ValueTween itself stays silent: without a getter its Capture
    // answers false, and without a setter its Apply does nothing.
    if (!getter || !setter) {
        Log::Error("Tweens::To: the getter or the setter is empty; nothing is animated");
        return {};
    }
    return Property<T>(nullptr, std::move(getter), std::move(setter), end, duration, "To");
}

template <TweenValue T>
Tween Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onValue) {
    if (!onValue) {
        Log::Error("Tweens::Value: the value callback is empty; nothing is animated");
        return {};
    }
    // There is no getter, so the fixed start must be set before the tween is registered; with
    // neither of them Capture answers false.
    auto core = Make<ValueTween<T>>(nullptr, std::move(onValue), to, Seconds(duration, "Value"));
    core->SetFixedStart(from);
    return Register(std::move(core), nullptr);
}

// The template bodies are visible only in this file and the header declares these instances
// extern, so each supported type needs its line here. A new type also has to join TweenValue, the
// ValueTween instances and the extern lists.
template Tween To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween To<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>, glm::vec2, float);
template Tween To<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>, glm::vec3, float);
template Tween To<glm::vec4>(std::function<glm::vec4()>, std::function<void(glm::vec4)>, glm::vec4, float);
template Tween To<glm::quat>(std::function<glm::quat()>, std::function<void(glm::quat)>, glm::quat, float);
template Tween Value<float>(float, float, float, std::function<void(float)>);
template Tween Value<glm::vec2>(glm::vec2, glm::vec2, float, std::function<void(glm::vec2)>);
template Tween Value<glm::vec3>(glm::vec3, glm::vec3, float, std::function<void(glm::vec3)>);
template Tween Value<glm::vec4>(glm::vec4, glm::vec4, float, std::function<void(glm::vec4)>);
template Tween Value<glm::quat>(glm::quat, glm::quat, float, std::function<void(glm::quat)>);

Tween Move(Transform* t, glm::vec3 end, float duration) {
    if (!Present(t, "Move")) return {};
    // Writes all three components, so a MoveX running on the same transform competes with it for
    // x, and the later write of a frame wins.
    return Property<glm::vec3>(
        t, [t] { return t->Position(); }, [t](glm::vec3 p) { t->SetPosition(p); }, end, duration, "Move");
}

// The index picks x, y or z and false selects world space; the name is only used in error
// messages.
Tween MoveX(Transform* t, float end, float duration) { return Axis(t, 0, false, end, duration, "MoveX"); }
Tween MoveY(Transform* t, float end, float duration) { return Axis(t, 1, false, end, duration, "MoveY"); }
Tween MoveZ(Transform* t, float end, float duration) { return Axis(t, 2, false, end, duration, "MoveZ"); }

// Start and end are in the parent's space, so the motion goes along with a parent that moves
// meanwhile.
Tween LocalMove(Transform* t, glm::vec3 end, float duration) {
    if (!Present(t, "LocalMove")) return {};
    return Property<glm::vec3>(
        t, [t] { return t->LocalPosition(); }, [t](glm::vec3 p) { t->SetLocalPosition(p); }, end, duration,
        "LocalMove");
}

Tween LocalMoveX(Transform* t, float end, float duration) { return Axis(t, 0, true, end, duration, "LocalMoveX"); }
Tween LocalMoveY(Transform* t, float end, float duration) { return Axis(t, 1, true, end, duration, "LocalMoveY"); }
Tween LocalMoveZ(Transform* t, float end, float duration) { return Axis(t, 2, true, end, duration, "LocalMoveZ"); }

Tween Scale(Transform* t, glm::vec3 end, float duration) {
    if (!Present(t, "Scale")) return {};
    return Property<glm::vec3>(
        t, [t] { return t->LocalScale(); }, [t](glm::vec3 s) { t->SetLocalScale(s); }, end, duration, "Scale");
}

// Each axis travels from its own start: (1, 2, 4) with end 3 arrives at (3, 3, 3), so the
// proportions change on the way.
Tween Scale(Transform* t, float end, float duration) { return Scale(t, glm::vec3(end), duration); }

Tween Rotate(Transform* t, glm::vec3 endDegrees, float duration, RotateMode mode) {
    return Rotation(t, false, endDegrees, duration, mode, "Rotate");
}

Tween LocalRotate(Transform* t, glm::vec3 endDegrees, float duration, RotateMode mode) {
    return Rotation(t, true, endDegrees, duration, mode, "LocalRotate");
}

Tween Jump(Transform* t, glm::vec3 end, float jumpPower, int numJumps, float duration) {
    if (!Present(t, "Jump")) return {};
    // Only logs; numJumps goes on to JumpTween as given.
    if (numJumps < 1) Log::Error("Tweens::Jump: {} jumps is not a number of hops (expected 1 or more); using 1", numJumps);
    return Register(Make<JumpTween>([t] { return t->Position(); }, [t](glm::vec3 p) { t->SetPosition(p); },
                                                end, jumpPower, numJumps, Seconds(duration, "Jump")),
                    t);
}

Tween AnchorPos(RectTransform* t, glm::vec2 end, float duration) {
    if (!Present(t, "AnchorPos")) return {};
    return Property<glm::vec2>(
        t, [t] { return t->anchoredPosition; }, [t](glm::vec2 p) { t->anchoredPosition = p; }, end, duration,
        "AnchorPos");
}

// Touches x alone, so it can run beside AnchorPosY without either undoing the other.
Tween AnchorPosX(RectTransform* t, float end, float duration) {
    if (!Present(t, "AnchorPosX")) return {};
    return Property<float>(
        t, [t] { return t->anchoredPosition.x; }, [t](float x) { t->anchoredPosition.x = x; }, end, duration,
        "AnchorPosX");
}

Tween AnchorPosY(RectTransform* t, float end, float duration) {
    if (!Present(t, "AnchorPosY")) return {};
    return Property<float>(
        t, [t] { return t->anchoredPosition.y; }, [t](float y) { t->anchoredPosition.y = y; }, end, duration,
        "AnchorPosY");
}

Tween SizeDelta(RectTransform* t, glm::vec2 end, float duration) {
    if (!Present(t, "SizeDelta")) return {};
    return Property<glm::vec2>(
        t, [t] { return t->sizeDelta; }, [t](glm::vec2 s) { t->sizeDelta = s; }, end, duration, "SizeDelta");
}

// The return type is qualified because inside this namespace Sequence names the function. The core
// goes to Add directly, since Register would wrap it in a Tween handle.
engine::Sequence Sequence() {
    auto core = Make<SequenceTween>();
    Manager().Add(core);
    return engine::Sequence(std::move(core));
}

int Kill(const Object* target, bool complete) { return Manager().Kill(target, complete); }
int KillAll(bool complete) { return Manager().KillAll(complete); }
bool IsTweening(const Object* target) { return Manager().IsTweening(target); }
int Count() { return Manager().Count(); }

}  // namespace engine::Tweens
