// The gift popup: a rewarded ad pays REWARD_VALUE coins and closes it; a failed ad leaves it open.
#pragma once
#include "ui/Popup.h"

class RewardView : public Popup {
public:
    static constexpr int REWARD_VALUE = 1000;   // coins

    void OnClickClaim();
    void OnClickHide(bool isFade) override;   // the base behaviour (the close control)
};
