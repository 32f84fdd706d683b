#include "platform/sdl/event_translator.h"

#include <algorithm>
#include <cstdint>

#include "base/log.h"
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
    if (k.keysym.sym == SDLK_F11 && fullscreenSwitch_) {
        // Held, it would flip the window at every repeat.
        if (down && !k.repeat) fullscreenSwitch_();
        return;
    }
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
    const int code = gameKeyCode(k.keysym.sym);
    // Both open the leave screen on top: a press under way ends before it, on the screen it began on.
    if (down && (code == keys::BACK || code == keys::MENU)) cancelPresses();
    input_.pushKey(down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, code);
}

void EventTranslator::pointer(InputEvent::Kind kind, int64_t id, double windowX, double windowY) {
    using Kind = InputEvent::Kind;
    // Held at the window's edge, as a finger is at the screen's.
    windowX = std::clamp(windowX, 0.0, static_cast<double>(input_.windowWidth()));
    windowY = std::clamp(windowY, 0.0, static_cast<double>(input_.windowHeight()));
    if (kind == Kind::PointerUp && cancelled_.erase(id) > 0) return;  // its press was ended already
    if (kind == Kind::PointerDown) {
        cancelled_.erase(id);
        // A second down with no up between: the release was lost (let go where we could not see it). The
        // old press ends where it was before the new one starts.
        if (input_.pressed(id)) input_.cancelPresses();
    }
    input_.pushPointer(kind, id, windowX, windowY);
}

bool EventTranslator::cancelPresses() {
    const std::vector<int64_t> ended = input_.cancelPresses();
    cancelled_.insert(ended.begin(), ended.end());
    return !ended.empty();
}

void EventTranslator::deactivate(bool holdBack) {
    const bool pressEnded = cancelPresses();
    if ((pressEnded && holdBack) || !heldBack_.empty()) {
        heldBack_.push_back(false);
        return;
    }
    lifecycle_.deactivate();
}

void EventTranslator::activate() {
    if (!heldBack_.empty()) {
        heldBack_.push_back(true);
        return;
    }
    lifecycle_.activate();
}

void EventTranslator::startPump() {
    for (const bool active : heldBack_) {
        if (active)
            lifecycle_.activate();
        else
            lifecycle_.deactivate();
    }
    heldBack_.clear();
}

void EventTranslator::translate(const SDL_Event& e) {
    using Kind = InputEvent::Kind;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            pointer(e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, 0, e.button.x,
                    e.button.y);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            pointer(Kind::PointerMove, 0, e.motion.x, e.motion.y);
            return;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // Some systems turn the wheel's sense round ("natural scrolling"); the player's turn is what
            // counts.
            const double notches =
                e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
            const double x = std::clamp(static_cast<double>(e.wheel.mouseX), 0.0,
                                        static_cast<double>(input_.windowWidth()));
            const double y = std::clamp(static_cast<double>(e.wheel.mouseY), 0.0,
                                        static_cast<double>(input_.windowHeight()));
            input_.pushWheel(x, y, notches);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown
                              : e.type == SDL_FINGERUP ? Kind::PointerUp
                                                       : Kind::PointerMove;
            // Fingers are numbered from 1 so they never collide with the mouse's 0.
            const int64_t id = static_cast<int64_t>(e.tfinger.fingerId) + 1;
            pointer(kind, id, e.tfinger.x * input_.windowWidth(), e.tfinger.y * input_.windowHeight());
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
                    activate();
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    deactivate(true);
                    return;
                default:
                    return;
            }
        case SDL_APP_WILLENTERBACKGROUND:
            // A phone may end a background app before the next pump: the game hears of it at once, so that
            // it writes its stores now.
            deactivate(false);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            activate();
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

bool toggleFullscreen(SDL_Window* window) {
    if (!window) return false;
    // The window's size before full screen, kept with the window: a desktop without a window manager gives
    // no word of the size coming back, and the stage would stay stretched to the whole screen.
    constexpr const char* kWindowed = "windowedSize";
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    int w = 0, h = 0;
    if (!full) SDL_GetWindowSize(window, &w, &h);
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        base::log(std::string("[game] cannot switch full screen: ") + SDL_GetError());
        return full;
    }
    if (!full) {
        SDL_SetWindowData(window, kWindowed, reinterpret_cast<void*>((static_cast<intptr_t>(w) << 16) | h));
    } else if (const auto packed = reinterpret_cast<intptr_t>(SDL_GetWindowData(window, kWindowed));
               packed > 0) {
        SDL_SetWindowSize(window, static_cast<int>(packed >> 16), static_cast<int>(packed & 0xFFFF));
    }
    return !full;
}

}  // namespace platform::sdl
