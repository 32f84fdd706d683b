// A renderer with no window: SDL's software renderer drawing into a surface in memory. Tests and tools use it
// to draw any frame and keep it as pixels or a PNG; it needs no video driver.
#pragma once

#include <memory>
#include <string>

#include "stage/render/renderer.h"

struct SDL_Surface;

namespace stage {

class HeadlessRenderer {
  public:
    explicit HeadlessRenderer(std::string picturesDir = GAME_ASSETS_DIR "/pictures", int width = 1280,
                              int height = 768);
    ~HeadlessRenderer();
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    // False when SDL could not make the surface or the renderer (logged); drawing then does nothing.
    bool ok() const { return renderer_ != nullptr; }

    void draw(const Stage& stage) {
        if (renderer_) renderer_->draw(stage);
    }
    Pixmap capture() const { return renderer_ ? renderer_->capture() : Pixmap{}; }
    bool savePng(const std::string& path) const { return renderer_ && renderer_->savePng(path); }

    Renderer& renderer() { return *renderer_; }
    SDL_Renderer* sdl() const { return sdl_; }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace stage
