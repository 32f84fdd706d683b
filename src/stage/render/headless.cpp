#include "stage/render/headless.h"

#include <SDL.h>

#include "stage/log.h"

namespace stage {

HeadlessRenderer::HeadlessRenderer(std::string picturesDir, int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        log(std::string("[HeadlessRenderer] no surface: ") + SDL_GetError());
        return;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        log(std::string("[HeadlessRenderer] no software renderer: ") + SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdl_, std::move(picturesDir), width, height);
}

HeadlessRenderer::~HeadlessRenderer() {
    // The textures go before the SDL renderer that made them, and that before its surface.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace stage
