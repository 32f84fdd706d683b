// An accelerometer tests feed by hand: push() queues a sample for the next poll; setSupported(false) plays a
// device without a sensor.
#pragma once

#include "platform/accelerometer.h"

namespace platform::headless {

class ScriptedAccelerometer final : public Accelerometer {
  public:
    bool isSupported() const override { return supported_; }
    void update(uint64_t) override {}
    void setSupported(bool supported) { supported_ = supported; }
    // Plays the desktop's keyboard stand-in.
    bool isKeyboard() const override { return keyboard_; }
    void setKeyboard(bool keyboard) { keyboard_ = keyboard; }
    void push(double x, double y, double z, uint64_t timeMs = 0) {
        if (supported_) emit({x, y, z, timeMs});
    }

  private:
    bool supported_ = true;
    bool keyboard_ = false;
};

}  // namespace platform::headless
