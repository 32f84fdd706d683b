#include "steps/hint_hand.h"

#include "stage/log.h"

namespace steps {

HintHand::HintHand(std::shared_ptr<const stage::Timeline> timeline) : Clip(std::move(timeline)) {
    // The fingertip rests on what the child must press: the press goes through the hand to it.
    setMouseEnabled(false);
    setMouseChildren(false);
}

void HintHand::setReach(Reach reach) {
    auto on = child("tip_on");
    if (reach == Reach::OnPlace && !on) {
        stage::log("[" + name() + "] the hint hand has no pose touching its place; it reaches below");
        reach = Reach::Below;
    }
    if (reach == this->reach()) return;
    const bool dragging = dragging_;
    const double dx = dx_, dy = dy_;
    stopDrag();
    if (auto tip = child("tip")) tip->setVisible(reach == Reach::Below);
    if (on) on->setVisible(reach == Reach::OnPlace);
    if (dragging) showDrag(dx, dy);
}

HintHand::Reach HintHand::reach() const {
    auto on = child("tip_on");
    return on && on->visible() ? Reach::OnPlace : Reach::Below;
}

stage::DisplayObjectPtr HintHand::shownTip() const {
    return child(reach() == Reach::OnPlace ? "tip_on" : "tip");
}

stage::DisplayObjectPtr HintHand::fingertip() const {
    auto tip = std::dynamic_pointer_cast<stage::Clip>(shownTip());
    return tip ? tip->child("fingertip") : nullptr;
}

void HintHand::moveFingertipTo(stage::Point at) {
    const auto tip = fingertip();
    const auto* holder = parent();
    if (!tip || !holder) {
        setPosition(at.x, at.y);
        return;
    }
    const stage::Point now = holder->globalToLocal(tip->stageBounds().centre());
    setPosition(x() + at.x - now.x, y() + at.y - now.y);
}

void HintHand::showDrag(double dx, double dy) {
    dx_ = dx;
    dy_ = dy;
    atX_ = x();
    atY_ = y();
    frame_ = 0;
    if (!dragging_) on(stage::events::ENTER_FRAME, selfAs<HintHand>(), &HintHand::tick);
    dragging_ = true;
}

void HintHand::stopDrag() {
    if (dragging_) off(stage::events::ENTER_FRAME, this, &HintHand::tick);
    dragging_ = false;
    // Both poses: the pose may have changed under a drag.
    for (const char* name : {"tip", "tip_on"}) {
        if (auto tip = child(name)) tip->setPosition(0, 0);
    }
}

void HintHand::tick(stage::Event&) {
    // Placed elsewhere or hidden (by a step or by a prop): the drag it showed is over.
    if (!visible() || x() != atX_ || y() != atY_) {
        stopDrag();
        return;
    }
    auto tip = shownTip();
    if (!tip) return;
    const int round = kRestFrames + kSlideFrames + kEndFrames;
    const int f = frame_++ % round;
    double t = 0;
    if (f >= kRestFrames + kSlideFrames) {
        t = 1;
    } else if (f > kRestFrames) {
        const double u = static_cast<double>(f - kRestFrames) / kSlideFrames;
        t = u < 0.5 ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);  // eased in and out, like a carried thing
    }
    // The slide is given in the parent's space; the tip moves in the hand's own.
    const double sx = scaleX() != 0 ? scaleX() : 1, sy = scaleY() != 0 ? scaleY() : 1;
    tip->setPosition(dx_ * t / sx, dy_ * t / sy);
}

void registerHintHand(stage::ClassRegistry& registry) {
    if (registry.has(HintHand::kClassName)) return;
    registry.registerClass(HintHand::kClassName,
                           [](std::shared_ptr<const stage::Timeline> tl, const std::string&) {
                               return stage::DisplayObject::create<HintHand>(std::move(tl));
                           });
}

}  // namespace steps
