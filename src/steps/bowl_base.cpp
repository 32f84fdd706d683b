/*
 * Ties the pour gesture and hold to mix to the step's own fields, which init also exposes by name,
 * so subclasses only arm a gesture and supply its hooks.
 */
#include "steps/bowl_base.h"

namespace steps {

BowlBase::BowlBase(std::shared_ptr<const stage::Timeline> timeline, Context& context,
                   const SkeletonRow& skeleton, std::vector<int> mixEnds, std::string className)
    : DragStep(std::move(timeline), context, skeleton, std::move(className)),
      gesture_(context, accVar, shake),
      mix_(mixVar, std::move(mixEnds)) {}

void BowlBase::init() {
    DragStep::init();
    isSupported = context_.accelerometer.supported();
    members().exposeFields({{"accVar", &accVar}, {"mixVar", &mixVar}});
}

void BowlBase::armMixSoon(const std::string& sound) {
    // The bowl, root and progress clip are looked up when the delay ends, not at the call; `sound`
    // is captured by copy because the caller's string may be gone by then.
    after(kMixArmMs, [this, sound] {
        mix_.arm({.stage = context_.stage(),
                  .owner = std::weak_ptr<const void>(self()),
                  .root = root(),
                  .bowl = bowl(),
                  .progress = loader(),
                  .sound = sound,
                  .ended = [this] { hideGestureHint(); }});
    });
}

void BowlBase::armPour(PourGesture::Kind kind, const stage::DisplayObjectPtr& item,
                       PourGesture::Hooks hooks) {
    // Without a bowl the hit area is null, and the gesture is armed all the same.
    auto hit = bowl() ? bowl()->find("bowlhit") : nullptr;
    gesture_.arm(kind, std::weak_ptr<const void>(self()), item, hit, std::move(hooks));
}

}  // namespace steps
