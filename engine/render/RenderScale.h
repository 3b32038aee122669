// The 3D view's render scale (0..1 of the drawable's width and height), chosen from how much work
// frames take, as phone games do: the scene is drawn into a smaller target and stretched over the
// screen, while the UI is still drawn at full size on top.
//
// A frame is judged by its work: the CPU time from the start of the frame to its present, and the
// GPU's time for the frame where a timer query exists, whichever is longer. The interval between
// presented frames is never judged: the display (or the browser's animation frame, or the
// desktop's frame cap) paces it at about 1/60 s however little the frame cost, so it would say
// "late" at every jitter and "calm" never.
//
// Work is judged in windows of `window` frames by their median, so one slow frame (a level load,
// a first upload) moves nothing:
// - a window over the budget lowers the scale one step, and the next window checks that the step
//   made frames shorter (by at least `minGain` of the work); a step that did not (a software
//   rasteriser, where the stretch costs more than the pixels saved, or work that is not the 3D
//   view's) is taken back at once, and no further lowering is tried until frames cost
//   `retryAbove` times what they did then, or `retryAfter` windows have passed (what the frames
//   spend their time on may have changed);
// - with the GPU's time known, a window late on the CPU alone lowers nothing (fewer pixels would
//   not help);
// - below full scale, `raiseAfter` windows in a row on time (at most `raiseBelow` of the budget)
//   try the next step up: frames on time climb back to full scale. A raise followed at once by a
//   late window is taken back and doubles the calm windows needed for the next try (up to
//   maxRaiseAfter), so a cost sitting between two steps costs one late window now and then, not
//   a flickering scale.
#pragma once
#include <vector>

namespace engine {

class RenderScale {
public:
    struct Settings {
        double budgetMs = 1000.0 / 60.0;   // a frame's time at 60 frames per second
        double raiseBelow = 0.95;          // a window at most this share of the budget is on time with room
        double minGain = 0.05;             // a lowering must shorten the work by this share
        double retryAbove = 1.25;          // after a useless lowering, try again only above this x its work
        int retryAfter = 64;               // ... or after this many windows
        float minScale = 0.5f;
        float maxScale = 1.0f;
        float step = 0.125f;
        int window = 30;                   // frames per judgement
        int raiseAfter = 4;                // calm windows before a raise
        int maxRaiseAfter = 64;
    };

    // One drawn frame, in milliseconds.
    struct Frame {
        double intervalMs = 0;   // since the previous present: kept for statistics, never judged
        double cpuMs = 0;        // the frame's work on the CPU, from its start to its present
        double gpuMs = -1;       // the GPU's time for a recent frame; < 0 when no timer query exists
        double WorkMs() const { return gpuMs > cpuMs ? gpuMs : cpuMs; }
    };

    RenderScale() = default;
    explicit RenderScale(const Settings& settings);

    // Fixed: the scale stays at `scale` (clamped to 0.1..1) and Record only keeps statistics.
    void SetFixed(float scale);
    // Adaptive from the current scale, within the settings' bounds.
    void SetAdaptive(const Settings& settings);
    bool Adaptive() const { return _adaptive; }

    void Record(const Frame& frame);

    float Scale() const { return _scale; }
    double LastMedianMs() const { return _lastMedian; }   // the work of the last judged window
    const Settings& GetSettings() const { return _settings; }
    // Statistics since the last ResetStats: frames recorded and the mean, lowest and highest scale
    // they were drawn at, how many times the scale changed, and the mean work and interval.
    void ResetStats();
    long StatFrames() const { return _statFrames; }
    double StatMeanScale() const { return _statFrames ? _statScaleSum / static_cast<double>(_statFrames) : _scale; }
    float StatMinScale() const { return _statFrames ? _statMin : _scale; }
    float StatMaxScale() const { return _statFrames ? _statMax : _scale; }
    int StatChanges() const { return _statChanges; }
    double StatMeanWorkMs() const { return _statFrames ? _statWorkSum / static_cast<double>(_statFrames) : 0; }
    double StatMeanIntervalMs() const { return _statFrames ? _statIntervalSum / static_cast<double>(_statFrames) : 0; }

private:
    void Judge();
    double Median(const std::vector<double>& values);
    void Lower(double median);
    void Change(float to);

    Settings _settings;
    bool _adaptive = false;
    float _scale = 1.0f;
    std::vector<double> _windowMs;      // each frame's work
    std::vector<double> _windowCpuMs, _windowGpuMs;   // its parts (the GPU's where measured)
    std::vector<double> _sorted;   // scratch for the median, kept to avoid a per-window allocation
    int _calmWindows = 0;
    double _lastMedian = 0;
    int _raiseAfter = 4;
    bool _justRaised = false;
    // A lowering on trial: the scale and the median work before it; 0 when none is.
    float _trialFrom = 0;
    double _trialWorkBefore = 0;
    // After a lowering that did not help: no lowering while the work stays at or below this, for
    // this many more windows.
    double _lowerUselessUpTo = 0;
    int _lowerUselessWindows = 0;

    long _statFrames = 0;
    double _statScaleSum = 0;
    double _statWorkSum = 0;
    double _statIntervalSum = 0;
    float _statMin = 1.0f, _statMax = 1.0f;
    int _statChanges = 0;
};

}  // namespace engine
