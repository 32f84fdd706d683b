// Pointer and key input, queued by the platform's event pump and drained by the game loop once per tick.
//
// Pointers: the mouse and touch fingers give the same three events (down, move, up). Each event carries the
// position in window pixels and the same point on the 1280x768 stage, which is stretched to the window in
// both directions (no aspect kept, no bars), so stage = window * (1280 / width, 768 / height).
//
// The mouse wheel: one event per turn, in notches (positive: turned away from the player, which brings the
// top of a list into view), at the mouse's place.
//
// Keys: the game reads three device keys (platform::keys::BACK, MENU, SEARCH); the pump maps the physical
// keys onto them. Any other key is passed through with the pump's own key code.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace platform {

// The device keys the game reads.
namespace keys {
inline constexpr int BACK = 0x01000016;
inline constexpr int MENU = 0x01000012;
inline constexpr int SEARCH = 0x0100001F;
}  // namespace keys

inline constexpr int kStageWidth = 1280;
inline constexpr int kStageHeight = 768;

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp, Quit };
    Kind kind = Kind::PointerMove;
    // The mouse is pointer 0; a finger keeps its own id from down to up.
    int64_t pointerId = 0;
    bool primary = true;
    double windowX = 0, windowY = 0;
    double stageX = 0, stageY = 0;
    int keyCode = 0;
    // Wheel: notches turned.
    double wheel = 0;
};

struct StagePoint {
    double x = 0, y = 0;
};

class Input {
  public:
    // The window's size in pixels; until told otherwise the window is taken to be the stage's size.
    void setWindowSize(int width, int height);
    int windowWidth() const { return width_; }
    int windowHeight() const { return height_; }
    StagePoint toStage(double windowX, double windowY) const;

    void pushPointer(InputEvent::Kind kind, int64_t pointerId, double windowX, double windowY);
    // Whether a pointer is down: its down was queued and its up not yet.
    bool pressed(int64_t pointerId) const { return pressed_.contains(pointerId); }
    // Ends every press still down with an up where its pointer was last seen, and returns their ids. For a
    // press the player can no longer finish on this screen (the window lost the focus, a dialog is about to
    // cover it): the game sees the finger lift where it was, not the release that comes later elsewhere.
    std::vector<int64_t> cancelPresses();
    // A wheel turn of `notches` with the mouse at a window point (a turn of 0 or no number is dropped).
    void pushWheel(double windowX, double windowY, double notches);
    void pushKey(InputEvent::Kind kind, int keyCode);
    void pushQuit();

    // The oldest queued event, if any.
    std::optional<InputEvent> poll();
    bool empty() const { return queue_.empty(); }
    // Stays true once a quit was queued (closing the window), even after the event was polled.
    bool quitRequested() const { return quit_; }

  private:
    // Queues `e` at a window point and the same point on the stage.
    void queueAt(InputEvent e, double windowX, double windowY);
    int width_ = kStageWidth;
    int height_ = kStageHeight;
    bool quit_ = false;
    static constexpr int64_t kNoFinger = -1;
    int64_t primaryFinger_ = kNoFinger;
    struct WindowPoint {
        double x = 0, y = 0;
    };
    std::map<int64_t, WindowPoint> pressed_;
    std::deque<InputEvent> queue_;
};

}  // namespace platform
