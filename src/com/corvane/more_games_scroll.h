// How the more-games panel's list moves: eleven recycled rows over any number of games, dragged by the
// finger, flung on release, driven by the arrows, with stops at both ends.
//
// Distances are in the panel's design units (a row is 128 high). The row container rests at y 384 at the top
// of the list; a drag moves it by the finger's travel each frame, a release flings it with half the largest
// recent frame's travel, and it glides on at 90 % a frame until under 1. A press that travels more than 3 in
// one frame is a scroll, not a tap. Each frame's movement is cut into steps of at most one row, and rows are
// recycled two at a time as the list passes 256 units, which is also when the stops are applied: with more
// than eleven games the list can pass its end by up to 75 units before it snaps back.
#pragma once

#include <vector>

namespace com::corvane {

class MoreGamesScroll {
  public:
    static constexpr int BTN_H = 128;
    static constexpr int BTN_BORDER_OFFSET = 75;
    static constexpr int BTN_SCROLL_SPD = 36;
    static constexpr int VISIBLE_BUTTONS_ON_SCREEN = 8;
    static constexpr int kRows = 11;
    static constexpr double kTopY = 3 * BTN_H;  // the container's y with the list at its top
    // The glide a notch of the wheel starts: at 90 % a frame it travels nine times this, about a row.
    static constexpr double kWheelSpeed = BTN_H / 9.0;

    MoreGamesScroll();

    // The number of games in the display order.
    void setCount(int n) { n_ = n; }
    int count() const { return n_; }

    // A press on the stage (not on an arrow) at the pointer's y; a release anywhere.
    void press(double pointerY);
    void release();
    // An arrow held: -1 up, +1 down; the press goes no further, so no drag starts.
    void arrow(int direction);
    // A mouse wheel turned by `notches` (positive: away from the player, towards the first games): the list
    // glides about a row a notch, as after a fling; turns add up, a turn the other way starts afresh. Not
    // while a finger or an arrow moves it.
    void wheel(double notches);
    // One frame with the pointer at that y.
    void frame(double pointerY);
    // Stops the list where it is (the panel was shown or hidden).
    void halt();

    double containerY() const { return contY_; }
    double shiftY() const { return shiftY_; }
    int glbTop() const { return glbTop_; }
    double speed() const { return speed_; }
    bool pressed() const { return pressed_; }
    bool scrolling() const { return scrolling_; }
    bool upShown() const;
    bool downShown() const;
    // The game index each row shows, top to bottom; a row at index i sits at y i x 128 in the container.
    const std::vector<int>& rows() const { return rows_; }

  private:
    void moveStep(double d);
    void shiftTop2Bot();
    void shiftBot2Top();

    int n_ = 0;
    double contY_ = kTopY;
    double shiftY_ = 512;
    int glbTop_ = 0;
    double speed_ = 0, largest_ = 0;
    int lastY_ = 0;
    int arrowSpeed_ = 0;
    bool pressed_ = false, pressedLast_ = false, scrolling_ = false;
    std::vector<int> rows_;
};

}  // namespace com::corvane
