// Answers a scripted service owes: each runs at its time on the virtual clock, from the service's poll(), or
// inside the call that asked when the service is scripted to answer at once (delay 0 and atOnce).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/clock.h"

namespace platform::headless {

class DueCalls {
  public:
    explicit DueCalls(const Clock& clock) : clock_(clock) {}

    // Answering at once runs every answer inside the call that asked, whatever its delay.
    void setAtOnce(bool on) { atOnce_ = on; }
    bool atOnce() const { return atOnce_; }

    void add(uint64_t delayMs, std::function<void()> call) {
        if (atOnce_) {
            call();
            return;
        }
        due_.push_back({clock_.nowMs() + delayMs, std::move(call)});
    }
    // Runs the due answers in the order they were owed; answers they owe in turn wait for the next poll.
    void run() {
        const uint64_t nowMs = clock_.nowMs();
        std::vector<Due> ready;
        for (auto it = due_.begin(); it != due_.end();) {
            if (it->atMs <= nowMs) {
                ready.push_back(std::move(*it));
                it = due_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& d : ready) d.call();
    }
    bool empty() const { return due_.empty(); }

  private:
    struct Due {
        uint64_t atMs;
        std::function<void()> call;
    };
    const Clock& clock_;
    std::vector<Due> due_;
    bool atOnce_ = false;
};

// What every scripted service that answers by the virtual clock shares: whether it is there at all, how long
// its answers take, and answering inside the call instead. `Service` is the interface it stands in for; each
// of them has isSupported() and poll().
template <class Service>
class DueService : public Service {
  public:
    explicit DueService(const Clock& clock) : due_(clock) {}

    bool isSupported() const override { return supported_; }
    // Answers come by the virtual clock, whatever time the caller passes.
    void poll(uint64_t) override { due_.run(); }

    // Script.
    void setSupported(bool on) { supported_ = on; }
    void setAtOnce(bool on) { due_.setAtOnce(on); }
    void setAnswerDelayMs(uint64_t ms) { delayMs_ = ms; }

  protected:
    // Owes `call`, due after the scripted delay (or now, answering at once).
    void answerLater(std::function<void()> call) { due_.add(delayMs_, std::move(call)); }

  private:
    DueCalls due_;
    bool supported_ = true;
    uint64_t delayMs_ = 100;
};

}  // namespace platform::headless
