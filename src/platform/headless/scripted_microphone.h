// A microphone tests play: set a steady level, or blow() at a level for a while on the virtual clock, after
// which the level falls back to the steady one. setAvailable(false) plays a device without one (or denied).
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/clock.h"
#include "platform/microphone.h"

namespace platform::headless {

class ScriptedMicrophone final : public Microphone {
  public:
    explicit ScriptedMicrophone(const Clock& clock) : clock_(clock) {}

    bool start() override {
        started_ = available_;
        return available_;
    }
    void stop() override { started_ = false; }
    bool available() const override { return available_; }
    int activityLevel() const override {
        if (!started_) return 0;
        if (clock_.nowMs() < blowUntil_) return blowLevel_;
        return level_;
    }

    void setAvailable(bool available) {
        available_ = available;
        if (!available) started_ = false;
    }
    void setLevel(int level) { level_ = std::clamp(level, 0, 100); }
    void blow(int level, uint64_t durationMs) {
        blowLevel_ = std::clamp(level, 0, 100);
        blowUntil_ = clock_.nowMs() + durationMs;
    }
    bool listening() const { return started_; }

  private:
    const Clock& clock_;
    bool available_ = true;
    bool started_ = false;
    int level_ = 0;
    int blowLevel_ = 0;
    uint64_t blowUntil_ = 0;
};

}  // namespace platform::headless
