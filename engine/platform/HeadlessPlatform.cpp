/*
 * Records each vibration in a list, or throws when support is switched off.
 */
#include <stdexcept>

#include "engine/platform/Platform.h"

namespace engine {

void HeadlessPlatform::Vibrate(int milliseconds) {
    if (!vibrationSupported) throw std::runtime_error("vibration is not supported on this device");
    vibrations.push_back(milliseconds);
}

}  // namespace engine
