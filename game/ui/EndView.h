// The end-of-race screen: coins by finishing place, the podium, the progress toward the next
// animal, then a bonus offer (a needle over multiplier zones; a rewarded ad multiplies the coins)
// or the plain reward through a no-thanks control shown after a delay. Either way it closes and
// the next level starts, unless a new spirit animal is due and its popup takes over.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "ui/Popup.h"
#include "ui/UnlockInfo.h"

namespace engine {
class Image;
class Text;
class Material;
class CanvasGroup;
class ParticleSystem;
class GameObject;
}  // namespace engine
class BonusRotator;
class PlayerRankInfo;

class EndView : public Popup {
public:
    // What the screen's template builds for it, handed over once (Configure) while the template
    // is built, before the screen first opens.
    struct Settings {
        std::array<engine::Ref<engine::Image>, 2> _unlockImg;   // [0] outline, [1] picture (drawn with _fillMaterial)
        std::vector<UnlockInfo> _unlockInfo;                    // ascending EndLevel
        std::shared_ptr<engine::Material> _fillMaterial;        // "_FillAmount" 0 (hidden) .. 1 (revealed)
        engine::Ref<BonusRotator> _bonusRotator;
        engine::Ref<engine::CanvasGroup> _btnNoThanks;
        engine::Ref<engine::Text> _unlockText;
        engine::Ref<engine::Text> _percentText;
        engine::Ref<engine::CanvasGroup> _bonusGroup;
        engine::Ref<engine::CanvasGroup> _unlockGroup;
        engine::Ref<engine::CanvasGroup> _contentMask;
        engine::Ref<engine::Text> _textReward;
        engine::Ref<engine::ParticleSystem> _effect;            // first place only
        engine::Ref<engine::GameObject> _rankGroup;
        std::array<engine::Ref<PlayerRankInfo>, 3> _playerRankInfo;   // by place, 0 = first
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

    void SetupEndview(int rank);   // rank: 1-based finishing place of the human racer
    void SetupPlayerMedal(int index, const std::string& name, std::shared_ptr<engine::Sprite> flag);
    void OnClickBonus();
    void OnClickContinue();
    int Reward() const { return _reward; }
    bool IsEnableClick() const { return _isEnableClick; }

private:
    std::optional<UnlockInfo> GetUnlockInfo() const;
    void ShowBonus();
    void SetPercent(float value);
    engine::Routine SetupUnlock(UnlockInfo info);
    engine::Routine ShowProgression(float start, float end);
    engine::Routine ShowBtnNothanks();
    engine::Routine DelayNextLevel();

    Settings _settings;
    int _reward = 200;
    bool _isEnableClick = false;
    bool _isPaid = false;   // this opening's coins were awarded (plain or multiplied)
    int _opening = 0;       // counts openings, so a late ad answer finds the one it was asked for
};
