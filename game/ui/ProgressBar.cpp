// Progress markers and the level numbers of the race's progress bar.
#include "ui/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void ProgressBar::Configure(const Settings& settings) { _settings = settings; }

void ProgressBar::SetLevelData(int level) {
    if (engine::Text* first = _settings._textLevel[0].Get()) first->text = std::to_string(level);
    if (engine::Text* second = _settings._textLevel[1].Get()) second->text = std::to_string(level + 1);
}

// Sets an absolute position on each call, so calls may come in any order or repeat. A progress of
// 0.25 puts the marker at -160 + 320 * 0.25 = -80.
void ProgressBar::UpdatePlayerProgress(int player, float progress) {
    if (player < 0 || player >= static_cast<int>(_settings._players.size())) return;
    engine::RectTransform* marker = _settings._players[static_cast<size_t>(player)].Get();
    if (!marker) return;
    // NaN is tested first because std::clamp would pass it through and the marker would get a NaN
    // position.
    const float t = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    marker->anchoredPosition = {SLIDER_RANGE[0] + (SLIDER_RANGE[1] - SLIDER_RANGE[0]) * t, 0.0f};
}
