// Turns SDL events into the platform's queues: pointers and keys into Input, focus and background changes
// into Lifecycle, the tilt keys into the keyboard accelerometer when the desktop uses one. With the keyboard
// accelerometer the tilt and shake keys (Left, Right, S) are device input only and never reach the game's key
// handlers; without it (a real sensor) they are ordinary keys.
//
// SDL reports a touch twice (the touch and a mouse event made from it) and, on some systems, a mouse click
// twice (the click and a touch made from it). Only the original is kept: mouse events made from touches and
// touch events made from the mouse are dropped, so one finger is one pointer.
//
// The game was made for a touch screen, where a finger cannot leave the screen and nothing comes between a
// press and its lift. The desktop keeps to that: a pointer outside the window (a drag carried past its edge)
// is held at the edge, and a press is ended where it is, with an up, when the window loses the focus or the
// back or menu key opens the leave screen over it; the release that follows later is not sent again. The
// game hears of that focus loss one pump later, so the up reaches the screen the press began on and not the
// resume screen that then covers it: otherwise an item held in the hand would stay stuck to the pointer. A
// phone going to the background is passed on at once (the game writes its stores then).
//
// The mouse wheel goes to Input as turns at the mouse's place (a touchpad's two-finger scroll gives parts of
// a notch); its sense is the player's, also where the system turns it round.
//
// F11 is the desktop's own key: it switches the window to full screen and back, for a parent who wants the
// whole screen for the child. It is no key of the game (so it never holds the sound off either); with no
// switch given it stays an ordinary key.
#pragma once

#include <SDL.h>

#include <functional>
#include <set>
#include <vector>

#include "platform/accelerometer.h"
#include "platform/input.h"
#include "platform/lifecycle.h"

namespace platform::sdl {

class EventTranslator {
  public:
    // keyboardTilt may be null (the device has a real sensor).
    EventTranslator(Input& input, Lifecycle& lifecycle, KeyboardAccelerometer* keyboardTilt)
        : input_(input), lifecycle_(lifecycle), keyboardTilt_(keyboardTilt) {}

    // Called by the pump before it translates a new batch: passes on the focus changes held back above.
    void startPump();
    void translate(const SDL_Event& e);

    // The code the game gets for an SDL key: BACK, MENU and SEARCH for their keys, else the SDL key code.
    static int gameKeyCode(SDL_Keycode key);

    // What F11 does: called once per press.
    void setFullscreenSwitch(std::function<void()> flip) { fullscreenSwitch_ = std::move(flip); }

  private:
    void key(const SDL_KeyboardEvent& k, bool down);
    void pointer(InputEvent::Kind kind, int64_t id, double windowX, double windowY);
    // Ends the presses under way; true when there was one.
    bool cancelPresses();
    void activate();
    // holdBack: a press it ends makes the game hear of it one pump later.
    void deactivate(bool holdBack);

    Input& input_;
    Lifecycle& lifecycle_;
    KeyboardAccelerometer* keyboardTilt_;
    // Pointers whose press was ended for them: their own release is dropped.
    std::set<int64_t> cancelled_;
    // Focus changes held back until the next pump, in order (true: activate).
    std::vector<bool> heldBack_;
    std::function<void()> fullscreenSwitch_;
};

// Flips the window between full screen (at the desktop's own size, the stage stretched to it) and the window
// it was; true when it is full screen afterwards.
bool toggleFullscreen(SDL_Window* window);

}  // namespace platform::sdl
