#include "platform/sdl/event_translator.h"

#include "platform/input.h"

namespace platform::sdl {

int EventTranslator::gameKeyCode(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return keys::BACK;
        case SDLK_MENU:
        case SDLK_F1:
            return keys::MENU;
        case SDLK_AC_SEARCH:
        case SDLK_F3:
            return keys::SEARCH;
        default:
            return static_cast<int>(key);
    }
}

void EventTranslator::key(const SDL_KeyboardEvent& k, bool down) {
    if (keyboardTilt_) {
        using Control = KeyboardAccelerometer::Control;
        const SDL_Keycode code = k.keysym.sym;
        const bool tiltKey = code == SDLK_LEFT || code == SDLK_RIGHT || code == SDLK_s;
        if (tiltKey) {
            const Control c = code == SDLK_LEFT    ? Control::TiltLeft
                              : code == SDLK_RIGHT ? Control::TiltRight
                                                   : Control::Shake;
            // Holding S shakes once; shaking again needs a new press.
            if (down && !k.repeat) keyboardTilt_->press(c);
            if (!down) keyboardTilt_->release(c);
            // These keys move the device, they are not keys of the game: passed on, they would reach the
            // leave dialog's "any other key holds the sound off" and mute the game at every keyboard tilt.
            return;
        }
    }
    // A held key repeats; the game wants one back or menu press per press.
    if (k.repeat) return;
    input_.pushKey(down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, gameKeyCode(k.keysym.sym));
}

void EventTranslator::translate(const SDL_Event& e) {
    using Kind = InputEvent::Kind;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            input_.pushPointer(e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, 0,
                               e.button.x, e.button.y);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            input_.pushPointer(Kind::PointerMove, 0, e.motion.x, e.motion.y);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown
                              : e.type == SDL_FINGERUP ? Kind::PointerUp
                                                       : Kind::PointerMove;
            // Fingers are numbered from 1 so they never collide with the mouse's 0.
            const int64_t id = static_cast<int64_t>(e.tfinger.fingerId) + 1;
            input_.pushPointer(kind, id, e.tfinger.x * input_.windowWidth(),
                               e.tfinger.y * input_.windowHeight());
            return;
        }
        case SDL_KEYDOWN:
            key(e.key, true);
            return;
        case SDL_KEYUP:
            key(e.key, false);
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    input_.setWindowSize(e.window.data1, e.window.data2);
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    lifecycle_.activate();
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    lifecycle_.deactivate();
                    return;
                default:
                    return;
            }
        case SDL_APP_WILLENTERBACKGROUND:
            lifecycle_.deactivate();
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            lifecycle_.activate();
            return;
        case SDL_APP_TERMINATING:
            lifecycle_.exiting();
            return;
        case SDL_QUIT:
            lifecycle_.exiting();
            input_.pushQuit();
            return;
        default:
            return;
    }
}

}  // namespace platform::sdl
