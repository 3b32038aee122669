// Creating and controlling tweens. Every function returns a handle to a tween that already runs
// (see Tween.h for its settings and timing rules). Durations are seconds; positions world units
// (Local*: the parent's space; AnchorPos/SizeDelta: canvas units); angles degrees.
//
//     Tweens::Scale(window, 1.0f, 0.4f).SetEase(Ease::OutBack).SetUpdate(true).OnComplete(...);
//     Tweens::To<float>([&] { return group->alpha; }, [&](float a) { group->alpha = a; }, 0.0f, 0.3f)
//         .SetTarget(group);                      // fades and other properties go through To
//     Tweens::Kill(transform);                    // every tween on it, without completing
//
// The transform shortcuts target their transform: destroying its object ends them silently, and
// Kill(transform) reaches them. A null transform is an error (logged) and gives an empty handle.
#pragma once
#include <functional>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Object;
class Transform;
class RectTransform;

namespace Tweens {

// Any value reached through a getter and a setter (float, vec2, vec3, vec4 colours, quat). The
// type comes from `end`: To(get, set, 0.0f, 0.3f). Give the tween a target when the accessors
// touch an object.
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T end, float duration);

// A value from `from` to `to`, handed to onValue after every advance.
template <TweenValue T>
Tween Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onValue);

// Transform shortcuts.
Tween Move(Transform* t, glm::vec3 end, float duration);
Tween MoveX(Transform* t, float end, float duration);
Tween MoveY(Transform* t, float end, float duration);
Tween MoveZ(Transform* t, float end, float duration);
Tween LocalMove(Transform* t, glm::vec3 end, float duration);
Tween LocalMoveX(Transform* t, float end, float duration);
Tween LocalMoveY(Transform* t, float end, float duration);
Tween LocalMoveZ(Transform* t, float end, float duration);
Tween Scale(Transform* t, glm::vec3 end, float duration);          // local scale
Tween Scale(Transform* t, float end, float duration);              // uniform local scale
Tween Rotate(Transform* t, glm::vec3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* t, glm::vec3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);
// Hops to the world position `end`: numJumps arcs of jumpPower world units above the straight path.
Tween Jump(Transform* t, glm::vec3 end, float jumpPower, int numJumps, float duration);
Tween AnchorPos(RectTransform* t, glm::vec2 end, float duration);
Tween AnchorPosX(RectTransform* t, float end, float duration);
Tween AnchorPosY(RectTransform* t, float end, float duration);
Tween SizeDelta(RectTransform* t, glm::vec2 end, float duration);

// An empty sequence, running (it ends at once unless it is filled before the next tween pass).
engine::Sequence Sequence();

// Control of the running top-level tweens (a sequence's children are reached through it).
int Kill(const Object* target, bool complete = false);   // answers how many ended
int KillAll(bool complete = false);
bool IsTweening(const Object* target);
int Count();

extern template Tween To<float>(std::function<float()>, std::function<void(float)>, float, float);
extern template Tween To<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>, glm::vec2, float);
extern template Tween To<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>, glm::vec3, float);
extern template Tween To<glm::vec4>(std::function<glm::vec4()>, std::function<void(glm::vec4)>, glm::vec4, float);
extern template Tween To<glm::quat>(std::function<glm::quat()>, std::function<void(glm::quat)>, glm::quat, float);
extern template Tween Value<float>(float, float, float, std::function<void(float)>);
extern template Tween Value<glm::vec2>(glm::vec2, glm::vec2, float, std::function<void(glm::vec2)>);
extern template Tween Value<glm::vec3>(glm::vec3, glm::vec3, float, std::function<void(glm::vec3)>);
extern template Tween Value<glm::vec4>(glm::vec4, glm::vec4, float, std::function<void(glm::vec4)>);
extern template Tween Value<glm::quat>(glm::quat, glm::quat, float, std::function<void(glm::quat)>);

}  // namespace Tweens
}  // namespace engine
