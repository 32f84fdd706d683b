// Milliseconds since SDL started.
#pragma once

#include <SDL.h>

#include "platform/clock.h"

namespace platform::sdl {

class SdlClock final : public Clock {
  public:
    uint64_t nowMs() const override { return SDL_GetTicks64(); }
};

}  // namespace platform::sdl
