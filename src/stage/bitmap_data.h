// Pixels the game paints at run time: the cake a child bites into, a plate that fills with icing, a photo of
// the finished dish. Everything here runs on the CPU over a Pixmap (0xAARRGGBB, not premultiplied); the
// renderer uploads the pixels again only when version() has moved since its last upload.
//
// Every operation is bounds-safe: rectangles and draws are clipped to the bitmap, reads outside it give 0,
// writes outside it are ignored, and a zero-size bitmap accepts every call and does nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "stage/geometry.h"
#include "stage/pixmap.h"

namespace stage {

// How draw() combines a source pixel with the one beneath it.
enum class BlendMode {
    Normal,  // source over destination
    Erase,   // destination alpha times (1 - source alpha); the source's colour is ignored
};

class BitmapData {
  public:
    // A transparent bitmap keeps per-pixel alpha; an opaque one forces every pixel's alpha to 0xFF,
    // including the fill colour's. Negative sizes count as zero.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    // Adopts decoded or rendered pixels (see image_codec.h).
    explicit BitmapData(Pixmap pixels, bool transparent = true);

    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    bool transparent() const { return transparent_; }
    Rect rect() const { return {0, 0, static_cast<double>(width()), static_cast<double>(height())}; }
    const Pixmap& pixels() const { return pixels_; }

    // Counts changes to the pixels. Calls that turn out to touch no pixel (clipped away, zero size) leave it.
    uint64_t version() const { return version_; }
    // The pixel box the latest change touched, so that a texture one change behind needs only that part
    // uploaded (a bite out of a stage-size mask sends the bite's box, not the stage).
    const Rect& lastChange() const { return lastChange_; }

    // 0 outside the bitmap.
    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);

    // Sets every pixel of the rectangle (no blending). Edges are rounded to whole pixels.
    void fillRect(const Rect& r, uint32_t argb);

    // Copies srcRect of src so that its top-left corner lands on destPoint. Without mergeAlpha pixels are
    // replaced; with it they are blended over what is there.
    void copyPixels(const Pixmap& src, const Rect& srcRect, Point destPoint, bool mergeAlpha = false);

    // Draws src through m (source pixel space to this bitmap's), each destination pixel sampled bilinearly
    // at its centre through the inverse transform, with the source's alpha times `alpha`.
    void draw(const Pixmap& src, const Matrix& m = {}, double alpha = 1.0,
              BlendMode mode = BlendMode::Normal);

    // Multiplies each pixel's alpha by the mask's alpha at the same place. The mask sits at the top-left
    // corner; where it does not reach, it counts as fully transparent (the pixels vanish), as a mask
    // on the stage hides whatever lies outside it.
    void applyAlphaMask(const Pixmap& mask);

    // A separate copy with its own version count.
    std::shared_ptr<BitmapData> clone() const;

  private:
    uint32_t fixAlpha(uint32_t argb) const { return transparent_ ? argb : (argb | 0xFF000000u); }
    void changed(int x0, int y0, int x1, int y1) {
        ++version_;
        lastChange_ = {static_cast<double>(x0), static_cast<double>(y0), static_cast<double>(x1 - x0),
                       static_cast<double>(y1 - y0)};
    }

    Pixmap pixels_;
    bool transparent_;
    uint64_t version_ = 0;
    Rect lastChange_;
};

// `src` drawn over `dst` with the source's alpha scaled by `alpha` (0..1): the one blend every CPU path uses.
uint32_t blendOver(uint32_t dst, uint32_t src, double alpha = 1.0);

// The picture flattened onto a solid background (its alpha ignored): every output pixel is opaque. Used when
// the whole stage is drawn into a picture that will be saved as a photo.
Pixmap opaqueCopy(const Pixmap& src, uint32_t background);

}  // namespace stage
