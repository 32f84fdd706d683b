#include "steps/bite_mask.h"

#include <algorithm>
#include <cmath>

namespace steps {

namespace {
// The eraser's fill: only its alpha matters to the erase.
constexpr uint32_t kEraserFill = 0xFFFF0000;
constexpr double kRimWidth = 5;

bool insideAny(const std::vector<stage::Rect>& rects, double x, double y) {
    return std::any_of(rects.begin(), rects.end(), [&](const stage::Rect& r) {
        return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
    });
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

BiteMask::BiteMask(int width, int height, uint32_t holeColour, uint32_t rimColour)
    : mask_(std::make_shared<stage::BitmapData>(width, height, true, 0xFFFFFFFF)),
      bites_(std::make_shared<stage::BitmapData>(width, height, true, 0x00000000)),
      marks_(std::make_shared<stage::BitmapData>(width, height, true, 0x00000000)),
      holeColour_(holeColour),
      rimColour_(rimColour) {}

void BiteMask::bite(stage::Point centre, double radius, const std::vector<stage::Rect>& cakes) {
    eraser_.push_back({centre, radius});

    bites_->fillRect(bites_->rect(), 0x00000000);
    for (const auto& c : eraser_) fillCircle(*bites_, c.centre, c.radius, kEraserFill);

    mask_->fillRect(mask_->rect(), 0xFFFFFFFF);
    mask_->draw(bites_->pixels(), {}, 1.0, stage::BlendMode::Erase);

    // The marks: a rim, then the hole inside it, each pixel kept only over a cake. Holes drawn later cover
    // the rims of earlier ones, so overlapping bites read as one bigger bite.
    stage::BitmapData circle(marks_->width(), marks_->height(), true, 0x00000000);
    marks_->fillRect(marks_->rect(), 0x00000000);
    for (const auto& c : eraser_) fillCircle(circle, c.centre, c.radius + kRimWidth, rimColour_);
    for (const auto& c : eraser_) fillCircle(circle, c.centre, c.radius, holeColour_);
    for (const auto& c : eraser_) {
        const double r = c.radius + kRimWidth;
        for (int y = std::max(0, static_cast<int>(c.centre.y - r));
             y <= std::min(marks_->height() - 1, static_cast<int>(c.centre.y + r)); ++y) {
            for (int x = std::max(0, static_cast<int>(c.centre.x - r));
                 x <= std::min(marks_->width() - 1, static_cast<int>(c.centre.x + r)); ++x) {
                const uint32_t p = circle.getPixel32(x, y);
                if ((p >> 24) != 0 && insideAny(cakes, x + 0.5, y + 0.5)) marks_->setPixel32(x, y, p);
            }
        }
    }
}

}  // namespace steps
