// The zoo's gift box: one touch opens the reward popup and hides the box.
#include "track/GiftBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void GiftBox::OnTriggerEnter(engine::Collider*) { OnPlayerContact(); }
void GiftBox::OnCollisionEnter(const engine::Collision&) { OnPlayerContact(); }

void GiftBox::OnPlayerContact() {
    if (!gameObject()->activeInHierarchy()) return;   // a second touch in the same step
    engine::Log::Info("OnPlayerContact");
    if (ShowRewardView) ShowRewardView();
    gameObject()->SetActive(false);
}
