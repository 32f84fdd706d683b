/*
 * Turns tilt, shake and hold input into decisions. The tilt rule keeps no state, the shake latches
 * remember earlier samples, and a hold is armed, pressed and ticked until an end frame disarms it.
 */
#include "steps/gestures.h"

#include <algorithm>

namespace steps {

// Both comparisons are strict: at 0.5 an untilted bowl gives Start, while exactly 0.3 gives None
// in either state.
TiltMove tiltMove(bool tilting, double x) {
    if (x > kTiltLow && x < kTiltHigh && !tilting) return TiltMove::Start;
    if (x < kTiltLow && tilting) return TiltMove::Back;
    return TiltMove::None;
}

bool ShakeLatches::sample(double x, double y, double z) {
    if (x > 0.2 || y < 0.2 || z < 0.2) shake1 = true;
    if (x < -0.2 || y < -0.2 || z < -0.2) shake2 = true;
    if (!(shake1 && shake2)) return false;
    shake1 = shake2 = false;
    return true;
}

void HoldToMix::arm(Parts parts) {
    parts_ = std::move(parts);
    armed_ = true;
}

void HoldToMix::press() {
    if (!armed_) return;
    if (!parts_.sound.empty()) {
        if (parts_.stopLoop) parts_.stopLoop();
        if (parts_.loop) parts_.loop(parts_.sound);
    }
    held_ = true;
}

void HoldToMix::release() {
    if (!armed_) return;
    if (!parts_.sound.empty() && parts_.stopLoop) parts_.stopLoop();
    held_ = false;
}

// The end frames must be in rising order, since the last one is open-ended. With 20 and 40, frame
// 20 ends a range, 21 does not and 43 does.
bool HoldToMix::atEnd(int frame) const {
    // The last range ends where the bowl has reached or passed its last end frame.
    if (!endFrames_.empty() && frame >= endFrames_.back()) return true;
    return std::find(endFrames_.begin(), endFrames_.end(), frame) != endFrames_.end();
}

void HoldToMix::tick() {
    if (!armed_ || !held_ || !parts_.bowl) return;
    // Keep both alive through the frame actions the step may run.
    auto bowl = parts_.bowl;
    auto progress = parts_.progress;
    bowl->nextFrame();
    if (progress) progress->nextFrame();
    if (!atEnd(bowl->currentFrame())) return;
    held_ = false;
    armed_ = false;
    if (!parts_.sound.empty() && parts_.stopLoop) parts_.stopLoop();
    // Moved out before parts_ is cleared and called last, so the callback can arm the next mix
    // without its parts being wiped.
    auto ended = std::move(parts_.ended);
    parts_ = {};
    if (ended) ended();
}

}  // namespace steps
