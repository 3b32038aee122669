/*
 * Runs the end screen as a chain of routines and tweens. SetupEndview resets the controls, then
 * either SetupUnlock and ShowProgression animate the progress toward the next unlock and lead to
 * ShowBonus, or ShowBonus runs directly. From there the player takes the multiplied reward through
 * OnClickBonus or the plain one through OnClickContinue. Both share _isEnableClick as the input
 * lock and _isPaid as the mark that this opening has paid, and both clear the pending reward after
 * adding the coins.
 */
#include "ui/EndView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/RaceManager.h"
#include "ui/PlayerRankInfo.h"
#include "services/MediationManager.h"
#include "services/SDKManager.h"
#include "ui/BonusRotator.h"

namespace {
// Tweens the alpha through a weak reference, so a group destroyed midway is skipped. The group is
// also the tween's target, which is what lets Tweens::Kill on the group stop the fade.
engine::Tween Fade(engine::CanvasGroup* group, float to, float duration) {
    engine::Ref<engine::CanvasGroup> ref(group);
    return engine::Tweens::To<float>([ref] { return ref ? ref->alpha : 0.0f; }, [ref](float a) { if (ref) ref->alpha = a; }, to, duration)
        .SetTarget(group);
}
// value x 100 rounded to the nearest integer, halves to even.
long Percent(float value) { return std::lrint(static_cast<double>(value) * 100.0); }
// The race's spirit-animal check after a race; true = its popup opened (none without a race).
bool NewPetAfterRace() {
    RaceManager* race = RaceManager::Instance();
    return race && race->CheckNewPet(2);
}
}  // namespace

void EndView::Configure(const Settings& settings) { _settings = settings; }

void EndView::SetupEndview(int rank) {
    _isEnableClick = true;
    _isPaid = false;
    // A new number makes any ad answer still due for an earlier opening fail the check in
    // OnClickBonus.
    ++_opening;
    _reward = Configs::RewardForPlace(rank);
    // The finish saved this reward as pending with the level; an end screen opened otherwise
    // (a test, a tool) saves it here.
    if (!UserData::HasPendingReward(_reward)) UserData::SetPendingReward(_reward);
    if (_settings._effect) _settings._effect->gameObject()->SetActive(rank == 1);
    if (_settings._textReward) _settings._textReward->text = fmt::format("+{}", _reward);

    if (_settings._rankGroup) _settings._rankGroup->SetActive(false);
    if (_settings._contentMask) {
        // A fade left from an earlier opening would go on writing alpha over the reset, so it is
        // killed first.
        engine::Tweens::Kill(_settings._contentMask.Get());
        _settings._contentMask->alpha = 0;
        Fade(_settings._contentMask.Get(), 0.75f, 0.5f).SetDelay(1.5f);
    }
    if (_settings._btnNoThanks) {
        engine::Tweens::Kill(_settings._btnNoThanks.Get());
        _settings._btnNoThanks->interactable = false;
        _settings._btnNoThanks->alpha = 0;
    }
    if (_settings._bonusGroup) _settings._bonusGroup->gameObject()->SetActive(false);
    if (_settings._unlockGroup) _settings._unlockGroup->alpha = 0;
    if (_settings._bonusRotator) _settings._bonusRotator->EnableAnimation(true);

    // Routines of an earlier opening must end before the new chain starts, or an old one could
    // still reach ShowBonus.
    StopAllRoutines();
    if (auto info = GetUnlockInfo()) StartRoutine(SetupUnlock(*info));
    else ShowBonus();
}

// An index outside the three podium rows is ignored, and so is an empty row.
void EndView::SetupPlayerMedal(int index, const std::string& name, std::shared_ptr<engine::Sprite> flag) {
    if (index < 0 || index >= static_cast<int>(_settings._playerRankInfo.size())) return;
    if (PlayerRankInfo* row = _settings._playerRankInfo[static_cast<size_t>(index)].Get()) row->SetPlayerInfo(name, std::move(flag));
}

// Takes the first entry that ends at or after the finished level, which relies on the ascending
// order. With EndLevels 3 and 7, finishing level 4 gives the second entry. Past the last EndLevel
// there is none, and the screen goes straight to the bonus.
std::optional<UnlockInfo> EndView::GetUnlockInfo() const {
    const int finished = UserData::CurrentLevel() - 1;   // the level was advanced at the finish
    for (const UnlockInfo& info : _settings._unlockInfo)
        if (info.EndLevel >= finished) return info;
    return std::nullopt;
}

void EndView::SetPercent(float value) {
    if (_settings._percentText) _settings._percentText->text = fmt::format("{}%", Percent(value));
    if (_settings._fillMaterial) _settings._fillMaterial->SetFloat("_FillAmount", value);
}

engine::Routine EndView::SetupUnlock(UnlockInfo info) {
    const int finished = UserData::CurrentLevel() - 1;
    // Both ends of the range count. For levels 4 to 7 the span is 4, so finishing level 5 moves
    // the bar from 1/4 to 2/4, shown as 25% to 50%. The ranges should adjoin: a finished level
    // below StartLevel would make the starting value negative.
    const float span = static_cast<float>(info.EndLevel - info.StartLevel + 1);
    const float before = static_cast<float>(finished - info.StartLevel) / span;
    const float after = static_cast<float>(finished - info.StartLevel + 1) / span;

    if (_settings._unlockGroup) {
        _settings._unlockGroup->gameObject()->SetActive(true);
        _settings._unlockGroup->transform()->SetLocalScale(glm::vec3(2));
    }
    if (_settings._unlockImg[0]) {
        _settings._unlockImg[0]->sprite = info.Outline;
        _settings._unlockImg[0]->SetNativeSize();
    }
    if (_settings._unlockImg[1]) {
        _settings._unlockImg[1]->sprite = info.Image;
        _settings._unlockImg[1]->SetNativeSize();
    }
    SetPercent(before);
    if (_settings._unlockText) {
        LocalizedText::Set(_settings._unlockText.Get(), TextKeys::END_UNLOCKED, TextArg::Key(info.Name));
        _settings._unlockText->gameObject()->SetActive(false);
    }

    co_await engine::WaitForSeconds(2);
    // Without the group there is no fade whose completion could start the progress, so it starts
    // here.
    if (!_settings._unlockGroup) {
        StartRoutine(ShowProgression(before, after));
        co_return;
    }
    engine::Tweens::Scale(_settings._unlockGroup->transform(), 1.0f, 0.5f);
    engine::Ref<EndView> self(this);
    // The fade's completion carries the chain on. It runs outside this routine, so it checks that
    // the screen still exists and is active before starting another.
    Fade(_settings._unlockGroup.Get(), 1, 0.5f).OnComplete([self, before, after] {
        if (self && self->gameObject()->activeInHierarchy()) self->StartRoutine(self->ShowProgression(before, after));
    });
}

engine::Routine EndView::ShowProgression(float start, float end) {
    co_await engine::WaitForSeconds(1);
    float elapsed = 0;
    for (;;) {
        // The first pass shows the start value before any frame passes. The clamp turns an
        // overshoot such as 0.52 s into exactly 1, so the last value written is the end value and
        // the loop stops.
        const float t = std::clamp(elapsed / 0.5f, 0.0f, 1.0f);
        SetPercent(start + (end - start) * t);
        if (t >= 1) break;
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    // The exact comparison holds because on the range's last level the numerator equals the span,
    // and a number divided by itself is exactly 1. Only then does the unlocked text appear, with a
    // longer pause to read it.
    if (end == 1.0f) {
        if (_settings._unlockText) {
            _settings._unlockText->gameObject()->SetActive(true);
            engine::Transform* t = _settings._unlockText->transform();
            t->SetLocalScale(glm::vec3(1));
            auto seq = engine::Tweens::Sequence();
            seq.Append(engine::Tweens::Scale(t, 1.2f, 0.2f)).Append(engine::Tweens::Scale(t, 1.0f, 0.3f)).SetTarget(t);
        }
        co_await engine::WaitForSeconds(2);
    } else {
        co_await engine::WaitForSeconds(1);
    }
    ShowBonus();
}

void EndView::ShowBonus() {
    if (_settings._rankGroup) _settings._rankGroup->SetActive(true);
    if (_settings._unlockGroup && _settings._unlockGroup->gameObject()->activeSelf()) {
        engine::Ref<engine::CanvasGroup> group(_settings._unlockGroup);
        Fade(_settings._unlockGroup.Get(), 0, 0.45f);
        engine::Tweens::Scale(_settings._unlockGroup->transform(), 2.0f, 0.5f).OnComplete([group] {
            if (group) group->gameObject()->SetActive(false);
        });
    }
    if (_settings._bonusGroup) {
        engine::Ref<engine::CanvasGroup> bonus(_settings._bonusGroup);
        _settings._bonusGroup->gameObject()->SetActive(true);
        // Input on the group waits until it has grown to full size, when the completion below
        // turns it on.
        _settings._bonusGroup->interactable = false;
        _settings._bonusGroup->transform()->SetLocalScale(glm::vec3(0));
        engine::Tweens::Scale(_settings._bonusGroup->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([bonus] {
            if (bonus) bonus->interactable = true;
        });
    }
    StartRoutine(ShowBtnNothanks());
}

engine::Routine EndView::ShowBtnNothanks() {
    co_await engine::WaitForSeconds(3);
    if (!_settings._btnNoThanks) co_return;
    // The control takes clicks from the start of its 1 s fade, not from the end.
    _settings._btnNoThanks->interactable = true;
    Fade(_settings._btnNoThanks.Get(), 0.9f, 1);
}

void EndView::OnClickBonus() {
    if (!_isEnableClick) return;
    SFXManager::Play(Configs::SOUND_INDEX::BUTTON);
    Utils::Vibrate();
    // Locks both this button and OnClickContinue while the ad is out, so the plain reward cannot
    // be taken in the meantime.
    _isEnableClick = false;
    if (_settings._bonusRotator) _settings._bonusRotator->EnableAnimation(false);
    // The multiplier is read at the click and captured by the callback, so the needle's later
    // movement cannot change it. Without a needle the reward stays as it is.
    const int multiplier = _settings._bonusRotator ? _settings._bonusRotator->Bonus() : 1;
    auto* mediation = QuillmoorSDK::MediationManager::Instance();
    engine::Ref<EndView> self(this);
    const int opening = _opening;
    // The ad service may answer false (closed) and then true (the reward came late) for one
    // request. By then the player may have taken the plain reward, or this screen may be showing
    // a later race: only an answer for the opening that is still unpaid counts.
    auto done = [self, multiplier, opening](bool success) {
        if (!self || self->_opening != opening || self->_isPaid) return;
        if (!success) {   // the player may retry, or wait for the no-thanks control
            self->_isEnableClick = true;
            if (self->_settings._bonusRotator) self->_settings._bonusRotator->EnableAnimation(true);
            return;
        }
        QuillmoorSDK::SDKManager::AddTrackingEvent("Reward_endgame");
        self->_isPaid = true;
        self->_isEnableClick = false;   // a late reward may come while the controls were live again
        if (self->_settings._bonusRotator) self->_settings._bonusRotator->EnableAnimation(false);
        // The field itself is multiplied so that DelayNextLevel shows the amount paid: 200 at x3
        // becomes 600, and 600 coins are added.
        self->_reward *= multiplier;
        UserData::SetCoin(UserData::Coin() + self->_reward);
        UserData::ClearPendingReward();
        // This has to come before DelayNextLevel is started below, since it would stop that
        // routine too.
        self->StopAllRoutines();   // the pending no-thanks reveal
        if (self->_settings._btnNoThanks) {
            // The fade may already be running, and unless killed it would raise the alpha again
            // after the reset.
            engine::Tweens::Kill(self->_settings._btnNoThanks.Get());
            self->_settings._btnNoThanks->alpha = 0;
            self->_settings._btnNoThanks->interactable = false;
        }
        self->StartRoutine(self->DelayNextLevel());
    };
    if (mediation) mediation->ShowRewarded(done);
    else done(false);
}

engine::Routine EndView::DelayNextLevel() {
    if (_settings._textReward) {
        _settings._textReward->text = fmt::format("+{}", _reward);
        engine::Transform* t = _settings._textReward->transform();
        auto seq = engine::Tweens::Sequence();
        seq.Append(engine::Tweens::Scale(t, 1.5f, 0.2f)).Append(engine::Tweens::Scale(t, 1.0f, 0.3f)).SetTarget(t);
    }
    co_await engine::WaitForSeconds(2);
    OnClickHide(true);   // the fade-out deactivates the popup 0.3 s later
    // If the check opened its popup, no reset is sent from here, so the next level does not start
    // underneath it.
    if (!NewPetAfterRace())
        if (GameManager* gm = GameManager::Instance()) gm->EmitEvent(Configs::EVEN_TYPE::RESET);
}

void EndView::OnClickContinue() {
    if (!_isEnableClick) return;
    if (_settings._btnNoThanks) engine::Tweens::Kill(_settings._btnNoThanks.Get());
    if (_settings._textReward) engine::Tweens::Kill(_settings._textReward->transform());
    if (_settings._bonusGroup) engine::Tweens::Kill(_settings._bonusGroup->transform());
    SFXManager::Play(Configs::SOUND_INDEX::BUTTON);
    Utils::Vibrate();
    _isEnableClick = false;
    // Marks the opening as paid, so an ad reward arriving late is dropped instead of paying a
    // second time.
    _isPaid = true;
    UserData::SetCoin(UserData::Coin() + _reward);
    UserData::ClearPendingReward();
    OnClickHide(true);
    if (NewPetAfterRace()) return;   // that popup shows the interstitial and resets
    if (auto* mediation = QuillmoorSDK::MediationManager::Instance()) mediation->ShowInterstitials(false, {});
    if (GameManager* gm = GameManager::Instance()) gm->OnReset.Invoke();
}
