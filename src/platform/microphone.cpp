/*
 * Turns a block of samples into a loudness from 0 to 100.
 */
#include "platform/microphone.h"

#include <algorithm>
#include <cmath>

namespace platform {

int activityLevelOf(const float* samples, size_t count) {
    if (count == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < count; ++i) {
        // One NaN would spoil the whole sum, so it counts as silence.
        const double s =
            std::isfinite(samples[i]) ? std::clamp(static_cast<double>(samples[i]), -1.0, 1.0) : 0.0;
        sum += s * s;
    }
    const double rms = std::sqrt(sum / static_cast<double>(count));
    constexpr double kFullScaleRms = 0.25;
    // An RMS of 0.1 gives 40.
    return static_cast<int>(std::lround(std::clamp(rms / kFullScaleRms, 0.0, 1.0) * 100.0));
}

}  // namespace platform
