// Builds the sine table once, on first use.
#include "engine/audio/synth/SineTable.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine::synth {

const float* SineTable::Data() {
    static const std::array<float, SIZE + 1> table = [] {
        std::array<float, SIZE + 1> t{};
        for (int i = 0; i <= SIZE; ++i) t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / SIZE));
        return t;
    }();
    return table.data();
}

}  // namespace engine::synth
