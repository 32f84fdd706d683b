// The accelerometer of a phone or tablet, read through SDL's sensors. SDL reports m/s^2 on the device's own
// portrait axes whatever the screen shows; screenAxes() turns that into the game's landscape axes
// (accelerometer.h) for the orientation the display is in.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/accelerometer.h"

namespace platform::sdl {

// Device axes (portrait: x right, y up, z out; m/s^2) to the game's axes in g.
AccelSample screenAxes(const float deviceMs2[3], SDL_DisplayOrientation orientation);

class SensorAccelerometer final : public Accelerometer {
  public:
    // The first accelerometer SDL knows of, or null when the device has none.
    static std::unique_ptr<SensorAccelerometer> open();
    struct Opened {};
    SensorAccelerometer(Opened, SDL_Sensor* sensor);
    ~SensorAccelerometer() override;

    bool isSupported() const override { return true; }
    void update(uint64_t nowMs) override;

  private:
    SDL_Sensor* sensor_;
    bool started_ = false;
    uint64_t nextAt_ = 0;
};

}  // namespace platform::sdl
