// The racer's view of a rival's driver on the same object: it is given the stats of the racer's
// animals at each set-up and told to forget its plans when the racer stops.
#pragma once
#include <vector>

class ModelDataSO;

class IBotDriver {
public:
    virtual ~IBotDriver() = default;
    // Stats of the racer's models, index = animal slot.
    virtual void InitBehavior(const std::vector<const ModelDataSO*>& stats) = 0;
    virtual void ResetBehavior() = 0;
};
