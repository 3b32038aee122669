/*
 * Animates a popup in and out by scaling and fading a panel over a mask. OnShow and OnFadeIn open
 * it, OnClickHide closes it through OnFadeOut or OnHide, and IsAllowClick is the gate between
 * them: false while an animation runs, true again when it completes, so a tap in between is
 * ignored. The tweens run on real time, since a pausing popup sets the time scale to 0.
 */
#include "ui/Popup.h"

#include "core/SFXManager.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::Ease;
namespace Tweens = engine::Tweens;

namespace {
// Moves only the alpha, so the image keeps its colour.
engine::Tween FadeImage(engine::Image* image, float to, float duration) {
    return Tweens::To([image] { return image->color.a; }, [image](float a) { image->color.a = a; }, to, duration).SetTarget(image);
}
engine::Tween FadeGroup(engine::CanvasGroup* group, float to, float duration) {
    return Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, duration).SetTarget(group);
}
}  // namespace

void Popup::ConfigurePopup(const PopupSettings& settings) { _popupSettings = settings; }

void Popup::OnEnable() {
    if (_popupSettings._isPause) engine::Time::SetTimeScale(0);
}

// Undoes what the last closing left, for instance a panel at scale 1.5 after a fade-out, so either
// opening starts from the same pose.
void Popup::Reset() {
    if (_popupSettings._mask) _popupSettings._mask->color.a = 0;   // colour kept
    if (_popupSettings._panel) {
        _popupSettings._panel->alpha = 0;
        _popupSettings._panel->transform()->SetLocalScale(glm::vec3(0));
    }
    transform()->SetLocalScale(glm::vec3(1));
    transform()->SetLocalPosition(glm::vec3(0));
    if (_popupSettings._rectTransform) {
        // Zero offsets make the rect fill the area between its anchors.
        _popupSettings._rectTransform->SetOffsetMin({0, 0});
        _popupSettings._rectTransform->SetOffsetMax({0, 0});
    }
}

void Popup::OnShow() {
    if (!IsAllowClick) return;
    IsAllowClick = false;
    Reset();
    // Last sibling, so it draws over the others under the same parent.
    transform()->SetAsLastSibling();
    if (_popupSettings._panel) {
        _popupSettings._panel->alpha = 1;
        _popupSettings._panel->transform()->SetLocalScale(glm::vec3(0));
        engine::Ref<Popup> self(this);
        Tweens::Scale(_popupSettings._panel->transform(), _popupSettings._targetScale, 0.4f).SetEase(Ease::OutBack).SetUpdate(true).OnComplete([self] {
            if (self) self->IsAllowClick = true;
        });
    } else {
        IsAllowClick = true;
    }
    if (_popupSettings._mask) FadeImage(_popupSettings._mask.Get(), _popupSettings._targetAlpha, 0.4f).SetUpdate(true);
}

// Unlike in OnShow, the panel goes from scale 1.5 to its target while it fades in, and the popup
// keeps its place among its siblings.
void Popup::OnFadeIn() {
    if (!IsAllowClick) return;
    IsAllowClick = false;
    Reset();
    if (_popupSettings._panel) {
        _popupSettings._panel->transform()->SetLocalScale(glm::vec3(1.5f));
        engine::Ref<Popup> self(this);
        Tweens::Scale(_popupSettings._panel->transform(), _popupSettings._targetScale, 0.3f).SetEase(Ease::OutSine).SetUpdate(true).OnComplete([self] {
            if (self) self->IsAllowClick = true;
        });
        FadeGroup(_popupSettings._panel.Get(), 1, 0.3f).SetUpdate(true);
    } else {
        IsAllowClick = true;
    }
    if (_popupSettings._mask) FadeImage(_popupSettings._mask.Get(), _popupSettings._targetAlpha, 0.3f).SetUpdate(true);
}

void Popup::OnClickHide(bool isFade) {
    if (!IsAllowClick) return;
    // Time runs again as the closing starts, not when it ends; if FocusPause holds the game, its
    // Update stores this 1 for the resume.
    if (_popupSettings._isPause) engine::Time::SetTimeScale(1);
    SFXManager::Play(Configs::SOUND_INDEX::BUTTON);
    Utils::Vibrate();
    if (isFade) OnFadeOut({});
    else OnHide({});
}

void Popup::OnHide(std::function<void()> callBack) {
    IsAllowClick = false;
    engine::Ref<Popup> self(this);
    auto done = [self, callBack] {
        if (!self) return;
        // Without this the next OnShow or OnFadeIn would return at its first check.
        self->IsAllowClick = true;
        self->gameObject()->SetActive(false);
        // Covers a direct call to OnHide, which does not pass through OnClickHide.
        if (self->_popupSettings._isPause) engine::Time::SetTimeScale(1);
        // Runs last, with the popup already inactive and time given back.
        if (callBack) callBack();
    };
    auto seq = Tweens::Sequence();
    if (_popupSettings._panel) seq.Join(Tweens::Scale(_popupSettings._panel->transform(), 0.0f, 0.3f).SetEase(Ease::InBack));
    if (_popupSettings._mask) seq.Join(FadeImage(_popupSettings._mask.Get(), 0, 0.3f));
    if (_popupSettings._panel) seq.SetTarget(_popupSettings._panel.Get());
    seq.SetUpdate(true).OnComplete(done);
    // With nothing to animate the sequence is completed by hand, after OnComplete has registered
    // done, so the popup still closes.
    if (!_popupSettings._panel && !_popupSettings._mask) seq.Complete();
}

// The counterpart of OnFadeIn: the panel goes to scale 1.5 while it fades out. If the popup is
// destroyed first, done returns early and callBack does not run.
void Popup::OnFadeOut(std::function<void()> callBack) {
    IsAllowClick = false;
    engine::Ref<Popup> self(this);
    auto done = [self, callBack] {
        if (!self) return;
        self->IsAllowClick = true;
        self->gameObject()->SetActive(false);
        if (callBack) callBack();
    };
    auto seq = Tweens::Sequence();
    if (_popupSettings._panel) {
        seq.Join(Tweens::Scale(_popupSettings._panel->transform(), 1.5f, 0.3f).SetEase(Ease::OutSine));
        seq.Join(FadeGroup(_popupSettings._panel.Get(), 0, 0.3f));
    }
    if (_popupSettings._mask) seq.Join(FadeImage(_popupSettings._mask.Get(), 0, 0.3f));
    if (_popupSettings._panel) seq.SetTarget(_popupSettings._panel.Get());
    seq.SetUpdate(true).OnComplete(done);
    if (!_popupSettings._panel && !_popupSettings._mask) seq.Complete();
}
