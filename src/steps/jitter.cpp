/*
 * Moves shaking things to random offsets around a stored centre, one step per call of frame.
 * Things are held weakly and have at most one entry each.
 */
#include "steps/jitter.h"

#include <algorithm>

namespace steps {

void Jitter::shake(const stage::DisplayObjectPtr& obj, int frames) {
    if (!obj) return;
    auto it =
        std::find_if(shakes_.begin(), shakes_.end(), [&](const Shake& s) { return s.obj.lock() == obj; });
    if (it != shakes_.end()) {
        it->framesLeft += frames;
        it->cx = obj->x();
        it->cy = obj->y();
        return;
    }
    shakes_.push_back({obj, obj->x(), obj->y(), frames});
}

void Jitter::stop(const stage::DisplayObjectPtr& obj) {
    std::erase_if(shakes_, [&](const Shake& s) { return s.obj.lock() == obj; });
}

bool Jitter::shaking(const stage::DisplayObject& obj) const {
    return std::any_of(shakes_.begin(), shakes_.end(),
                       [&](const Shake& s) { return s.obj.lock().get() == &obj; });
}

void Jitter::frame() {
    for (Shake& s : shakes_) {
        auto obj = s.obj.lock();
        if (!obj) {
            // A zero count lets the sweep after the loop drop the entry; erasing here would upset
            // the iteration.
            s.framesLeft = 0;
            continue;
        }
        // The swing narrows as the shake runs out: with a cap of 8 and 3 frames left, a is 3 and
        // each axis is offset by -1.5 up to 1.5.
        const double a = std::min(cap_, static_cast<double>(s.framesLeft));
        const double dx = (random_() - 0.5) * a;
        const double dy = (random_() - 0.5) * a;
        obj->setPosition(s.cx + dx, s.cy + dy);
        --s.framesLeft;
    }
    std::erase_if(shakes_, [](const Shake& s) { return s.framesLeft <= 0; });
}

}  // namespace steps
