#include "steps/bite_mask.h"

#include <algorithm>
#include <cmath>

namespace steps {

namespace {

// The pixels of one bite: opaque inside the circle, clear outside, in a box whose top-left corner is the
// whole pixel `origin`.
stage::Pixmap circlePixels(stage::Point centre, double radius, stage::Point& origin) {
    const int x0 = static_cast<int>(std::floor(centre.x - radius));
    const int y0 = static_cast<int>(std::floor(centre.y - radius));
    const int side = static_cast<int>(std::ceil(2 * radius)) + 2;
    stage::Pixmap px(side, side, 0x00000000);
    const double r2 = radius * radius;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double dx = x0 + x + 0.5 - centre.x, dy = y0 + y + 0.5 - centre.y;
            if (dx * dx + dy * dy <= r2) px.at(x, y) = 0xFF000000;
        }
    }
    origin = {static_cast<double>(x0), static_cast<double>(y0)};
    return px;
}

}  // namespace

void fillCircle(stage::BitmapData& into, stage::Point centre, double radius, uint32_t argb) {
    if (!(radius > 0)) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - radius)));
    const int x1 = std::min(into.width() - 1, static_cast<int>(std::ceil(centre.x + radius)));
    const int y0 = std::max(0, static_cast<int>(std::floor(centre.y - radius)));
    const int y1 = std::min(into.height() - 1, static_cast<int>(std::ceil(centre.y + radius)));
    const double r2 = radius * radius;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y;
            if (dx * dx + dy * dy <= r2) into.setPixel32(x, y, argb);
        }
    }
}

BiteMask::BiteMask(int width, int height)
    : mask_(std::make_shared<stage::BitmapData>(width, height, true, 0xFFFFFFFF)) {}

void BiteMask::bite(stage::Point centre, double radius) {
    eraser_.push_back({centre, radius});
    // A bite with no size or a centre that is no number erases nothing (it is still counted).
    if (!(radius > 0) || !std::isfinite(centre.x) || !std::isfinite(centre.y) || radius > 1e5) return;
    stage::Point origin;
    const stage::Pixmap circle = circlePixels(centre, radius, origin);
    // Placed on whole pixels, the sampling lands on the circle's own pixels: the hole is exact. One draw is
    // one change, so the mask's texture takes only this box.
    mask_->draw(circle, stage::Matrix{1, 0, 0, 1, origin.x, origin.y}, 1.0, stage::BlendMode::Erase);
}

}  // namespace steps
