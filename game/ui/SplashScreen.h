// The full-screen cover that hides every scene change and level load: a picture wiped in and out
// by the "SplashWipe" shader (_Percent 1 = covered, _IsInverse 1 while uncovering), with an
// animal picture, a background and a logo whose look changes from one covering to the next.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {
class RawImage;
class Image;
class GameObject;
}  // namespace engine

struct SplashInfo {
    std::shared_ptr<engine::Sprite> Bg, Animal, Logo;
};

class SplashScreen : public engine::Component {
public:
    static constexpr float WIPE_DURATION = 1.0f;   // s of game time per wipe

    void ShowSplashScreen(bool isEnable, std::function<void()> callBack);
    bool IsShowing() const;
    float Percent() const;

    // What the cover's builder makes for it, handed over once (Configure) before it wakes.
    struct Settings {
        engine::Ref<engine::RawImage> _splashImage;
        std::shared_ptr<engine::Material> _splashMaterial;
        engine::Ref<engine::GameObject> _combineGroup;
        engine::Ref<engine::Image> _animalPreview;
        engine::Ref<engine::Image> _bgImage;
        engine::Ref<engine::Image> _logo;
        std::vector<SplashInfo> _splashInfo;   // at least one look
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }
    int CurrentSplashIndex() const { return _currentSplashIndex; }

protected:
    void Awake() override;

private:
    engine::Routine ShowSplashAsynch(float target, std::function<void()> callBack);
    void SetRandomSplash();

    Settings _settings;
    int _currentSplashIndex = 0;
    engine::RoutineHandle _wipe;
};
