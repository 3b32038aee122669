// One reel of the start screen: its picture slots scroll down through a random animal for a
// number of passes and the slot that completes the last pass lands on the reel's animal.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class RectTransform;
}

class RandomRoller : public engine::Component {
public:
    void InitRoller(std::shared_ptr<engine::Sprite> targetImg, std::shared_ptr<engine::Sprite> randomImg);
    void StartRoller(int numbOfRoll, float delay);
    void ResetRoller();
    void ForceFinishRoll();
    int NumbOfRoll() const { return _numbOfRoll; }
    const std::shared_ptr<engine::Sprite>& TargetSprite() const { return _targetSprite; }
    bool WantsUpdate() const override { return false; }

    // What the reel's template gives it, handed over once (Configure).
    struct Settings {
        std::vector<engine::Ref<engine::RectTransform>> _listDefaultItem;   // the picture slots (>= 3)
        std::vector<float> _listDefaultPos;   // canvas units: [0] window, [1] entry above, [2] exit below
        int _index = 0;                       // the reel's column 0..2
        float _speed = 2000;                  // canvas units per second
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

private:
    void RollItem(engine::RectTransform* item, bool isFirst, float delay);
    void FinishRoll(engine::RectTransform* item);
    void SetImage(engine::RectTransform* item, const std::shared_ptr<engine::Sprite>& sprite);
    void SetY(engine::RectTransform* item, float y);

    Settings _settings;
    int _numbOfRoll = 0;   // passes still to run, shared by every slot
    std::shared_ptr<engine::Sprite> _targetSprite;
    std::shared_ptr<engine::Sprite> _randomSprite;
};
