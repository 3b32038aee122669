#include "controls/PlayerAutopilot.h"

#include <fmt/format.h>

#include "controls/PlayerInput.h"
#include "engine/core/Time.h"
#include "engine/ui/UiControls.h"
#include "racer/PlayerController.h"
#include "racer/PlayerHelper.h"

void PlayerAutopilot::Update() {
    PlayerInput* input = Enabled ? PlayerInput::Instance() : nullptr;
    if (!input || !input->Race() || !input->Race()->IsRacing()) {
        _reaction.Reset();
        return;
    }
    PlayerController* racer = input->Controller();
    PlayerHelper* helper = racer ? racer->GetComponent<PlayerHelper>() : nullptr;
    if (!helper) return;
    _reaction.SetSeconds(ReactionSeconds);
    // The pick is watched every frame, so the reaction counts from when it changed, not from
    // when the buttons took touches again.
    const int best = helper->TargetIndex();   // the assist's pick for the terrain ahead
    if (!_reaction.Due(best, racer->CurrentModelIndex(), engine::Time::GameTime()) || !input->IsEnableTouch()) return;
    const int frame = static_cast<int>(engine::Time::FrameCount());
    if (frame - _lastTapFrame < 3) return;   // a tap takes two frames (down, up)
    if (engine::UiControls::Tap(fmt::format("BtnAnimal{}", best))) _lastTapFrame = frame;
}
