// How loud the microphone hears the player, as an activity level from 0 (silence) to 100 (blowing straight
// into it). Steps that want a breath call start() when they begin listening and stop() when done, so the
// capture (and on a phone the permission prompt) happens only when needed.
//
// available() is false when the device has no capture device or opening it failed (permission denied); the
// level is then always 0 and the step should offer a tap instead.
#pragma once

#include <cstddef>
#include <memory>

namespace platform {

class Microphone {
  public:
    virtual ~Microphone() = default;
    // Returns available().
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool available() const = 0;
    virtual int activityLevel() const = 0;
};

// Root mean square of the samples (in [-1, 1]) mapped to 0..100: a quiet room gives a few units, a steady
// breath on the capsule (RMS about a quarter of full scale) and louder give 100.
int activityLevelOf(const float* samples, size_t count);

std::unique_ptr<Microphone> makeSdlMicrophone();

}  // namespace platform
