// The renderer's view of objects whose pixels are made on the CPU (text fields, bitmaps) and of the CPU
// filters, kept in one place so the drawing code does not depend on how each of them is built.
#pragma once

#include <cstdint>
#include <vector>

#include "stage/display_object.h"
#include "stage/pixmap.h"

namespace stage::render {

struct CpuPixels {
    const Pixmap* pixmap = nullptr;  // nullptr: nothing to draw
    Rect local;                      // where the pixmap lies in the object's own space
    uint64_t version = 0;            // moves whenever the pixels do
    const void* source = nullptr;    // what the pixels belong to (a bitmap's shared data), for the cache key
    Rect changed;                    // pixels the latest change touched (bitmaps); empty: unknown
};

// The pixels of a text field (made at `scale` output pixels per unit) or of a bitmap; nothing for other
// kinds.
CpuPixels cpuPixels(const DisplayObject& obj, double scale);

// The filtered copy of `src` and where src's top-left lies in it.
Pixmap filtered(const Pixmap& src, const std::vector<Filter>& filters, double scale, int* padLeft,
                int* padTop);

}  // namespace stage::render
