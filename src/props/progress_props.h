// Progress clips that any step can fill by segments.
#pragma once

#include "props/prop.h"

namespace props {

// A progress clip of `segments` segments of 20 frames, each stopping at its end (frames 20, 40, ...); the
// step plays each one from its first frame (2, 21, 41, ...).
inline constexpr int kMaxSegments = 6;
const FrameTable& segmentProgressTable(int segments);

}  // namespace props
