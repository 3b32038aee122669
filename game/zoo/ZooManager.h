// The zoo scene's controller: opens the info panel of the enclosure the walker stands in, feeds
// it (100 coins a banana), shows the level-up, the close-up camera, the first-visit movement hint,
// the gift box two seconds in, and leads back to the race (with an interstitial request).
#pragma once
#include <functional>
#include <memory>

#include "core/Singleton.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class GameObject;
class Material;
class ParticleSystem;
class RectTransform;
class Transform;
}  // namespace engine
class Banana;
class ZooInfoPanel;
class ZooItemInfo;
class ZooPlayer;

class ZooManager : public Singleton<ZooManager> {
public:
    static constexpr int COST = 100;   // coins per feed, and what one feed invests

    // Templates: build a fresh object under `parent` (nullptr: the scene root).
    using Template = std::function<engine::GameObject*(engine::Transform* parent)>;

    // What the scene builds for the zoo's controller, handed over once (Configure) while the
    // scene is built, before it wakes. An absent entry leaves its part out.
    struct Settings {
        engine::Ref<ZooInfoPanel> _infoPanel;
        engine::Ref<engine::GameObject> _btnFeed;
        engine::Ref<engine::GameObject> _btnDetail;
        Template _banana;                                 // builds an object with a Banana
        engine::Ref<ZooPlayer> _player;
        std::shared_ptr<engine::Material> _btnMaterial;   // the feed button's; int "_IsEnable" 1 = greyed
        Template _effectUpgrade;                          // one-shot level-up burst (may be empty)
        engine::Ref<engine::ParticleSystem> _spark;       // played at the animal on level-up (optional)
        std::shared_ptr<engine::AudioClip> _bgMusic;
        engine::Ref<engine::RectTransform> _btnBack;      // slides to anchored x 0
        engine::Ref<engine::GameObject> _tutorial;        // first-visit movement hint
        engine::Ref<engine::GameObject> _giftBox;
        engine::Ref<engine::GameObject> _joyStick;
        engine::Ref<engine::GameObject> _btnBackDetail;
        Template _toast;                                  // builds the "+100" label (a ToastBanana)
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

    // Tap handlers.
    void OnClickFeed();
    void OnClickBack();
    void OnClickSetting();
    void OnClickDetail();
    void OnClickBackDetail();

    // From the enclosures.
    void OnOpenItemInfo(ZooItemInfo* item);
    void OnHideItemInfo(ZooItemInfo* item);
    void ShowEffectUpgrade();

    ZooItemInfo* CurrentItem() const { return _currentItem.Get(); }

    void Awake() override;       // hides the panel, the feed/detail/back-detail buttons and the gift box
    void Start() override;       // uncovers, music, back button slide, first-visit hint, gift box routine
    void OnDisable() override;   // stops the back button's slide
    bool WantsUpdate() const override { return false; }

private:
    void FeedAnimal();
    void CheckButton();
    void ShowBanana();
    void ShowBananaToast();
    engine::Routine ShowGiftBox();

    Settings _settings;
    engine::Ref<ZooItemInfo> _currentItem;   // the enclosure the walker stands in; null when none
};
