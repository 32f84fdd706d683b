// The device gesture that pours an item waiting above a bowl: a tilt into the window starts the pouring turn
// and a tilt back within it cancels the turn; a shake (both jolts seen) counts once. Where the device has no
// accelerometer, or its readings come from the desktop's keys, taps do the same: a tap on the waiting item
// (or, where the step asks, on the bowl's drop area) starts the turn, and for a shake every tap on the item
// or on the bowl's drop area counts one shake. The listeners hold their owner weakly and go at stop().
//
// The step decides what each event does to its pictures (the hooks); this decides which event it was.
#pragma once

#include <functional>
#include <memory>

#include "stage/display_object.h"
#include "steps/context.h"
#include "steps/gestures.h"

namespace steps {

class PourGesture {
  public:
    enum class Kind { Tilt, Shake };
    struct Hooks {
        std::function<void()> turn;      // a tilt into the window, or a tap: the pouring turn starts
        std::function<void()> turnBack;  // a tilt back during the turn
        std::function<void()> shaken;    // one shake, or one tap
        // After every reading while a shake is awaited (the shake hint stays up).
        std::function<void()> shakeReading;
    };

    // `turning` is the step's public field (`accVar`); `latches` its two halves of a shake.
    PourGesture(Context& context, bool& turning, ShakeLatches& latches)
        : context_(context), turning_(&turning), latches_(latches) {}
    // The field the turn reads and sets from the next arm() on (two bowls keep one each).
    void turnWith(bool& turning) { turning_ = &turning; }
    // From the next arm() on, a tap on the bowl's drop area starts the turn as a tap on the item does.
    void bowlTapsTurn(bool on) { bowlTapsTurn_ = on; }

    // Whether taps stand in for the gesture (no sensor, or keys for it).
    bool byTouch() const;
    void arm(Kind kind, std::weak_ptr<const void> owner, stage::DisplayObjectPtr item,
             stage::DisplayObjectPtr bowlHit, Hooks hooks);
    void stop();

  private:
    void reading(const stage::Event& e);
    void tapped();

    Context& context_;
    bool* turning_;
    ShakeLatches& latches_;
    Kind kind_ = Kind::Tilt;
    Hooks hooks_;
    const void* owner_ = nullptr;
    std::weak_ptr<stage::DisplayObject> item_, bowlHit_;
    bool sensorOn_ = false;
    bool bowlTapsTurn_ = false;
};

}  // namespace steps
