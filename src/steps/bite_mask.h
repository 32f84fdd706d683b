// What the player has eaten so far: every bite is a round hole, and the holes add up, never heal.
//
// The mask is a bitmap of the stage's size, opaque white where the cakes still show. The cakes' group is
// masked by its alpha (stage masks), so a bite is a hole cut out of the cakes: what lies beneath them (the
// plate, the table) shows through it. Each bite erases only its own circle's box, so the renderer uploads
// that box and nothing else. The eraser keeps every circle so far, so the holes can be told and tested.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "stage/bitmap_data.h"
#include "stage/geometry.h"

namespace steps {

class BiteMask {
  public:
    struct Circle {
        stage::Point centre;
        double radius;
    };

    BiteMask(int width, int height);

    // One more bite at `centre` (stage pixels); the mask takes the hole wherever it falls.
    void bite(stage::Point centre, double radius);

    const std::vector<Circle>& eraser() const { return eraser_; }
    const std::shared_ptr<stage::BitmapData>& mask() const { return mask_; }

    // The mask's alpha at a stage pixel: 255 where the cakes still show, 0 in a hole.
    int alphaAt(int x, int y) const { return static_cast<int>(mask_->getPixel32(x, y) >> 24); }

  private:
    std::vector<Circle> eraser_;
    std::shared_ptr<stage::BitmapData> mask_;
};

// Fills a circle into `into` with solid `argb` (every pixel whose centre lies inside it).
void fillCircle(stage::BitmapData& into, stage::Point centre, double radius, uint32_t argb);

}  // namespace steps
