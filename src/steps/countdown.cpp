/*
 * Counts down on one repeating scheduler timer, which a restart replaces and zero cancels.
 */
#include "steps/countdown.h"

namespace steps {

void Countdown::start(stage::Scheduler& scheduler, std::weak_ptr<const void> owner, int from, double tickMs,
                      std::function<void(int)> tick, std::function<void()> done) {
    stop();
    scheduler_ = &scheduler;
    left_ = from;
    timer_ = scheduler.interval(
        tickMs,
        [this, owner, tick = std::move(tick), done = std::move(done)] {
            if (owner.expired() || left_ <= 0) return;
            --left_;
            // From 3, `tick` gets 2, 1, 0; `done` follows that last call.
            if (tick) tick(left_);
            if (left_ > 0) return;
            // Cancelling before `done` keeps a countdown restarted there alive.
            stop();
            if (done) done();
        },
        owner);
}

void Countdown::stop() {
    if (scheduler_) scheduler_->cancel(timer_);
}

}  // namespace steps
