// Joins the device to the stage, one frame at a time: the platform's events go into the stage's input queue,
// lifecycle changes reach the stage as "activate", "deactivate" and "exiting" events, accelerometer samples
// go out as "update" events of `accelerometer()`, HTTP completions are polled, and then the stage ticks at
// the platform clock's time. The app and the headless test game run the same loop; only the platform differs.
#pragma once

#include "platform/platform.h"
#include "stage/stage.h"
#include "steps/context.h"

namespace game {

class GameLoop final : public steps::Accelerometer {
  public:
    GameLoop(platform::Platform& platform, stage::Stage& stage);

    // One frame: events, samples, network, then the stage's tick. Drawing is the caller's.
    void frame();

    // The frame rate the app paces itself at. 30 frames a second: the props' animations and every
    // frame-counted gesture (holding to mix, stroke speeds) are timed in frames at this rate, and the
    // software renderer keeps a busy screen well inside 33 ms.
    static constexpr double kFrameRate = 30;

    // Accelerometer samples as events (type "update", acceleration in g in x, y, z), for steps that tilt or
    // shake; the steps see them through the context's steps::Accelerometer.
    stage::EventDispatcher& samples() override { return accelerometer_; }
    bool supported() const override;
    bool fromKeys() const override;

    bool quitRequested() const;
    platform::Platform& platform() { return platform_; }
    stage::Stage& stage() { return stage_; }

  private:
    void dispatchInput();
    void dispatchLifecycle();
    void dispatchSamples();

    platform::Platform& platform_;
    stage::Stage& stage_;
    stage::EventDispatcher accelerometer_;
};

}  // namespace game
