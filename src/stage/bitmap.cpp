/*
 * Marks the content as changed only when a setter brings a new value, and answers hit tests from
 * the alpha of the pixel under the point.
 */
#include "stage/bitmap.h"

#include <cmath>

namespace stage {

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    if (data == data_) return;
    data_ = std::move(data);
    touchContent();
}

void Bitmap::setSmoothing(bool v) {
    if (v == smoothing_) return;
    smoothing_ = v;
    touchContent();
}

Rect Bitmap::localBounds() const {
    if (!data_) return {};
    return data_->rect();
}

bool Bitmap::hitLocal(Point local) const {
    // The negated range test also turns away NaN, which must not reach the casts to int.
    if (!data_ || !(local.x >= 0 && local.y >= 0 && local.x < data_->width() && local.y < data_->height())) {
        return false;
    }
    const int px = static_cast<int>(std::floor(local.x)), py = static_cast<int>(std::floor(local.y));
    return (data_->getPixel32(px, py) >> 24) != 0;
}

}  // namespace stage
