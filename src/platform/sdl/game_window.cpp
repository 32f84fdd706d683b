#include <SDL.h>

#include <algorithm>

#include "platform/input.h"
#include "platform/platform.h"

namespace platform {

SDL_Window* createGameWindow(const char* title) {
    int w = kStageWidth;
    int h = kStageHeight;
    // A screen smaller than the stage (a small laptop, a 720-line display) would leave the window's top and
    // bottom beyond its edges; the window takes the room there is instead, and the stage stretches to it.
    SDL_Rect usable{};
    const int display = 0;
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        w = std::min(w, usable.w);
        h = std::min(h, usable.h);
    }
    return SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

}  // namespace platform
