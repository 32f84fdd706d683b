#include "stage/transitions.h"

#include "stage/container.h"
#include "stage/log.h"
#include "stage/stage.h"

namespace stage {

TweenId irisIn(Tweener& tweens, const DisplayObjectPtr& target, double seconds, Ease easing,
               std::function<void()> onComplete) {
    if (!target) {
        log("[Transitions] iris-in without a target ignored");
        return 0;
    }
    // Position and scale move by the same eased fraction, so the centre's place in the parent,
    // position + fraction * (scaled centre offset), stays fixed at every step when the tween starts from it.
    const Rect b = target->localBounds();
    const Point centre = target->localMatrix().apply({b.x + b.w / 2, b.y + b.h / 2});
    TweenTo start;
    start.x = centre.x;
    start.y = centre.y;
    start.scaleX = 0;
    start.scaleY = 0;
    return tweens.from(target, seconds, start, easing, std::move(onComplete));
}

Point offStagePosition(const DisplayObject& target, Side side) {
    const Rect b = target.stageBounds();
    Point shift;
    switch (side) {
        case Side::Left:
            shift.x = -b.right();
            break;
        case Side::Right:
            shift.x = Stage::kWidth - b.x;
            break;
        case Side::Top:
            shift.y = -b.bottom();
            break;
        case Side::Bottom:
            shift.y = Stage::kHeight - b.y;
            break;
    }
    // The shift is in stage space; x and y are in the parent's, which may be moved or scaled.
    const Point here{target.x(), target.y()};
    const Container* parent = target.parent();
    if (!parent) return {here.x + shift.x, here.y + shift.y};
    const Point global = parent->localToGlobal(here);
    return parent->globalToLocal({global.x + shift.x, global.y + shift.y});
}

TweenId flyInFrom(Tweener& tweens, const DisplayObjectPtr& target, Point start, double seconds, Ease easing,
                  std::function<void()> onComplete) {
    if (!target) {
        log("[Transitions] fly-in without a target ignored");
        return 0;
    }
    TweenTo from;
    from.x = start.x;
    from.y = start.y;
    return tweens.from(target, seconds, from, easing, std::move(onComplete));
}

TweenId flyIn(Tweener& tweens, const DisplayObjectPtr& target, Side side, double seconds, Ease easing,
              std::function<void()> onComplete) {
    if (!target) {
        log("[Transitions] fly-in without a target ignored");
        return 0;
    }
    return flyInFrom(tweens, target, offStagePosition(*target, side), seconds, easing, std::move(onComplete));
}

TweenId zoomIn(Tweener& tweens, const DisplayObjectPtr& target, double seconds, Ease easing,
               std::function<void()> onComplete) {
    if (!target) {
        log("[Transitions] zoom-in without a target ignored");
        return 0;
    }
    TweenTo start;
    start.scaleX = 0;
    start.scaleY = 0;
    return tweens.from(target, seconds, start, easing, std::move(onComplete));
}

}  // namespace stage
