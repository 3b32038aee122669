#include "controls/PlayerAutopilot.h"

#include <fmt/format.h>

#include "controls/PlayerInput.h"
#include "controls/RaceLink.h"
#include "engine/core/Time.h"
#include "engine/ui/UiControls.h"

void PlayerAutopilot::Update() {
    if (!Enabled || !RaceLink::IsRacing()) return;
    PlayerInput* input = PlayerInput::Instance();
    if (!input || !input->IsEnableTouch()) return;
    const int frame = static_cast<int>(engine::Time::FrameCount());
    if (frame - _lastTapFrame < 3) return;   // a tap takes two frames (down, up)
    const int best = RaceLink::BestModelIndex();
    if (best < 0 || best == RaceLink::CurrentModelIndex()) return;
    if (engine::UiControls::Tap(fmt::format("BtnAnimal{}", best))) _lastTapFrame = frame;
}
