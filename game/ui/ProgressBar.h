// The in-race progress bar: the level and the next level at its ends, and one marker per racer
// (index = racer index, 0 the human) placed between the bar's start and finish by progress.
#pragma once
#include <array>

#include "engine/core/Component.h"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

class ProgressBar : public engine::Component {
public:
    // Horizontal anchored x of the bar's start and finish ends, UI units.
    static constexpr std::array<float, 2> SLIDER_RANGE{-160.0f, 160.0f};

    // The first end shows `level`, the second `level` + 1.
    void SetLevelData(int level);
    // Marker `player` (0..2) to x = start + (finish - start) * clamp(progress, 0, 1), y = 0.
    // A racer behind the start or past the finish stays at the end; NaN (no map length) counts
    // as the start. An index outside the markers is ignored.
    void UpdatePlayerProgress(int player, float progress);

    bool WantsUpdate() const override { return false; }

    // What the bar's builder makes for it, handed over once (Configure).
    struct Settings {
        std::array<engine::Ref<engine::Text>, 2> _textLevel;             // the level numbers at the two ends
        std::array<engine::Ref<engine::RectTransform>, 3> _players;      // the racers' markers, [0] the human's
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

private:
    Settings _settings;
};
