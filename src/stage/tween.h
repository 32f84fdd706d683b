// Tweens of x, y, scaleX, scaleY, alpha and rotation, durations in seconds, advanced by the stage each
// tick.
//
// The rules the game relies on:
//  - quadratic ease-out unless an easing is named;
//  - a tween reads its start values when it starts, that is after its delay, not when it is made;
//  - replacing: when a tween starts, it takes each of its properties out of every other started tween of
//    the same object. The older tween goes on with what it has left; if it has nothing left it is gone and
//    its completion never runs ("the replaced completion never runs"). A tween still waiting out its delay
//    is not touched: it replaces the others in its turn when it starts;
//  - kill and killTweensOf stop tweens where they are, and their completions never run (also a completion
//    that was about to run in the same advance);
//  - a finished tween sets its exact end values, then its completion runs as an error boundary (guarded
//    "tween"). Tweens that finish in the same advance complete in the order they were made, after every
//    tween has moved, so a completion sees the whole frame's values and may start new tweens (they move
//    from the next advance);
//  - a running tween holds its target strongly: a clip taken off the stage still finishes its tween;
//  - a tween with no properties is a plain wait that completes; a zero-length tween lands at the next
//    advance;
//  - advancing reuses its storage, so a steady frame allocates nothing.
// Bad input (no target, a negative or non-finite time, a non-finite value) is logged and made safe.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace stage {

class DisplayObject;

enum class Ease {
    QuadOut,  // the default
    QuadIn,
    QuadInOut,
    Linear,
    CubicIn,
    CubicOut,
    CubicInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BackOut,
    BounceOut,
    SineInOut,
};
// The eased fraction at t in [0, 1]; exactly 0 at 0 and 1 at 1, and clamped outside (NaN counts as 0).
// The elastic curves are the classic ones: amplitude 1, period 0.3 for in and out, 0.45 for in-out.
double ease(Ease e, double t);

// The end values of a tween; unset properties are left alone.
struct TweenTo {
    // Initialised so that designated initialisers ({.x = 10}) may name only what they set.
    std::optional<double> x{}, y{}, scaleX{}, scaleY{}, alpha{}, rotation{};
};

using TweenId = uint64_t;  // 0 is never a tween

class Tweener {
  public:
    Tweener();
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    TweenId to(const std::shared_ptr<DisplayObject>& target, double seconds, const TweenTo& props,
               Ease easing = Ease::QuadOut, std::function<void()> onComplete = {}, double delaySeconds = 0);
    // Starts from the given values (set at once) and goes back to the values the object has now.
    TweenId from(const std::shared_ptr<DisplayObject>& target, double seconds, const TweenTo& props,
                 Ease easing = Ease::QuadOut, std::function<void()> onComplete = {});
    // An endless pulse between the current values and `props` (there and back, `seconds` each way), until it
    // is killed or replaced. It never completes.
    TweenId pulse(const std::shared_ptr<DisplayObject>& target, double seconds, const TweenTo& props,
                  Ease easing = Ease::SineInOut);

    void kill(TweenId id);
    void killTweensOf(const DisplayObject* target);  // no completions run
    // Counts tweens still waiting out their delay too.
    bool isTweening(const DisplayObject* target) const;
    size_t count() const;

    // Advances every tween by the elapsed seconds; finished ones set their end values and run completions.
    // Not re-entrant: a call from inside a completion is logged and ignored.
    void advance(double seconds);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace stage
