// What the stage needs of a renderer to draw a display object into pixels (BitmapData snapshots), kept apart
// from renderer.h so the stage's header stays free of SDL.
#pragma once

#include <cstdint>
#include <memory>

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
    // Pictures of `obj`, as it would stand under a parent at `parentToStage`, made ahead of its first
    // showing; they are kept while the returned ticket lives. Null: this painter makes none ahead.
    virtual std::shared_ptr<const void> prepare(const DisplayObject& obj, const Matrix& parentToStage) {
        (void)obj;
        (void)parentToStage;
        return nullptr;
    }
};

}  // namespace stage
