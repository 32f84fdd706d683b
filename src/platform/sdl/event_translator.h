// Turns SDL events into the platform's queues: pointers and keys into Input, focus and background changes
// into Lifecycle, the tilt keys into the keyboard accelerometer when the desktop uses one. With the keyboard
// accelerometer the tilt and shake keys (Left, Right, S) are device input only and never reach the game's key
// handlers; without it (a real sensor) they are ordinary keys.
//
// SDL reports a touch twice (the touch and a mouse event made from it) and, on some systems, a mouse click
// twice (the click and a touch made from it). Only the original is kept: mouse events made from touches and
// touch events made from the mouse are dropped, so one finger is one pointer.
#pragma once

#include <SDL.h>

#include "platform/accelerometer.h"
#include "platform/input.h"
#include "platform/lifecycle.h"

namespace platform::sdl {

class EventTranslator {
  public:
    // keyboardTilt may be null (the device has a real sensor).
    EventTranslator(Input& input, Lifecycle& lifecycle, KeyboardAccelerometer* keyboardTilt)
        : input_(input), lifecycle_(lifecycle), keyboardTilt_(keyboardTilt) {}

    void translate(const SDL_Event& e);

    // The code the game gets for an SDL key: BACK, MENU and SEARCH for their keys, else the SDL key code.
    static int gameKeyCode(SDL_Keycode key);

  private:
    void key(const SDL_KeyboardEvent& k, bool down);

    Input& input_;
    Lifecycle& lifecycle_;
    KeyboardAccelerometer* keyboardTilt_;
};

}  // namespace platform::sdl
