// A countdown shown to the player: from `from`, one down every `tickMs`, each new number handed to `tick`,
// and `done` once it reaches 0. It holds its owner weakly: a step that is gone hears no more ticks.
#pragma once

#include <functional>
#include <memory>

#include "stage/scheduler.h"

namespace steps {

class Countdown {
  public:
    void start(stage::Scheduler& scheduler, std::weak_ptr<const void> owner, int from, double tickMs,
               std::function<void(int)> tick, std::function<void()> done);
    void stop();
    int left() const { return left_; }
    bool running() const { return scheduler_ && scheduler_->active(timer_); }

  private:
    stage::Scheduler* scheduler_ = nullptr;
    stage::TimerId timer_ = 0;
    int left_ = 0;
};

}  // namespace steps
