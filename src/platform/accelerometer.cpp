/*
 * Queues acceleration samples for the game and makes them from key states on a desktop. Key
 * presses and releases only change flags and counters; update turns these into timed samples,
 * which poll takes from the front of the queue.
 */
#include "platform/accelerometer.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::optional<AccelSample> Accelerometer::poll() {
    if (queue_.empty()) return std::nullopt;
    const AccelSample s = queue_.front();
    queue_.pop_front();
    return s;
}

void KeyboardAccelerometer::press(Control c) {
    switch (c) {
        case Control::TiltLeft:
            left_ = true;
            break;
        case Control::TiltRight:
            right_ = true;
            break;
        case Control::Shake:
            shakeLeft_ = kShakeSamples;
            shakeIndex_ = 0;
            break;
    }
}

void KeyboardAccelerometer::release(Control c) {
    if (c == Control::TiltLeft) left_ = false;
    if (c == Control::TiltRight) right_ = false;
}

AccelSample KeyboardAccelerometer::next(uint64_t timeMs) {
    // Both arrows held cancel out, as a player holding the device level would.
    const double target = (left_ ? kTilt : 0.0) - (right_ ? kTilt : 0.0);
    // min and max stop x at the target, so rounding in the 0.1 steps cannot carry it past and make
    // it swing around 0.5.
    if (x_ < target) x_ = std::min(target, x_ + kTiltPerSample);
    if (x_ > target) x_ = std::max(target, x_ - kTiltPerSample);
    if (shakeLeft_ > 0) {
        --shakeLeft_;
        const bool even = (shakeIndex_++ % 2) == 0;
        return even ? AccelSample{0.0, -0.5, 0.9, timeMs} : AccelSample{0.5, 0.5, -0.3, timeMs};
    }
    // At full tilt z is the root of 0.75, about 0.87.
    return {x_, 0.0, std::sqrt(1.0 - x_ * x_), timeMs};
}

void KeyboardAccelerometer::update(uint64_t nowMs) {
    if (!started_) {
        started_ = true;
        nextAt_ = nowMs;
    }
    // After a long pause, only the last few intervals are worth sending.
    constexpr uint64_t kCatchUp = 4;
    // If the next sample was due at 1000 and now is 2000, sampling resumes at 1800 and gives five
    // samples, 1800 to 2000.
    if (nowMs > nextAt_ + kCatchUp * kIntervalMs) nextAt_ = nowMs - kCatchUp * kIntervalMs;
    while (nextAt_ <= nowMs) {
        emit(next(nextAt_));
        nextAt_ += kIntervalMs;
    }
}

}  // namespace platform
