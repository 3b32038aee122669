// The enclosure's info panel: the animal's picture for its level, its name, the level caption,
// the progress toward the next level and the speed bonus lines. It scales in (out-back, 0.2 s)
// each time an enclosure opens and scales out (0.1 s) before it hides.
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ZooItemInfo;

class ZooInfoPanel : public engine::Component {
public:
    static constexpr float OPEN_TIME = 0.2f;    // s
    static constexpr float CLOSE_TIME = 0.1f;   // s

    void ShowItemInfo(ZooItemInfo* item);
    void HideItemInfo();
    void UpdateProgress(ZooItemInfo* item);
    void UpdateAnimalPreview();
    ZooItemInfo* CurrentItem() const { return _currentItem.Get(); }

    bool WantsUpdate() const override { return false; }

    // What the zoo's screen builds for the panel, handed over once (Configure) before it wakes.
    struct Settings {
        engine::Ref<engine::Image> _imgPreview;
        engine::Ref<engine::Text> _txtName;
        engine::Ref<engine::Text> _txtStats;      // "+{0}% 速度"
        engine::Ref<engine::Text> _txtInfoNext;   // "下一级: + {0}% 速度"; hidden at the top level
        engine::Ref<engine::Text> _txtLevel;      // "等级 {0}" / "最高等级"
        engine::Ref<engine::Image> _progress;     // filled image, 0..1
        float _targetScale = 0.85f;               // open scale
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

private:
    Settings _settings;
    engine::Ref<ZooItemInfo> _currentItem;
};
