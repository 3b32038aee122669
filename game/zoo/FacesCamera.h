// Keeps a world-space label square to the main camera, so it reads whichever way the enclosure it
// stands on is turned.
#pragma once
#include "engine/core/Component.h"

class FacesCamera : public engine::Component {
public:
    void LateUpdate() override;
};
