// What the player has eaten so far: every bite is a round hole, and the holes add up, never heal.
//
// Three pictures of the stage's size work together. The eraser keeps one circle per bite. On each bite the
// bite picture is cleared and every circle drawn into it; then the erasable mask is filled opaque white again
// and the bite picture is erased out of it, so the mask is opaque where the cakes still stand and clear where
// they were bitten. Redrawing from the circles each time (rather than punching one more hole) keeps the mask
// right even if something painted over it between bites.
//
// `marks` is what the screen shows of the bites: the bitten part of the cakes, painted in the plate's colour
// with a crumb-brown rim, only where a cake stands (a bite beside every cake leaves no mark on the table).
#pragma once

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

    BiteMask(int width, int height, uint32_t holeColour = 0xFFFFF8EE, uint32_t rimColour = 0xFFB07A4A);

    // One more bite at `centre` (stage pixels). `cakes` are the stage rectangles the cakes cover, for the
    // marks only; the mask takes the hole wherever it falls.
    void bite(stage::Point centre, double radius, const std::vector<stage::Rect>& cakes);

    const std::vector<Circle>& eraser() const { return eraser_; }
    const std::shared_ptr<stage::BitmapData>& mask() const { return mask_; }
    const std::shared_ptr<stage::BitmapData>& bitePicture() const { return bites_; }
    const std::shared_ptr<stage::BitmapData>& marks() const { return marks_; }

    // The mask's alpha at a stage pixel: 255 where the cakes still show, 0 in a hole.
    int alphaAt(int x, int y) const { return static_cast<int>(mask_->getPixel32(x, y) >> 24); }

  private:
    std::vector<Circle> eraser_;
    std::shared_ptr<stage::BitmapData> mask_;
    std::shared_ptr<stage::BitmapData> bites_;
    std::shared_ptr<stage::BitmapData> marks_;
    uint32_t holeColour_, rimColour_;
};

// Fills a circle into `into` with solid `argb` (every pixel whose centre lies inside it).
void fillCircle(stage::BitmapData& into, stage::Point centre, double radius, uint32_t argb);

}  // namespace steps
