/*
 * Polls one SDL accelerometer and emits its readings in g, turned to match the display's
 * orientation. open() starts SDL's sensor subsystem and hands that reference to the object along
 * with the sensor; the destructor gives both back. update() emits at most one sample a call.
 */
#include "platform/sdl/sensor_accelerometer.h"

#include "base/log.h"

namespace platform::sdl {

// With the right side up at rest, x reads about 9.81, so dx is 1 and LANDSCAPE gives (0, 1, 0),
// just as an upright portrait device does. timeMs stays 0 for the caller to fill.
AccelSample screenAxes(const float deviceMs2[3], SDL_DisplayOrientation orientation) {
    const double dx = deviceMs2[0] / SDL_STANDARD_GRAVITY;
    const double dy = deviceMs2[1] / SDL_STANDARD_GRAVITY;
    const double dz = deviceMs2[2] / SDL_STANDARD_GRAVITY;
    switch (orientation) {
        case SDL_ORIENTATION_LANDSCAPE:
            // The device's right side is up: its top points to the screen's left.
            return {-dy, dx, dz, 0};
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            return {dy, -dx, dz, 0};
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            return {-dx, -dy, dz, 0};
        default:
            return {dx, dy, dz, 0};
    }
}

std::unique_ptr<SensorAccelerometer> SensorAccelerometer::open() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        if (SDL_Sensor* s = SDL_SensorOpen(i)) return std::make_unique<SensorAccelerometer>(Opened{}, s);
        base::log(std::string("[Accelerometer] sensor did not open: ") + SDL_GetError());
    }
    // Balances the init above, since no object exists whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    return nullptr;
}

SensorAccelerometer::SensorAccelerometer(Opened, SDL_Sensor* sensor) : sensor_(sensor) {}

SensorAccelerometer::~SensorAccelerometer() {
    SDL_SensorClose(sensor_);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void SensorAccelerometer::update(uint64_t nowMs) {
    if (!started_) {
        started_ = true;
        nextAt_ = nowMs;
    }
    // A late call gives one sample, not one per missed interval, and a failed read uses up its
    // turn too.
    if (nowMs < nextAt_) return;
    // One reading per due interval is enough: the sensor holds only its latest value.
    float v[3] = {0, 0, 0};
    if (SDL_SensorGetData(sensor_, v, 3) == 0) {
        AccelSample s = screenAxes(v, SDL_GetDisplayOrientation(0));
        s.timeMs = nowMs;
        emit(s);
    }
    while (nextAt_ <= nowMs) nextAt_ += kIntervalMs;
}

}  // namespace platform::sdl
