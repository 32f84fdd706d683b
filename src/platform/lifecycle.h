// The app's life as the game sees it: it becomes active (in front, with focus), inactive (another window took
// focus, minimised, sent to the background on a phone), and it is about to end. The pump turns window and
// mobile events into these; repeated signals of the same state (focus gained and then restored) give one
// event.
#pragma once

#include <deque>
#include <optional>

namespace platform {

class Lifecycle {
  public:
    enum class Event { Activate, Deactivate, Exiting };

    // Called by the pump. Activate and Deactivate are queued only when they change the state; Exiting only
    // once.
    void activate();
    void deactivate();
    void exiting();

    std::optional<Event> poll();
    bool active() const { return active_; }

    // The game asks the app to end (a "quit" button); the app's loop checks exitRequested() and winds down.
    void exit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }

  private:
    bool active_ = true;
    bool exitingSent_ = false;
    bool exitRequested_ = false;
    std::deque<Event> queue_;
};

}  // namespace platform
