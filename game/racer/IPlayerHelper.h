// The racer's view of the player's assist on the same object: it is given the stats of the
// racer's animals at each set-up and told when the racer is teleported onto a wall's top.
#pragma once
#include <vector>

class ModelDataSO;

class IPlayerHelper {
public:
    virtual ~IPlayerHelper() = default;
    // Stats of the racer's models, index = animal slot.
    virtual void InitBehavior(const std::vector<const ModelDataSO*>& stats) = 0;
    virtual void OnTeleport() = 0;
};
