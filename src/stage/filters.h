// Glow and drop shadow on the CPU, as the editor shows them. The renderer computes a filtered picture once
// per (pixels, filters, scale) and caches it; nothing here runs per frame.
//
// How one filter looks: take the source's alpha, blur it with `quality` passes of a box blur blurX wide and
// blurY high, multiply by `strength` (clamped to 1), tint it with `color` at `alpha`, then
//   outer: draw it under the source (knockout: show only the part outside the source);
//   inner: the same is done with the inverted alpha (the outside's), kept inside the source's shape and
//          laid over it (knockout: only that inner rim, the source's own colours gone).
// A drop shadow is that, moved by `distance` along `angleDeg` (0 = right, 90 = down, as on screen), the move
// rounded to whole output pixels.
// Several filters apply in order, each to the result of the one before.
#pragma once

#include <vector>

#include "stage/display_object.h"
#include "stage/pixmap.h"

namespace stage {

// The filtered picture. It is larger than `src` by however far the effects reach (an outer blur's radius,
// a shadow's distance); *padLeft and *padTop (when given) receive where src's top-left corner lies in it,
// so the renderer draws the result at (-padLeft, -padTop) in the picture's pixel space.
//
// `scale` is the picture's pixels per stage unit (the window's scale): blur sizes and distances are in stage
// units, as the editor sets them. Values outside what the runtime allows (quality outside 1..15, blur outside
// 0..255, negative strength) are logged and clamped; a blur is at most 255 output pixels at any scale.
Pixmap applyFilters(const Pixmap& src, const std::vector<Filter>& filters, double scale = 1.0,
                    int* padLeft = nullptr, int* padTop = nullptr);

}  // namespace stage
