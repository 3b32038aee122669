/*
 * Each frame it compares the assist's pick with the racer's current animal and taps the matching
 * button if they differ, holding back while PlayerInput has its debounce on.
 */
#include "controls/PlayerAutopilot.h"

#include <fmt/format.h>

#include "controls/PlayerInput.h"
#include "controls/RaceLink.h"
#include "engine/core/Time.h"
#include "engine/ui/UiControls.h"
#include "racer/PlayerController.h"
#include "racer/PlayerHelper.h"

void PlayerAutopilot::Update() {
    if (!Enabled || !RaceLink::IsRacing()) return;
    PlayerInput* input = PlayerInput::Instance();
    if (!input || !input->IsEnableTouch()) return;
    const int frame = static_cast<int>(engine::Time::FrameCount());
    // After a tap on frame 100, frames 101 and 102 are skipped and 103 may tap again.
    if (frame - _lastTapFrame < 3) return;   // a tap takes two frames (down, up)
    PlayerController* racer = input->_controller.Get();
    PlayerHelper* helper = racer ? racer->GetComponent<PlayerHelper>() : nullptr;
    if (!helper) return;
    const int best = helper->TargetIndex();   // the assist's pick for the terrain ahead
    if (best < 0 || best == racer->CurrentModelIndex()) return;
    if (engine::UiControls::Tap(fmt::format("BtnAnimal{}", best))) _lastTapFrame = frame;
}
