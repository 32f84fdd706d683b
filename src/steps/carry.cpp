/*
 * Carries one clip at a time with the pointer, from pick-up to the tween back to where it was
 * taken. The take call records the clip, its home and its shadow; putDown and stow end the drag
 * but keep the clip held so that handBack can resume it, while letGo and goHome give it up.
 */
#include "steps/carry.h"

#include "stage/container.h"

namespace steps {

stage::Point Carry::pointerIn(const stage::DisplayObject& item) const {
    const stage::Container* parent = item.parent();
    return parent ? parent->globalToLocal(stage_.pointer()) : stage_.pointer();
}

void Carry::raise(const stage::ClipPtr& item) const {
    if (auto* parent = item->parent()) parent->addChild(item);
}

void Carry::take(const stage::ClipPtr& item, const Take& how) {
    if (!item) return;
    held_ = item;
    // Read before the snap to the pointer, which would otherwise become the home.
    home_ = {item->x(), item->y()};
    shadow_ = how.shadowOf ? how.shadowOf : how.shadow.empty() ? nullptr : item->child(how.shadow);
    if (how.atPointer) {
        const stage::Point p = pointerIn(*item);
        item->setPosition(p.x, p.y);
    }
    item->startDrag(how.lockCentre);
    if (how.angle) item->setRotation(*how.angle);
    if (shadow_) shadow_->setVisible(false);
    raise(item);
}

void Carry::putDown() {
    if (held_) held_->stopDrag();
}

void Carry::stow() {
    if (!held_) return;
    held_->stopDrag();
    held_->setVisible(false);
}

void Carry::handBack(std::optional<double> angle, int frame, bool keepLetGoOffset) {
    if (!held_) return;
    if (angle) held_->setRotation(*angle);
    if (keepLetGoOffset) held_->startDrag(false);
    const stage::Point p = pointerIn(*held_);
    held_->setPosition(p.x, p.y);
    if (!keepLetGoOffset) held_->startDrag(false);
    held_->setVisible(true);
    raise(held_);
    if (frame > 0) held_->gotoAndStop(frame);
}

void Carry::goHome(double seconds, std::function<void()> arrived, std::weak_ptr<const void> owner) {
    auto item = held_;
    if (!item) return;
    // Ends the drag before the tween starts moving the clip, and empties held_, so another clip
    // can be taken during the flight.
    letGo();
    std::weak_ptr<stage::Clip> weakItem = item;
    stage_.tweens().to(item, seconds, {.x = home_.x, .y = home_.y}, stage::Ease::QuadOut,
                       [weakItem, owner, shadow = std::weak_ptr<stage::DisplayObject>(shadow_),
                        arrived = std::move(arrived)] {
                           auto it = weakItem.lock();
                           // An empty owner also counts as expired: the shadow then stays hidden
                           // and arrived is not called.
                           if (!it || owner.expired()) return;
                           if (auto* parent = it->parent()) parent->addChild(it);
                           if (auto sh = shadow.lock()) sh->setVisible(true);
                           if (arrived) arrived();
                       });
}

void Carry::letGo() {
    if (held_) held_->stopDrag();
    held_.reset();
}

}  // namespace steps
