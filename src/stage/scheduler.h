// One-shot delays, repeating intervals and counted timers on the stage's clock, in milliseconds.
//
// The rules the game relies on:
//  - due timers fire in due order, and timers due at the same time in the order they were made;
//  - a timer's time counts from the clock of the last timer phase (runDue), so a delay of 0 ms runs at the
//    next timer phase and never inside the handler that started it; a timer made while runDue is firing
//    always waits for the next call, even when its time has already passed;
//  - an interval that fell behind (a long frame, a paused app) fires once per runDue, never in a burst, and
//    then goes on one period after that call;
//  - a counted timer fires onTick once per period, `repeats` times (0: for ever), and onComplete right
//    after the last onTick; cancelling it from its own onTick means onComplete never runs;
//  - an owner, when given, is held weakly: once it is gone the timer is dropped without firing. While a
//    timer fires, its owner is held, so it cannot vanish inside its own handler;
//  - every firing is an error boundary (guarded "timer"): a throwing handler is logged and the others still
//    run.
// A negative or non-finite time is logged and taken as 0.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

namespace stage {

using TimerId = uint64_t;  // 0 is never a timer

class Scheduler {
  public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    TimerId delay(double ms, std::function<void()> fn, std::weak_ptr<const void> owner = {});
    TimerId interval(double ms, std::function<void()> fn, std::weak_ptr<const void> owner = {});
    TimerId counted(double ms, int repeats, std::function<void()> onTick, std::function<void()> onComplete,
                    std::weak_ptr<const void> owner = {});
    // Safe from anywhere, including the timer's own handler; an unknown or finished id is ignored.
    void cancel(TimerId id);
    bool active(TimerId id) const;
    // Timers that will still fire (cancelled ones and those whose owner is gone do not count).
    size_t pending() const;

    // Fires everything due at or before `nowMs`, in due order. Not re-entrant: a call from inside a firing is
    // logged and ignored.
    void runDue(double nowMs);
    double now() const { return now_; }
    // Moves the clock without firing anything, so timers started from now on count from this time. The stage
    // sets it before it dispatches input: a delay started by a tap counts from the tap's frame.
    void setClock(double nowMs) { now_ = std::max(now_, nowMs); }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    double now_ = 0;
};

}  // namespace stage
