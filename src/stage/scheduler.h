// One-shot delays, repeating intervals and counted timers on the stage's clock, in milliseconds.
// Due timers fire in due order (then in order of creation); a delay of 0 ms runs at the next timer phase,
// never inside the handler that started it. Each firing is an error boundary.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace stage {

using TimerId = uint64_t;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    // The owner, when given, is held weakly: the timer is dropped once the owner is gone.
    TimerId delay(double ms, std::function<void()> fn, std::weak_ptr<const void> owner = {});
    TimerId interval(double ms, std::function<void()> fn, std::weak_ptr<const void> owner = {});
    // Fires onTick every ms, `repeats` times (0: for ever), then onComplete once.
    TimerId counted(double ms, int repeats, std::function<void()> onTick, std::function<void()> onComplete,
                    std::weak_ptr<const void> owner = {});
    void cancel(TimerId id);
    bool active(TimerId id) const;
    size_t pending() const;

    // Fires everything due at or before `nowMs`, in due order; timers started meanwhile for a time already
    // passed wait for the next call.
    void runDue(double nowMs);
    double now() const { return now_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    double now_ = 0;
};

}  // namespace stage
