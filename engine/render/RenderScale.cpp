// Render-scale governor: medians over windows of frames, one step at a time, backing off raises
// that do not hold.
#include "engine/render/RenderScale.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

namespace {

// Picks a render scale from measured frame times. Record counts each frame in the statistics and,
// in adaptive mode, collects its time until the window is full; Judge then takes the median and
// moves the scale through Change. SetAdaptive passes its settings through Checked before touching
// any state, so a refused set throws and leaves the old behaviour in place. The conditions are
// written as negated comparisons, so NaN scale bounds, steps and budgets are refused too.
RenderScale::Settings Checked(const RenderScale::Settings& s) {
    if (!(s.minScale > 0.0f && s.minScale <= s.maxScale && s.maxScale <= 1.0f))
        throw std::invalid_argument(fmt::format("RenderScale: scale bounds {}..{} must satisfy 0 < min <= max <= 1", s.minScale, s.maxScale));
    if (!(s.step > 0.0f)) throw std::invalid_argument(fmt::format("RenderScale: step {} must be positive", s.step));
    if (!(s.budgetMs > 0.0)) throw std::invalid_argument(fmt::format("RenderScale: budget {} ms must be positive", s.budgetMs));
    if (s.window < 1 || s.raiseAfter < 1 || s.maxRaiseAfter < s.raiseAfter)
        throw std::invalid_argument(fmt::format("RenderScale: window {}, raiseAfter {}, maxRaiseAfter {} must be >= 1 and ordered",
                                                s.window, s.raiseAfter, s.maxRaiseAfter));
    return s;
}

}  // namespace

RenderScale::RenderScale(const Settings& settings) { SetAdaptive(settings); }

void RenderScale::SetFixed(float scale) {
    _adaptive = false;
    _scale = std::clamp(scale, 0.1f, 1.0f);
    _windowMs.clear();
}

void RenderScale::SetAdaptive(const Settings& settings) {
    _settings = Checked(settings);
    _adaptive = true;
    _scale = std::clamp(_scale, _settings.minScale, _settings.maxScale);
    _windowMs.clear();
    _windowMs.reserve(static_cast<size_t>(_settings.window));
    _calmWindows = 0;
    // Also forgets any earlier doubling; nothing else lowers the count again.
    _raiseAfter = _settings.raiseAfter;
    _justRaised = false;
}

void RenderScale::Record(double frameMs) {
    ++_statFrames;
    // Added before Judge can run, so the frame counts at the scale it was drawn with.
    _statScaleSum += _scale;
    _statMin = std::min(_statMin, _scale);
    _statMax = std::max(_statMax, _scale);
    if (!_adaptive) return;
    _windowMs.push_back(frameMs);
    if (static_cast<int>(_windowMs.size()) >= _settings.window) Judge();
}

void RenderScale::Judge() {
    _sorted.assign(_windowMs.begin(), _windowMs.end());
    _windowMs.clear();
    // The upper middle for an even count: with 30 frames, the 16th smallest time.
    const auto middle = _sorted.begin() + static_cast<std::ptrdiff_t>(_sorted.size() / 2);
    std::nth_element(_sorted.begin(), middle, _sorted.end());
    const double median = *middle;
    const bool raisedLast = _justRaised;
    // The mark lasts for one window, so a late window further on does not count against the raise.
    _justRaised = false;
    if (median > _settings.budgetMs) {
        _calmWindows = 0;
        // With the defaults, failed raises lift the wait from 4 calm windows to 8, 16, 32 and at
        // last 64.
        if (raisedLast) _raiseAfter = std::min(_raiseAfter * 2, _settings.maxRaiseAfter);
        if (_scale > _settings.minScale) Change(std::max(_settings.minScale, _scale - _settings.step));
        return;
    }
    // With the defaults a median between about 11.7 and 16.7 ms holds the scale and breaks the
    // calm run.
    if (median > _settings.budgetMs * _settings.raiseBelow || _scale >= _settings.maxScale) {
        _calmWindows = 0;
        return;
    }
    if (++_calmWindows < _raiseAfter) return;
    _calmWindows = 0;
    _justRaised = true;
    Change(std::min(_settings.maxScale, _scale + _settings.step));
}

void RenderScale::Change(float to) {
    if (to == _scale) return;
    _scale = to;
    ++_statChanges;
}

void RenderScale::ResetStats() {
    _statFrames = 0;
    _statScaleSum = 0;
    // Starts both from the current scale, so extremes from before the reset do not linger.
    _statMin = _statMax = _scale;
    _statChanges = 0;
}

}  // namespace engine
