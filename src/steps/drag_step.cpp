#include "steps/drag_step.h"

#include "props/prop.h"
#include "stage/log.h"
#include "stage/stage.h"
#include "steps/item_number.h"

namespace steps {

using stage::Clip;
using stage::DisplayObjectPtr;

void DragStep::init() {
    exposeMembers();
    // The step is not attached yet: nothing here reaches the root.
    blocker(false);
    if (auto b = bowl()) {
        bx = b->scaleX();
        by = b->scaleY();
        if (row_.bowlScalesIn && !row_.bowlSlidesTo) b->setScale(0);
    } else {
        stage::log("[" + className() + "] no bowl");
    }
    dummy_mc.reset();
    after(row_.firstDelayMs, [this] { beforeIntro([this] { twenf(); }); });
}

void DragStep::exposeMembers() {
    auto& m = members();
    m.exposeOps(this, {{"tweenfun", &DragStep::tweenfun}, {"repeatfun1", &DragStep::repeatfun1}});
    m.exposeInt("str", &str);
}

// ---- children

std::shared_ptr<Clip> DragStep::item(int n) const {
    return std::dynamic_pointer_cast<Clip>(child(row_.itemPrefix + std::to_string(n)));
}
std::shared_ptr<Clip> DragStep::bowl() const { return std::dynamic_pointer_cast<Clip>(child("bowl")); }
std::shared_ptr<Clip> DragStep::loader() const { return std::dynamic_pointer_cast<Clip>(child("loader_mc")); }
DisplayObjectPtr DragStep::shadow(int n) const {
    auto it = item(n);
    if (!it) return nullptr;
    return it->child(row_.shadowName.empty() ? "shadow" + std::to_string(n) : row_.shadowName);
}

int DragStep::numberOf(const stage::DisplayObject& it) const {
    return itemNumber(row_.itemPrefix, it.name());
}

void DragStep::slideIn(std::vector<Slide> slides, std::function<void()> done) {
    if (slides.empty()) {
        if (done) done();
        return;
    }
    const Slide s = slides.front();
    slides.erase(slides.begin());
    tweenTo(item(s.item), s.seconds > 0 ? s.seconds : row_.slideSeconds, {.x = s.x, .y = s.y},
            [this, rest = std::move(slides), done = std::move(done)]() mutable {
                slideIn(std::move(rest), done);
            });
}

// ---- the flow

void DragStep::twenf() {
    auto b = bowl();
    if (row_.bowlSlidesTo) {
        tweenTo(
            b, row_.bowlSlideSeconds.value_or(row_.slideSeconds),
            {.x = row_.bowlSlidesTo->x, .y = row_.bowlSlidesTo->y}, [this] { onTargetIn(); },
            row_.bowlSlideEase);
        return;
    }
    if (!row_.bowlScalesIn) return onTargetIn();
    tweenTo(
        b, row_.introSeconds, {.scaleX = bx, .scaleY = by}, [this] { onTargetIn(); }, row_.introEase);
}

void DragStep::onTargetIn() {
    slideIn(row_.introSlides, [this] { startfun(); });
}

void DragStep::startfun() {
    const int n = nxtVar;
    auto it = item(n);
    if (!it) {
        stage::log("[" + className() + "] no item " + std::to_string(n) + " to offer");
        return;
    }
    if (hintOnOffer(n)) {
        // The hint shows the carry: from the item to its drop area (none for an item that is only tapped).
        hintTheCarry(n, *it);
    } else if (auto h = hand()) {
        h->setVisible(false);
    }
    offer(it, &DragStep::itemfun1, row_.glow);
}

void DragStep::hintTheCarry(int n, const Clip& it) {
    const auto from = carryFrom(n, it);
    if (!row_.hintIntoItemTop) return placeHandForCarry(from, row_.hintAbove, carryTarget(n));
    // The finger comes down on the item's top, the hand above it; the drag it shows starts there.
    const double top = globalToLocal({0, it.stageBounds().y}).y + *row_.hintIntoItemTop;
    placeHand(from.x, top);
    const auto tip = fingertipOnStage();
    const double reach = tip ? globalToLocal(*tip).y - top : 0;
    placeHandForCarry({from.x, top}, reach, carryTarget(n));
}

void DragStep::itemfun1(stage::Event& e) {
    auto it = listenerClip(e);
    if (!it || !takesPress(*it)) return;
    str = numberOf(*it);
    disarmGlow(it, row_.glow);
    if (auto b = bowl()) placeHand(b->x() + row_.hintAtTargetDx, b->y() + row_.hintAtTargetDy);
    if (!beforePickUp(it)) return;
    if (dummy_mc) return;
    auto held = carriedFor(it);
    if (!held) return;
    dummy_mc = held;
    // The offered item's shadow goes with it; a box that hands out what it holds stays on its own.
    carry_.take(held, {.shadow = "", .shadowOf = held == it ? shadow(str) : nullptr});
    it->off(stage::events::MOUSE_DOWN, this, &DragStep::itemfun1);
    if (!onPickedUp(held)) return;
    held->on(stage::events::MOUSE_UP, selfAs<DragStep>(), &DragStep::itemfuns1);
}

void DragStep::itemfuns1(stage::Event&) {
    auto it = dummy_mc;
    if (!it) return;
    const bool onTarget = landsOnTarget(it);
    const Miss miss = onTarget ? Miss::Home : onMiss(it);
    // It stays on the pointer, and the next release is tested again.
    if (miss == Miss::Stay) return;
    carry_.putDown();
    it->off(stage::events::MOUSE_UP, this, &DragStep::itemfuns1);
    if (onTarget || miss == Miss::Accept) {
        if (auto h = hand()) h->setVisible(false);
        onHit(it);
        return;
    }
    // The release being handled reaches the stage after the item, so the return starts on this same release.
    context_.stage().on(stage::events::MOUSE_UP, selfAs<DragStep>(), &DragStep::dragfun);
}

bool DragStep::landsOnTarget(const std::shared_ptr<Clip>& it) {
    auto b = bowl();
    auto hit = b ? b->find("bowlhit") : nullptr;
    return hit && hit->hitTestObject(*it);
}

void DragStep::dragfun(stage::Event&) {
    dummy_mc.reset();
    context_.stage().off(stage::events::MOUSE_UP, this, &DragStep::dragfun);
    carry_.goHome(
        row_.returnSeconds,
        [this] {
            if (auto it = item(str)) onHomeAgain(it);
            startfun();
        },
        weak_from_this());
}

void DragStep::tweenfun() {
    onSegmentEnd();
    hideGestureHint();
    dummy_mc.reset();
    const stage::Point home = carry_.home();
    carry_.letGo();
    auto b = bowl();
    auto segments = segmentClip();
    if (!b || !segments) return;
    cframe = segments->currentFrame();
    segments->gotoAndStop(cframe);
    if (auto l = loader(); l && row_.progressFollowsTarget) l->gotoAndStop(cframe);
    auto it = item(str);
    if (!it) return;
    if (!comesBack(str)) {
        repeatfun1();
        return;
    }
    returnUsed(it, stage::Point{b->x() + row_.usedDx, b->y() + row_.usedDy}, usedFrame(str), home,
               row_.returnSeconds, [this] { repeatfun1(); });
}

void DragStep::repeatfun1() {
    auto segments = segmentClip();
    const bool atEnd = segments && segments->currentFrame() == row_.endFrame;
    if (!customGroupChange()) {
        for (const auto& g : row_.groups) {
            if (g.afterItem == str && !atEnd) groupChange(g);
        }
    }
    if (auto sh = shadow(str)) sh->setVisible(true);
    if (!atEnd) ++nxtVar;
    raise(hand());
    hideGestureHint();
    // An item that a group change brings in is offered once it has arrived, never on its way.
    if (nxtVar <= row_.itemCount && !atEnd && !changingGroups_) startfun();
    if (atEnd) endStep();
}

void DragStep::groupChange(const GroupChange& g) {
    blocker(true);
    changingGroups_ = true;
    // The row outlives the step, so the change can be held by reference.
    auto slides = [this, &g] {
        for (int n : g.fade) {
            if (auto it = item(n)) it->setVisible(false);
        }
        if (!g.blockSlides) blocker(false);
        slideIn(g.slides, [this] {
            changingGroups_ = false;
            startfun();
            blocker(false);
        });
    };
    // Nothing to fade (the last item went into the bowl): the next ones slide in at once.
    if (g.fade.empty()) return slides();
    for (size_t i = 0; i < g.fade.size(); ++i) {
        // The fades run together; the last one's completion goes on.
        tweenTo(item(g.fade[i]), row_.fadeSeconds, {.alpha = 0},
                i + 1 == g.fade.size() ? std::function<void()>(slides) : std::function<void()>());
    }
}

void DragStep::endStep() {
    if (ending_) return;
    ending_ = true;
    Step::endStep(row_.end);
}

}  // namespace steps
