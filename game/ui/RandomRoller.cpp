/*
 * Runs one reel as a chain of tweens: a slot moves down to the exit, and its completion callback
 * lifts it to the entry and starts the next move. Every slot counts down the same `_numbOfRoll`,
 * and the arrival that brings it to 0 goes to FinishRoll with the target picture. InitRoller
 * stores both pictures before it starts the slots, since RollItem and FinishRoll read them from
 * the fields.
 */
#include "ui/RandomRoller.h"

#include "core/SFXManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void RandomRoller::Configure(const Settings& settings) { _settings = settings; }

void RandomRoller::InitRoller(std::shared_ptr<engine::Sprite> targetImg, std::shared_ptr<engine::Sprite> randomImg) {
    _targetSprite = std::move(targetImg);
    _randomSprite = std::move(randomImg);
    // Later columns start later and run longer, so they land later: column 0 gets 8 passes and no
    // delay, column 2 gets 12 passes and 0.2 s.
    StartRoller(8 + 2 * _settings._index, 0.1f * static_cast<float>(_settings._index));
}

void RandomRoller::SetY(engine::RectTransform* item, float y) { item->anchoredPosition = {0, y}; }

void RandomRoller::ResetRoller() {
    for (size_t k = 0; k < _settings._listDefaultItem.size(); ++k) {
        engine::RectTransform* item = _settings._listDefaultItem[k].Get();
        if (!item) continue;
        // The old move must stop before the slot is placed, or it would keep overwriting the
        // position.
        engine::Tweens::Kill(item);
        SetY(item, k < _settings._listDefaultPos.size() ? _settings._listDefaultPos[k] : 0.0f);
    }
    _numbOfRoll = 0;
}

void RandomRoller::StartRoller(int numbOfRoll, float delay) {
    ResetRoller();
    // Set after ResetRoller, which zeroes the counter.
    _numbOfRoll = numbOfRoll;
    for (auto& item : _settings._listDefaultItem)
        if (item) RollItem(item.Get(), true, delay);
}

void RandomRoller::SetImage(engine::RectTransform* item, const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* image = item->gameObject()->GetComponent<engine::Image>()) {
        image->sprite = sprite;
        image->SetNativeSize();
    }
}

void RandomRoller::RollItem(engine::RectTransform* item, bool isFirst, float delay) {
    if (_settings._listDefaultPos.size() < 3) return;   // a reel needs its window, entry and exit positions
    SetImage(item, _randomSprite);
    if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::SOUND_INDEX::SPIN, 1);
    engine::Ref<RandomRoller> self(this);
    engine::Ref<engine::RectTransform> ref(item);
    // Speed-based, so the third argument is units per second and a slot with further to go takes
    // longer. Slots that start at different heights therefore reach the exit one after another.
    engine::Tweens::AnchorPosY(item, _settings._listDefaultPos[2], _settings._speed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .OnComplete([self, ref, isFirst] {
            // The reel or the slot may be destroyed while the move is still running.
            if (!self || !ref) return;
            --self->_numbOfRoll;
            // The count falls once per slot arrival, not once per turn of the reel. With three
            // slots and a count of 8, the seventh arrival leaves 1 and rolls on, and the eighth
            // leaves 0 and lands.
            if (isFirst || self->_numbOfRoll > 0) {
                self->SetY(ref.Get(), self->_settings._listDefaultPos[1]);
                self->RollItem(ref.Get(), false, 0);
            } else if (self->_numbOfRoll == 0) {
                self->FinishRoll(ref.Get());
            }   // below 0: another slot has landed; this one stays at the exit
        });
}

void RandomRoller::FinishRoll(engine::RectTransform* item) {
    SetY(item, _settings._listDefaultPos[1]);
    SetImage(item, _targetSprite);
    // Half the rolling speed, with an ease that runs slightly past the window and settles back.
    engine::Tweens::AnchorPosY(item, _settings._listDefaultPos[0], _settings._speed / 2).SetSpeedBased().SetEase(engine::Ease::OutBack);
}

void RandomRoller::ForceFinishRoll() {
    ResetRoller();
    // ResetRoller has just put slot 0 at the window position, so it is the one that needs the
    // target picture.
    if (!_settings._listDefaultItem.empty() && _settings._listDefaultItem[0]) SetImage(_settings._listDefaultItem[0].Get(), _targetSprite);
}
