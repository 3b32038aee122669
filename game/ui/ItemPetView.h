// One row of the spirit-animal list: picture, name, and one of four looks that follow from the
// race level, "PetUsed_{k}" and "CurrentPet" whenever CheckState runs: Locked (lock badge and
// "通过关卡 {0} 解锁"), Free (first use), Ad (later uses cost a rewarded video) and In use (badge
// and the remaining time "mm:ss", refreshed on every tick of the spirit timer). Only the row in
// use listens to the timer, and a hidden row never does. Every look also says what a use gives:
// the race's speed gain and a grant's length (PetGain), read afresh each time the look is set.
#pragma once
#include <string>

#include "core/TextKeys.h"
#include "engine/core/Component.h"
#include "pets/PetData.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class PetTimeController;

class ItemPetView : public engine::Component {
public:
    static constexpr TextKey UNLOCK_TEXT = TextKeys::PETS_UNLOCK;   // "通过关卡 {0} 解锁"
    static constexpr TextKey GAIN_TEXT = TextKeys::PETS_GAIN;       // "+5% 速度 · 5:00"

    // The row of the spirit animal in use as the list last saw it, or null.
    static ItemPetView* CurrentItem() { return _currentItem.Get(); }

    void SetData(const PetData& data);
    void CheckState();
    void OnClickItem();

    const PetData& Data() const { return _data; }
    bool IsLock() const { return _isLock; }
    bool IsListening() const { return _isListening; }

    // What the row's template builds for it, handed over once (Configure) while the row is built.
    struct Settings {
        engine::Ref<engine::Image> _imgPreview;
        engine::Ref<engine::Text> _txtName;
        engine::Ref<engine::GameObject> _icLock;
        engine::Ref<engine::GameObject> _icSelected;
        engine::Ref<engine::GameObject> _btnUseFree;
        engine::Ref<engine::GameObject> _btnUseAd;
        engine::Ref<engine::Text> _textTime;
        engine::Ref<engine::Text> _textUnlock;
        engine::Ref<engine::Text> _textGain;   // what a use gives, in every look
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

protected:
    void Awake() override;       // finds the timer
    void OnEnable() override;    // shown again after its set-up: refresh the look
    void OnDisable() override;   // hidden: stop listening
    void OnDestroy() override;

private:
    void SelectItem();
    void DisplayTime();
    void SubcribeEvent();
    void UnsubcribeEvent();

    Settings _settings;
    engine::Ref<PetTimeController> _petTimeController;
    PetData _data;
    bool _isLock = false;
    bool _isInit = false;
    bool _isListening = false;

    static inline engine::Ref<ItemPetView> _currentItem;
};
