// Time that moves only when a test says so.
#pragma once

#include "platform/clock.h"

namespace platform::headless {

class VirtualClock final : public Clock {
  public:
    uint64_t nowMs() const override { return now_; }
    void advance(uint64_t ms) { now_ += ms; }
    // Never backwards: a clock the game sees go back would break every "elapsed" it computes.
    void set(uint64_t ms) {
        if (ms > now_) now_ = ms;
    }

  private:
    uint64_t now_ = 0;
};

}  // namespace platform::headless
