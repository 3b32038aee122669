// The 3D view's render scale (0..1 of the drawable's width and height), chosen from how long
// frames take, as phone games do: the scene is drawn into a smaller target and stretched over the
// screen, while the UI is still drawn at full size on top.
// Frame times are judged in windows of `window` frames by their median, so one slow frame (a
// level load, a first upload) moves nothing. A window whose median is over the budget lowers the
// scale one step; `raiseAfter` windows in a row well under it (below raiseBelow x budget) raise it
// one step. A raise that is followed at once by a late window doubles the calm windows needed for
// the next raise (up to maxRaiseAfter), so a frame cost sitting between two steps does not make
// the scale flicker.
#pragma once
#include <vector>

namespace engine {

class RenderScale {
public:
    struct Settings {
        double budgetMs = 1000.0 / 60.0;   // a frame's time at 60 frames per second
        double raiseBelow = 0.7;           // a window at most this share of the budget is calm
        float minScale = 0.5f;
        float maxScale = 1.0f;
        float step = 0.125f;
        int window = 30;                   // frames per judgement
        int raiseAfter = 4;                // calm windows before a raise
        int maxRaiseAfter = 64;
    };

    RenderScale() = default;
    explicit RenderScale(const Settings& settings);

    // Fixed: the scale stays at `scale` (clamped to 0.1..1) and Record only keeps statistics.
    void SetFixed(float scale);
    // Adaptive from the current scale, within the settings' bounds.
    void SetAdaptive(const Settings& settings);
    bool Adaptive() const { return _adaptive; }

    // One drawn frame's whole time in milliseconds (all the frame's work, not only the 3D view).
    void Record(double frameMs);

    float Scale() const { return _scale; }
    const Settings& GetSettings() const { return _settings; }
    // Statistics since the last ResetStats: frames recorded and the mean, lowest and highest scale
    // they were drawn at, and how many times the scale changed.
    void ResetStats();
    long StatFrames() const { return _statFrames; }
    double StatMeanScale() const { return _statFrames ? _statScaleSum / static_cast<double>(_statFrames) : _scale; }
    float StatMinScale() const { return _statFrames ? _statMin : _scale; }
    float StatMaxScale() const { return _statFrames ? _statMax : _scale; }
    int StatChanges() const { return _statChanges; }

private:
    void Judge();
    void Change(float to);

    Settings _settings;
    bool _adaptive = false;
    float _scale = 1.0f;
    std::vector<double> _windowMs;
    std::vector<double> _sorted;   // scratch for the median, kept to avoid a per-window allocation
    int _calmWindows = 0;
    int _raiseAfter = 4;
    bool _justRaised = false;

    long _statFrames = 0;
    double _statScaleSum = 0;
    float _statMin = 1.0f, _statMax = 1.0f;
    int _statChanges = 0;
};

}  // namespace engine
