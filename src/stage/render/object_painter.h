// What the stage needs of a renderer to draw a display object into pixels (BitmapData snapshots), kept apart
// from renderer.h so the stage's header stays free of SDL.
#pragma once

#include <cstdint>

#include "stage/geometry.h"
#include "stage/pixmap.h"

namespace stage {

class DisplayObject;

class ObjectPainter {
  public:
    virtual ~ObjectPainter() = default;
    // `obj`'s content (its children and pictures; not its own transform, alpha, colour transform, mask or
    // filters) drawn through `m` (object space to pixels) into a new width by height picture, transparent
    // where nothing is drawn. Colours are straight, not premultiplied.
    virtual Pixmap paint(const DisplayObject& obj, const Matrix& m, int width, int height) = 0;
    // The colour the renderer clears its frames to, 0xRRGGBB: what a snapshot of the stage lies on.
    virtual uint32_t background() const = 0;
};

}  // namespace stage
