// The rating prompt: five stars; any rating sets "IsRated" so it never returns, five stars open
// the store page; closing without rating remembers the level for the next prompt.
#pragma once
#include <array>

#include "ui/Popup.h"

namespace engine {
class GameObject;
}

class RateView : public Popup {
public:
    void OnClickStars(int star);   // star 0..4
    void OnClickClose();
    void UpdateStars(int curStarIndex);
    void DirectStore();

    // What the popup's template builds for it, handed over once (Configure).
    struct Settings {
        std::array<engine::Ref<engine::GameObject>, 5> _stars;   // the filled stars, index 0 = first
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

private:
    Settings _settings;
};
