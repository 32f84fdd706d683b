/*
 * Forces a volume into the range 0 to 1.
 */
#include "platform/sound.h"

#include <cmath>

#include "base/log.h"

namespace platform {

double clampVolume(double volume) {
    // NaN fails both comparisons below, so without this test it would be returned unchanged.
    if (std::isnan(volume)) {
        base::log("[Sound] volume is not a number; using 0");
        return 0.0;
    }
    if (volume < 0.0) return 0.0;
    if (volume > 1.0) return 1.0;
    return volume;
}

}  // namespace platform
