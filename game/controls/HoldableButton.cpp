/*
 * Times hold ticks with a routine that waits one threshold and then starts itself again: at 0.15
 * s, a 0.5 s press ticks three times.
 */
#include "controls/HoldableButton.h"

void HoldableButton::Configure(const Settings& settings) { _settings = settings; }

void HoldableButton::OnPointerDown(const engine::PointerEventData&) {
    _isPressed = true;
    OnButtonPressed.Invoke();
    StartRoutine(CheckHold());
}

engine::Routine HoldableButton::CheckHold() {
    co_await engine::WaitForSecondsRealtime(_settings._holdThreshold);
    if (!_isPressed) co_return;
    OnButtonHold.Invoke();
    StartRoutine(CheckHold());
}

void HoldableButton::OnPointerUp(const engine::PointerEventData&) {
    // Cleared before the event, so release handlers already see IsPressed as false.
    _isPressed = false;
    OnButtonRelease.Invoke();
    StopAllRoutines();
}

void HoldableButton::OnDisable() { StopAllRoutines(); }   // _isPressed keeps its value
