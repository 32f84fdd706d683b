// Helpers for the runtime's tests: a stage driven by a virtual clock, captured log lines, and a trace that
// handlers append to so a test can compare what ran, in order, with one string.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stage/log.h"
#include "stage/picture.h"
#include "stage/stage.h"

namespace stage_test {

// Takes the log lines for as long as it lives.
class LogCapture {
  public:
    LogCapture() {
        previous_ = stage::setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { stage::setLogSink(std::move(previous_)); }
    bool contains(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

  private:
    stage::LogSink previous_;
};

// Space-separated words, so an expectation reads "1 2 3".
struct Trace {
    std::string text;
    void add(const std::string& word) { text += text.empty() ? word : " " + word; }
    std::string take() { return std::exchange(text, {}); }
};

inline std::shared_ptr<stage::Shape> box(const std::string& name, stage::Rect r) {
    auto s = std::make_shared<stage::Shape>(r, 0xFF000000);
    s->setName(name);
    return s;
}

inline std::shared_ptr<stage::Container> group(const std::string& name, double x = 0, double y = 0) {
    auto c = std::make_shared<stage::Container>();
    c->setName(name);
    c->setPosition(x, y);
    return c;
}

// A stage at virtual time 0, one frame per tick at 30 fps.
class StageTest : public ::testing::Test {
  protected:
    static constexpr double kFrameMs = 1000.0 / 30;
    std::shared_ptr<stage::Stage> stage = std::make_shared<stage::Stage>();
    double nowMs = 0;
    LogCapture logs;
    Trace trace;

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            stage->tick(nowMs);
            nowMs += kFrameMs;
        }
    }
    // A pointer gesture dispatched at once, as a tick's input phase would.
    void down(double x, double y) { stage->queuePointerDown(x, y), stage->dispatchQueuedInput(); }
    void move(double x, double y) { stage->queuePointerMove(x, y), stage->dispatchQueuedInput(); }
    void up(double x, double y) { stage->queuePointerUp(x, y), stage->dispatchQueuedInput(); }
    void tap(double x, double y) { down(x, y), up(x, y); }
};

}  // namespace stage_test
