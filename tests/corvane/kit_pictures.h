// Pictures the loopback kit server hands out in the kit's tests: PNG bytes made on the spot.
#pragma once

#include <string>

#include "stage/image_codec.h"

namespace kit_test {

inline std::string pngBytes(int w, int h, uint32_t argb) {
    const auto bytes = stage::encodePng(stage::Pixmap(w, h, argb));
    return {bytes.begin(), bytes.end()};
}

}  // namespace kit_test
