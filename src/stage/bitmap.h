// A display object that shows a BitmapData: the cake being eaten, a picture drawn at run time.
//
// Several Bitmaps may share one BitmapData; painting into it changes them all. The renderer uploads the
// pixels when the BitmapData's version() moved or a different BitmapData was set (which also bumps
// contentVersion()).
#pragma once

#include <memory>

#include "stage/bitmap_data.h"
#include "stage/display_object.h"

namespace stage {

class Bitmap : public DisplayObject {
  public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = true)
        : DisplayObject(Kind::Bitmap), data_(std::move(data)), smoothing_(smoothing) {}

    std::string className() const override { return "Bitmap"; }

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> data);

    // Filtered (true) or nearest-pixel (false) scaling when drawn transformed.
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v);

    // The bitmap's pixel rectangle at (0, 0); empty without data.
    Rect localBounds() const override;
    // Only pixels with some alpha count as hit, so a bitten-away part of the cake no longer takes taps.
    bool hitLocal(Point local) const override;

  private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace stage
