// The handle forwards to the shared tween state; an empty handle ignores everything.
#include "engine/tween/Tween.h"

#include "engine/tween/TweenCore.h"

namespace engine {

// Every setter returns the handle it was called on, which makes chains work, while the change
// itself lands in the core that all copies of the handle share. Misuse is judged in the core, not
// here, so a chain carries on past a setting the core refused.
Tween& Tween::SetEase(Ease ease) {
    if (_core) _core->SetEase(ease);
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (_core) _core->SetEaseCurve(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (_core) _core->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_core) _core->SetLoops(loops, type);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (_core) _core->SetUnscaled(unscaledTime);
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (_core) _core->SetSpeedBased(speedBased);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (_core) _core->SetRelative(relative);
    return *this;
}

Tween& Tween::From() {
    if (_core) _core->SetFrom();
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (_core) _core->SetTarget(target);
    return *this;
}

// The core keeps one function per event, so a second call replaces the first callback.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core) _core->SetOnComplete(std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (_core) _core->SetOnUpdate(std::move(callback));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (_core) _core->SetOnKill(std::move(callback));
    return *this;
}

bool Tween::IsActive() const { return _core && _core->IsAlive(); }
// IsActive has already ruled out a null _core before it is dereferenced. A tween still waiting in
// its delay counts as playing.
bool Tween::IsPlaying() const { return IsActive() && !_core->IsPaused(); }

void Tween::Kill(bool complete) {
    if (_core) _core->Kill(complete);
}

void Tween::Pause() {
    if (_core) _core->SetPaused(true);
}

void Tween::Play() {
    if (_core) _core->SetPaused(false);
}

// Elapsed spans all loops but Duration only one: three loops of 0.5 s end at 1.5 against 0.5.
float Tween::Elapsed() const { return _core ? static_cast<float>(_core->Position()) : 0.0f; }
float Tween::Duration() const { return _core ? static_cast<float>(_core->Duration()) : 0.0f; }

}  // namespace engine
