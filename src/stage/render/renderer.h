// Draws the stage with an SDL_Renderer: a window's, or a software one on a surface (see headless.h).
//
// The 1280 by 768 stage is stretched to the output in both directions (the aspect is not kept). Each frame
// clears to the background colour and walks the tree in display order: hidden objects and their subtrees are
// skipped, alpha multiplies down the tree, transforms concatenate.
//
// How each kind of object reaches the screen:
//  - Picture: its SVG ("<pictures>/<id>.svg") is rasterised at the size it is shown (picture size times the
//    window's scale times the object's own absolute scale, rounded up to a power of 1.25 so that a tween of
//    scale re-rasterises a handful of times, not every frame) and kept as a texture. Without skew it is drawn
//    with SDL_RenderCopyExF (rotation, flips, scale, alpha); only a skewed one is drawn as two textured
//    triangles, which costs several times more on the software renderer. A missing or unreadable SVG is
//    logged once and draws nothing.
//  - Shape: a filled rectangle; a rotated or skewed one goes through geometry.
//  - Text field and bitmap: their CPU pixels are uploaded to a texture, again only when their version moves.
//  - An object with filters: its subtree is drawn into an offscreen texture, read back, filtered on the CPU
//    once and cached. The cache is kept while a cheap signature of the subtree (children, frames, pictures,
//    transforms relative to the object, filters, versions) stays the same, so a glow on a still or merely
//    moving or fading object costs one textured copy per frame.
//
//  - An object with a mask or with a colour transform beyond what texture modulation draws (offsets,
//    multipliers above 1) goes the same offscreen way: its subtree's pixels get the colour transform, then
//    the mask's alpha (the mask drawn where it stands on the stage), then the filters, and are cached the
//    same. Tints (multipliers up to 1) and alpha are texture modulation and cost nothing extra.
//
// A frame is walked twice only when it needs pictures not yet rasterised: the first walk collects them, they
// are rasterised on a few threads together (a new screen's tens of pictures), and the frame is drawn again.
// A screen that is known to come next can have its pictures made ahead (prepare): worker threads rasterise
// them while the frames before it are drawn, and draw() makes them into textures, so the screen's first
// frame finds them ready.
// Opaque pictures drawn straight (no rotation, fade or tint) are copied without blending.
//
// Nothing is allocated per frame once every texture exists: caches are keyed by stable keys (picture ids,
// object addresses checked against a weak reference) and entries of objects that are gone are swept. A
// picture whose instances are all gone loses its textures within ten frames, and all pictures' textures stay
// under a budget, so a long session stays bounded.
//
// With a stretched aspect a rotated picture is placed as an unskewed rotation of the right width and height,
// which is exact whenever the output keeps the stage's aspect and within a pixel or so otherwise.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "stage/geometry.h"
#include "stage/pixmap.h"
#include "stage/render/object_painter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace stage {

class Stage;
class DisplayObject;

// What the last frame did, by kind of call; the tests read it to check which path an object took and that
// caches hold.
struct RenderStats {
    int copies = 0;        // SDL_RenderCopyF / SDL_RenderCopyExF
    int geometry = 0;      // SDL_RenderGeometry quads
    int fills = 0;         // SDL_RenderFillRectF
    int rasterised = 0;    // SVG rasterisations in this frame
    int64_t rasterisedPixels = 0;  // their pixels, all together
    int prepared = 0;      // pictures made ahead (prepare) that became textures in this frame
    int uploads = 0;       // text and bitmap pixels sent to a texture
    int filterPasses = 0;  // filtered pictures computed
    int culled = 0;        // pictures, texts, bitmaps and shapes left out: an opaque full-screen one covers them
};

// One textured copy as it was issued, so a benchmark can replay the frame with SDL alone.
struct CopyRecord {
    SDL_Texture* texture = nullptr;
    float x = 0, y = 0, w = 0, h = 0;  // destination rectangle before rotation
    double angleDeg = 0;               // clockwise, about (cx, cy) relative to the rectangle
    float cx = 0, cy = 0;
    bool flipVertical = false;
    uint8_t alpha = 255;
};

class Renderer {
  public:
    // `sdl` stays owned by the caller and must outlive the renderer. Pictures are read from `picturesDir`.
    Renderer(SDL_Renderer* sdl, std::string picturesDir, int outputWidth, int outputHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The output's size in pixels (after a window resize). Pictures are re-rasterised for the new scale.
    void setOutputSize(int width, int height);
    int outputWidth() const;
    int outputHeight() const;
    // Output pixels per stage unit, horizontally and vertically.
    double scaleX() const;
    double scaleY() const;

    // The colour the frame is cleared to, 0xRRGGBB (white by default).
    void setBackground(uint32_t rgb);

    // Draws one frame into the SDL renderer's current target. Presenting is the caller's (after capture(), if
    // it wants the pixels: a window's back buffer is undefined once presented).
    void draw(const Stage& stage);

    const RenderStats& lastFrame() const;

    // The whole output as pixels, and as a PNG file; savePng logs and returns false when it cannot write.
    Pixmap capture() const;
    bool savePng(const std::string& path) const;

    // Every textured copy of the following frames is appended to `sink` (nullptr stops it).
    void recordCopies(std::vector<CopyRecord>* sink);

    // Textures held by the caches, for tests and memory checks.
    size_t cachedTextures() const;
    // Pictures' textures are released when no instance of the picture is left (the content library's
    // pictures) and, beyond this many bytes in all, least recently drawn first (48 MB unless set).
    void setPictureBudget(size_t bytes);
    size_t pictureBytes() const;

    // Pictures made ahead of a screen that is coming: every picture of `obj` (hidden ones too) as it would
    // be drawn under a parent at `parentToStage` (stage units), and of the clips inside it at every frame
    // they can show (they play on, or are sent to other frames, from the screen's first frame), rasterised on worker threads while frames go
    // on and made into textures by a later draw() on this thread. A frame that needs one of them before it
    // is made waits for it instead of making it again. The pictures are kept while the returned ticket lives
    // and, once it is gone, while an instance of them is on show (then released as any other).
    std::shared_ptr<const void> prepare(const DisplayObject& obj, const Matrix& parentToStage);
    // Waits for every picture being made ahead and makes their textures (tests and benchmarks).
    void finishPreparing();
    // Pictures asked for ahead and not yet textures; whether their workers have all finished.
    size_t preparing() const;
    bool preparedReady() const;

    // Draws objects into pixels for the stage's snapshots (see Stage::drawInto); each draw() hands it to
    // the stage it draws.
    ObjectPainter& painter();

  private:
    struct Impl;
    class Painter;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<Painter> painter_;
};

// Writes pixels to a PNG file through SDL_image; logs and returns false on failure.
bool savePixmapPng(const Pixmap& pixmap, const std::string& path);

}  // namespace stage
