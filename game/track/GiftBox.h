// The zoo's gift box: the first thing to touch it opens the reward popup, and the box hides.
#pragma once
#include <functional>

#include "engine/core/Component.h"

class GiftBox : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }
    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Opens the reward popup; the zoo scene sets it to the UI manager's ShowRewardView.
    static inline std::function<void()> ShowRewardView;

private:
    void OnPlayerContact();
};
