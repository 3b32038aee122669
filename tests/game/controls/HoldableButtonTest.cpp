// The press-and-hold control: pressed, hold ticks on real time, release.
#include <gtest/gtest.h>

#include "controls/HoldableButton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

TEST(HoldableButton, HoldTicksEveryThresholdOfRealTimeEvenWhilePaused) {
    engine::Engine engine;
    auto* button = engine::GameObject::Create("Hold", nullptr, true)->AddComponent<HoldableButton>();
    int pressed = 0, holds = 0, released = 0;
    button->OnButtonPressed.Subscribe(nullptr, [&] { ++pressed; });
    button->OnButtonHold.Subscribe(nullptr, [&] { ++holds; });
    button->OnButtonRelease.Subscribe(nullptr, [&] { ++released; });
    engine.Frame();

    button->OnPointerDown({});
    engine.RunFor(0.1);
    button->OnPointerUp({});                      // shorter than the threshold: no hold
    engine.RunFor(0.3);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(holds, 0);
    EXPECT_EQ(released, 1);

    // Stops scaled time, so the ticks that follow can only come from real time.
    engine::Time::SetTimeScale(0);
    button->OnPointerDown({});
    engine.RunFor(0.5);                            // ticks at 0.15, 0.30, 0.45
    button->OnPointerUp({});
    engine.RunFor(0.5);
    // Checked after another 0.5 s without a press, so it also shows that release ends the ticking.
    EXPECT_EQ(holds, 3);
    engine::Time::SetTimeScale(1);
}
