// Chooses how the screen canvas scales to the device: tall phones (height/width above 1.7) keep
// the reference width, others the reference height.
#pragma once
#include "engine/core/Component.h"

class UIScaler : public engine::Component {
public:
    void CheckResolution();
    bool WantsUpdate() const override { return false; }

protected:
    void Awake() override { CheckResolution(); }
};
