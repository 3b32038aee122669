// Render-scale governor: medians of frames' work over windows, one step at a time; lowerings that
// do not shorten frames are taken back, raises that do not hold are backed off.
#include "engine/render/RenderScale.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

namespace {

RenderScale::Settings Checked(const RenderScale::Settings& s) {
    if (!(s.minScale > 0.0f && s.minScale <= s.maxScale && s.maxScale <= 1.0f))
        throw std::invalid_argument(fmt::format("RenderScale: scale bounds {}..{} must satisfy 0 < min <= max <= 1", s.minScale, s.maxScale));
    if (!(s.step > 0.0f)) throw std::invalid_argument(fmt::format("RenderScale: step {} must be positive", s.step));
    if (!(s.budgetMs > 0.0)) throw std::invalid_argument(fmt::format("RenderScale: budget {} ms must be positive", s.budgetMs));
    if (!(s.raiseBelow > 0.0 && s.raiseBelow <= 1.0))
        throw std::invalid_argument(fmt::format("RenderScale: raiseBelow {} must be in 0..1 of the budget", s.raiseBelow));
    if (!(s.minGain >= 0.0 && s.minGain < 1.0) || !(s.retryAbove >= 1.0))
        throw std::invalid_argument(fmt::format("RenderScale: minGain {} must be in 0..1 and retryAbove {} at least 1", s.minGain, s.retryAbove));
    if (s.retryAfter < 1) throw std::invalid_argument(fmt::format("RenderScale: retryAfter {} must be >= 1", s.retryAfter));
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
    _windowCpuMs.clear();
    _windowGpuMs.clear();
}

void RenderScale::SetAdaptive(const Settings& settings) {
    _settings = Checked(settings);
    _adaptive = true;
    _scale = std::clamp(_scale, _settings.minScale, _settings.maxScale);
    _windowMs.clear();
    _windowCpuMs.clear();
    _windowGpuMs.clear();
    _windowMs.reserve(static_cast<size_t>(_settings.window));
    _calmWindows = 0;
    _raiseAfter = _settings.raiseAfter;
    _justRaised = false;
    _trialFrom = 0;
    _lowerUselessUpTo = 0;
    _lowerUselessWindows = 0;
}

void RenderScale::Record(const Frame& frame) {
    ++_statFrames;
    _statScaleSum += _scale;
    _statWorkSum += frame.WorkMs();
    _statIntervalSum += frame.intervalMs;
    _statMin = std::min(_statMin, _scale);
    _statMax = std::max(_statMax, _scale);
    if (!_adaptive) return;
    _windowMs.push_back(frame.WorkMs());
    _windowCpuMs.push_back(frame.cpuMs);
    if (frame.gpuMs >= 0) _windowGpuMs.push_back(frame.gpuMs);
    if (static_cast<int>(_windowMs.size()) >= _settings.window) Judge();
}

double RenderScale::Median(const std::vector<double>& values) {
    _sorted.assign(values.begin(), values.end());
    const auto middle = _sorted.begin() + static_cast<std::ptrdiff_t>(_sorted.size() / 2);
    std::nth_element(_sorted.begin(), middle, _sorted.end());
    return *middle;
}

void RenderScale::Judge() {
    const double median = Median(_windowMs);
    // The GPU's own time, when most frames of the window have it: then the pixels' share of the
    // work is known, and the CPU's share is not taken for it.
    const bool gpuKnown = _windowGpuMs.size() * 2 > _windowMs.size();
    const double gpuMedian = gpuKnown ? Median(_windowGpuMs) : 0;
    _windowMs.clear();
    _windowCpuMs.clear();
    _windowGpuMs.clear();
    _lastMedian = median;
    const bool raisedLast = _justRaised;
    _justRaised = false;
    if (_lowerUselessWindows > 0 && --_lowerUselessWindows == 0) _lowerUselessUpTo = 0;

    if (_trialFrom > 0) {
        // The first window drawn at a lowered scale: keep the step only if frames got shorter.
        const float from = _trialFrom;
        const double before = _trialWorkBefore;
        _trialFrom = 0;
        if (median > before * (1.0 - _settings.minGain)) {
            _lowerUselessUpTo = before * _settings.retryAbove;
            _lowerUselessWindows = _settings.retryAfter;
            _calmWindows = 0;
            Change(from);
            return;
        }
    }
    if (median > _settings.budgetMs) {
        _calmWindows = 0;
        if (raisedLast) _raiseAfter = std::min(_raiseAfter * 2, _settings.maxRaiseAfter);
        // Late on the CPU while the GPU is on time (pictures drawn on first show, a level being
        // built): fewer pixels would not help.
        if (!gpuKnown || gpuMedian > _settings.budgetMs) Lower(median);
        return;
    }
    if (_scale >= _settings.maxScale) {
        _calmWindows = 0;
        return;
    }
    // Calm: on time. Whether the next step up is on time too cannot be known without drawing it
    // (a stretch pass goes away, the view's share of the work varies), so it is tried: a raise
    // that turns out late is taken back at once and the next try waits twice as long (above).
    const float next = std::min(_settings.maxScale, _scale + _settings.step);
    if (median > _settings.budgetMs * _settings.raiseBelow) {
        _calmWindows = 0;
        return;
    }
    if (++_calmWindows < _raiseAfter) return;
    _calmWindows = 0;
    _justRaised = true;
    Change(next);
}

void RenderScale::Lower(double median) {
    if (_scale <= _settings.minScale) return;
    if (median <= _lowerUselessUpTo) return;   // the last lowering at about this cost did not help
    _lowerUselessUpTo = 0;
    _lowerUselessWindows = 0;
    _trialFrom = _scale;
    _trialWorkBefore = median;
    Change(std::max(_settings.minScale, _scale - _settings.step));
}

void RenderScale::Change(float to) {
    if (to == _scale) return;
    _scale = to;
    ++_statChanges;
}

void RenderScale::ResetStats() {
    _statFrames = 0;
    _statScaleSum = 0;
    _statWorkSum = 0;
    _statIntervalSum = 0;
    _statMin = _statMax = _scale;
    _statChanges = 0;
}

}  // namespace engine
