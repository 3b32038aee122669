// One of the three pre-race boost offers, one per animal slot of the level: 200 coins, or a
// rewarded ad when the balance is short, make that animal faster for the coming race. The
// offers slide and fade in one after another when the row appears.
#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class GameObject;
class ParticleSystem;
class CanvasGroup;
class RectTransform;
}  // namespace engine

class BtnBoost : public engine::Component {
public:
    static constexpr int COST = 200;   // coins

    void SetInfo(std::shared_ptr<engine::Sprite> preview);
    void OnClickBoost();
    void UpdateBoost();
    void CheckState();
    bool IsPurchased() const { return _isPurchased; }
    int Index() const { return _settings._index; }

    // What the HUD builds for this offer, handed over once (Configure) while the HUD is built.
    struct Settings {
        engine::Ref<engine::Image> _previewImg;
        engine::Ref<engine::GameObject> _aquiredGroup;
        engine::Ref<engine::GameObject> _btnCoin;
        engine::Ref<engine::GameObject> _btnAds;
        engine::Ref<engine::ParticleSystem> _effect;
        int _index = 0;   // slot 0..2 in the level's animal list
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Settings _settings;
    engine::Ref<engine::CanvasGroup> _cv;      // own fader
    engine::Ref<engine::RectTransform> _rect;  // own rectangle
    bool _isInit = false;                      // SetInfo ran since the last deactivation
    bool _isPurchased = false;                 // bought for this level
    glm::vec3 _pos{0};                         // anchored position at creation (x, y, 0), canvas units
};
