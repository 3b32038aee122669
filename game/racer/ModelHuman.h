// The human form: shows the swim animation on water, the climb animation on walls, and the run
// animation everywhere else (also in the air).
#pragma once
#include "racer/ModelBase.h"

class ModelHuman : public ModelBase {
public:
    void CheckCustomAnimation() override;
    void SetAnimState(Configs::ANIM_STATE state) override;
    // The state CheckCustomAnimation would apply now.
    Configs::ANIM_STATE CheckAnimState() const;
};
