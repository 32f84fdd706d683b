// What the game's own classes get from the app: the device, the content library, the stage, the accelerometer
// and the settings. One context lives for the whole run; the game (or the headless test game) makes it and
// hands it to every register...() function, whose factories capture it. It sits with the steps, the lowest
// layer that uses it, so the steps, the services, the recipes and the shell all see the same one.
#pragma once

#include "platform/platform.h"
#include "platform/settings.h"
#include "stage/content/library.h"
#include "stage/event.h"
#include "stage/stage.h"

namespace steps {

// Accelerometer samples as events of type "update" (acceleration in g in x, y, z), for steps that tilt or
// shake. The frame loop hands them out; steps check supported() before they listen.
class Accelerometer {
  public:
    virtual ~Accelerometer() = default;
    virtual bool supported() const = 0;
    // The readings come from keys (the desktop's stand-in): a touch must do what a tilt or a shake does.
    virtual bool fromKeys() const { return false; }
    virtual stage::EventDispatcher& samples() = 0;
};

struct Context {
    Context(platform::Platform& platformIn, stage::Library& libraryIn, stage::Stage& stageIn,
            Accelerometer& accelerometerIn, platform::Settings settingsIn = {})
        : platform(platformIn),
          library(libraryIn),
          accelerometer(accelerometerIn),
          settings(std::move(settingsIn)),
          stage_(stageIn) {}

    platform::Platform& platform;
    stage::Library& library;
    Accelerometer& accelerometer;
    platform::Settings settings;

    stage::Stage& stage() { return stage_; }

  private:
    stage::Stage& stage_;
};

}  // namespace steps
