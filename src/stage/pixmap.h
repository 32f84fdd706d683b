// CPU pixels: what text fields, bitmaps and filters produce and the renderer uploads.
// Pixels are 0xAARRGGBB, not premultiplied, rows top to bottom.
#pragma once

#include <cstdint>
#include <vector>

namespace stage {

struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Pixmap() = default;
    Pixmap(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace stage
