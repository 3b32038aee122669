// The human form's animation by terrain: swim, climb, or run.
#include "racer/ModelHuman.h"

#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "racer/PlayerController.h"

// Reads the terrain kind the racer stored last, so the racer must update CurrentSpeedModify before
// it calls CheckCustomAnimation.
Configs::ANIM_STATE ModelHuman::CheckAnimState() const {
    PlayerController* c = Controller();
    if (!c) return Configs::ANIM_STATE::RUN;
    if (c->CurrentSpeedModify == Configs::SPEED_TYPE::WATER) return Configs::ANIM_STATE::SWIM;
    if (c->CurrentSpeedModify == Configs::SPEED_TYPE::CLIMB) return Configs::ANIM_STATE::CLIMB;
    return Configs::ANIM_STATE::RUN;
}

void ModelHuman::CheckCustomAnimation() {
    PlayerController* c = Controller();
    // After the finish the state set by SetModelState has to stand; without this test a late
    // terrain update would replace the celebration with running.
    if (!_isEnable || !c || c->IsFinishedRace) return;
    SetAnimState(CheckAnimState());
}

void ModelHuman::SetAnimState(Configs::ANIM_STATE state) {
    if (_settings._animator) {
        using A = Configs::ANIM_STATE;
        // Clears the three movement flags as well as the current one, which may be idle or
        // celebration, so two movement animations are not on together.
        for (A off : {_currentState, A::RUN, A::SWIM, A::CLIMB}) _settings._animator->SetBool(Utils::GetAnimKey(off), false);
        _settings._animator->SetBool(Utils::GetAnimKey(state), true);
    }
    _currentState = state;
}
