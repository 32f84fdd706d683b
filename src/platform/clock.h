// Time as the game sees it: monotonic milliseconds since some fixed start. Never goes backwards, so
// differences are always safe to take. Tests use a virtual clock they move by hand.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual uint64_t nowMs() const = 0;
};

}  // namespace platform
