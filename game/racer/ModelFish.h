// The swimming model: when shown it takes the speed of water anywhere below the point just ahead,
// so a switch at the water's edge swims at once (ordinary models never take water that way).
#pragma once
#include "racer/ModelBase.h"

class ModelFish : public ModelBase {
public:
    void ScanEnviroment() override;
};
