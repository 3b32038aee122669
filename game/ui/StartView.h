// The start screen: the level's animals shown as slot-machine reels that land left to right.
// When the reels have had their time (or a tap skips them) it tells that the race can be started
// (UIManager::OnStartViewFinished, to which the scene wires the race controls) and fades out.
#pragma once
#include <memory>
#include <vector>

#include "core/Configs.h"
#include "engine/render/Sprite.h"
#include "ui/Popup.h"

class RandomRoller;

class StartView : public Popup {
public:
    void StartRolling(const std::vector<Configs::ANIMAL_TYPE>& listAnimal);
    void ForceFinish();
    void OnClickHide(bool isFade) override;   // no sound, no vibration, no time-scale change
    bool IsFinish() const { return _isFinish; }

    // An animal other than `exeption`: [0, t) when t >= 5, else [t + 1, 10), uniform.
    static Configs::ANIMAL_TYPE RandomAnimal(Configs::ANIMAL_TYPE exeption);
    static std::shared_ptr<engine::Sprite> GetPreviewImg(Configs::ANIMAL_TYPE animal);

    // What the screen's template builds for it, handed over once (Configure).
    struct Settings {
        std::vector<engine::Ref<RandomRoller>> _randomRoller;   // one reel per column, left to right
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

protected:
    void Update() override;   // a press of the primary pointer skips

private:
    engine::Routine DelayEnd(float delay);
    Settings _settings;
    bool _isFinish = false;   // the intro has ended or is ending
};
