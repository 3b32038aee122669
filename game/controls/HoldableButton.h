// A press-and-hold control: raises OnButtonPressed on pointer down, OnButtonHold every
// `_holdThreshold` seconds of real time while held (the first one a threshold after the press),
// and OnButtonRelease on pointer up. Real time: it keeps ticking while the game is paused.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

class HoldableButton : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    engine::Event<> OnButtonPressed;
    engine::Event<> OnButtonHold;
    engine::Event<> OnButtonRelease;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    bool IsPressed() const { return _isPressed; }
    bool WantsUpdate() const override { return false; }

    // The control's tuning, handed over once (Configure) by whoever builds it.
    struct Settings {
        float _holdThreshold = 0.15f;   // s between hold ticks
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

protected:
    void OnDisable() override;

private:
    engine::Routine CheckHold();
    Settings _settings;
    bool _isPressed = false;
};
