/*
 * Drives bowls that wait for a tap on a toy before they play on. At the wait frame the bowl stops,
 * shows the step's hand as a hint and listens on clicktoy, the part that takes the tap. The tap
 * slides another part, toyy, to its open place, and the end of the slide sends the bowl to
 * kClicktoyPlayOnFrame. At kClicktoyCallFrame it stops and calls funcV on the current step.
 */
#include "props/clicktoy_props.h"

#include "stage/container.h"
#include "stage/log.h"
#include "stage/stage.h"

namespace props {

// The records must stay in a static, because registerClicktoyProps captures references to them in
// its factories. The hand position is in the step's coordinates, toyOpen in the bowl's.
const std::vector<ClicktoyBowl>& clicktoyBowls() {
    static const std::vector<ClicktoyBowl> kBowls = {
        {"gjnjmhkcopy2_2721", {1021, 409}, {195, -185}},
        {"gjnjmhkcopy_2107", {1120, 372}, {195, -171}},
        {"nhbbghcopy_2840", {1064, 412}, {196, -198}},
    };
    return kBowls;
}

const FrameTable& clicktoyTable() {
    static const FrameTable kTable = {
        {1, {stop()}},
        {kClicktoyWaitFrame, {stop()}},
        {kClicktoyCallFrame, {stop(), call("funcV", Reach::Current)}},
    };
    return kTable;
}

ClicktoyBowlProp::ClicktoyBowlProp(std::shared_ptr<const stage::Timeline> timeline, const ClicktoyBowl& bowl,
                                   std::string className)
    : Prop(std::move(timeline), clicktoyTable(), std::move(className)), bowl_(bowl) {}

void ClicktoyBowlProp::init() {
    Prop::init();
    addFrameScript(kClicktoyWaitFrame, [this] { waitForTap(); });
    addFrameScript(kClicktoyPlayOnFrame, [this] { hideHand(); });
}

void ClicktoyBowlProp::waitForTap() {
    if (auto s = std::dynamic_pointer_cast<stage::Container>(currentStep(*this))) {
        if (auto h = s->child("hand_mc")) {
            h->setVisible(true);
            s->addChild(h);  // over everything on the step
            h->setPosition(bowl_.hand.x, bowl_.hand.y);
            // The hint stands at the knob itself: the hand's pose whose fingertip touches its place
            // (`tip_on`), where the hand has one; the step's next hint puts the reaching pose back.
            if (auto hand = std::dynamic_pointer_cast<stage::Container>(h)) {
                auto tip = hand->child("tip");
                auto on = hand->child("tip_on");
                if (tip && on) {
                    tip->setVisible(false);
                    on->setVisible(true);
                }
            }
        }
    }
    // Each portion starts from the toy at rest, so every tap shows it move.
    if (auto moving = child("toyy")) {
        // Stored at the first wait, before a tap has moved the toy, and kept for later ones. A
        // slide still running has to be ended before the toy is put back, or it would go on moving
        // it.
        if (!toyRest_) toyRest_ = stage::Point{moving->x(), moving->y()};
        stage::Stage* st = stage::stageOf(this);
        if (st) st->tweens().killTweensOf(moving.get());
        moving->setPosition(toyRest_->x, toyRest_->y);
    }
    auto toy = child("clicktoy");
    if (!toy) {
        stage::log("[" + className() + "] no clicktoy to tap");
        return;
    }
    toy->setMouseEnabled(true);
    toy->setButtonMode(true);
    toy->on(stage::events::MOUSE_DOWN, selfAs<ClicktoyBowlProp>(), &ClicktoyBowlProp::tapped);
}

void ClicktoyBowlProp::tapped(stage::Event&) {
    hideHand();
    if (auto toy = child("clicktoy")) {
        // Taken off before the slide starts, so a second tap cannot start it again. waitForTap
        // adds it back for the next portion.
        toy->off(stage::events::MOUSE_DOWN, this, &ClicktoyBowlProp::tapped);
        toy->setButtonMode(false);
    }
    auto* st = stage::stageOf(this);
    auto moving = child("toyy");
    // The callback may run after the bowl is gone; the weak pointer does not keep the bowl alive,
    // and playOn then does nothing.
    std::weak_ptr<ClicktoyBowlProp> weak = selfAs<ClicktoyBowlProp>();
    auto playOn = [weak] {
        if (auto self = weak.lock()) self->gotoAndPlay(kClicktoyPlayOnFrame);
    };
    // With no stage or no toyy there is nothing to slide, so the bowl plays on at once instead of
    // staying at the wait frame.
    if (!st || !moving) {
        stage::log("[" + className() + "] no toyy to slide");
        playOn();
        return;
    }
    st->tweens().to(moving, kClicktoySlideSeconds, {.x = bowl_.toyOpen.x, .y = bowl_.toyOpen.y},
                    stage::Ease::QuadOut, playOn);
}

void ClicktoyBowlProp::hideHand() {
    if (auto h = onCurrentStep(*this, "hand_mc")) h->setVisible(false);
}

void registerClicktoyProps(stage::ClassRegistry& registry) {
    for (const auto& bowl : clicktoyBowls()) {
        registry.registerClass(
            bowl.symbol, [&bowl](std::shared_ptr<const stage::Timeline> tl, const std::string& name) {
                return stage::DisplayObject::create<ClicktoyBowlProp>(std::move(tl), bowl, name);
            });
    }
}

}  // namespace props
