// Per-frame render times (milliseconds) kept for the latest frames, with nearest-rank percentiles
// for `--bench-frames N` style reports.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class FrameTimings {
public:
    explicit FrameTimings(size_t capacity = 100000) : _capacity(capacity ? capacity : 1) {}

    void Record(double milliseconds);
    void Clear();
    size_t Count() const { return _samples.size(); }
    // The p-th percentile (0..100) of the kept samples; 0 when there are none.
    double Percentile(double p) const;
    // "frames 120: p50 3.10 ms, p95 4.02 ms, p99 5.77 ms"
    std::string Summary() const;

private:
    size_t _capacity;           // oldest samples are dropped beyond this many
    size_t _next = 0;           // ring position once full
    std::vector<double> _samples;
};

}  // namespace engine
