// Ring of frame times and nearest-rank percentiles.
#include "engine/render/FrameTimings.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {

void FrameTimings::Record(double milliseconds) {
    if (_samples.size() < _capacity) {
        _samples.push_back(milliseconds);
        return;
    }
    _samples[_next] = milliseconds;
    _next = (_next + 1) % _capacity;
}

void FrameTimings::Clear() {
    _samples.clear();
    _next = 0;
}

double FrameTimings::Percentile(double p) const {
    if (_samples.empty()) return 0;
    std::vector<double> sorted = _samples;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest sample with at least p% of the samples at or below it.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameTimings::Summary() const {
    return fmt::format("frames {}: p50 {:.2f} ms, p95 {:.2f} ms, p99 {:.2f} ms", Count(), Percentile(50), Percentile(95),
                       Percentile(99));
}

}  // namespace engine
