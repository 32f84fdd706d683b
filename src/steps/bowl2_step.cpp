#include "steps/bowl2_step.h"

#include <algorithm>

#include "stage/log.h"
#include "stage/stage.h"

namespace steps {

using stage::Clip;

SkeletonRow Bowl2Row::preset() {
    SkeletonRow s;
    s.firstDelayMs = 500;
    s.bowlScalesIn = false;
    s.slideSeconds = 0.5;
    s.hintAbove = 100;
    s.hintAtTargetDx = 0;
    s.hintAtTargetDy = -120;
    s.glow = Glow::Blue;
    s.shadowName = "shadowobj";
    s.returnSeconds = 1;
    s.usedDx = 120;
    s.usedDy = -80;
    s.fadeSeconds = 0.5;
    s.end = {.beforeTilesMs = 1000, .tiles = true, .afterTilesMs = 1000};
    return s;
}

Bowl2Step::Bowl2Step(std::shared_ptr<const stage::Timeline> timeline, Context& context, const Bowl2Row& row,
                     std::string className)
    : DragStep(std::move(timeline), context, row.skeleton, std::move(className)),
      bowl2Row_(row),
      mix_(mixVar, row.mixEnds),
      stir_(movecnt1) {}

void Bowl2Step::init() {
    DragStep::init();
    isSupported = context_.accelerometer.supported();
    touchToo = isSupported && context_.accelerometer.fromKeys();
    auto& m = members();
    m.exposeOp("mixCallFun", [this] { mixCallFun(); });
    m.exposeBool("accVar", &accVar);
    m.exposeBool("mixVar", &mixVar);
    m.exposeInt("movecnt1", &movecnt1);
    if (auto l = stirLoader()) l->setVisible(false);
    // The egg waits in its box until a press hands it out.
    if (dispenses()) {
        if (auto egg = child(bowl2Row_.dispensed)) egg->setVisible(false);
    }
}

const Bowl2Item& Bowl2Step::use(int n) const {
    static const Bowl2Item kTilt;
    if (n < 1 || n > static_cast<int>(bowl2Row_.items.size())) return kTilt;
    return bowl2Row_.items[static_cast<size_t>(n - 1)];
}

std::shared_ptr<Clip> Bowl2Step::stirLoader() const {
    return std::dynamic_pointer_cast<Clip>(child("loader"));
}

// ---- before the intro: the stove's switch

void Bowl2Step::beforeIntro(std::function<void()> intro) {
    auto sw = std::dynamic_pointer_cast<Clip>(find(bowl2Row_.startSwitch));
    if (bowl2Row_.startSwitch.empty() || !sw) {
        if (!bowl2Row_.startSwitch.empty()) stage::log("[" + className() + "] no " + bowl2Row_.startSwitch);
        intro();
        return;
    }
    intro_ = std::move(intro);
    placeHand(bowl2Row_.switchHint.x, bowl2Row_.switchHint.y);
    sw->setButtonMode(true);
    sw->on(stage::events::MOUSE_DOWN, selfAs<Bowl2Step>(), &Bowl2Step::switchTapped);
}

void Bowl2Step::switchTapped(stage::Event&) {
    auto sw = std::dynamic_pointer_cast<Clip>(find(bowl2Row_.startSwitch));
    if (!sw) return;
    sound("click");
    if (sw->currentFrame() == 1) {
        after(bowl2Row_.afterSwitchMs, [this] {
            if (intro_) intro_();
        });
        sw->gotoAndPlay(2);
    }
    hideHand();
    // One tap only.
    sw->setButtonMode(false);
    sw->off(stage::events::MOUSE_DOWN, this, &Bowl2Step::switchTapped);
}

// ---- taking an item

std::shared_ptr<Clip> Bowl2Step::carriedFor(const std::shared_ptr<Clip>& pressed) {
    if (!dispenses() || str != 1) return pressed;
    auto egg = std::dynamic_pointer_cast<Clip>(child(bowl2Row_.dispensed));
    if (!egg) {
        stage::log("[" + className() + "] no " + bowl2Row_.dispensed + " in the box");
        return nullptr;
    }
    // The box shows one egg fewer and takes no press until it is offered again; the egg comes out under the
    // finger.
    pressed->setButtonMode(false);
    pressed->gotoAndStop(std::min(pressed->currentFrame() + 1, pressed->totalFrames()));
    const auto p = globalToLocal(context_.stage().pointer());
    egg->setPosition(p.x, p.y);
    egg->setRotation(0);
    egg->setAlpha(1);
    egg->setVisible(true);
    return egg;
}

bool Bowl2Step::onPickedUp(const std::shared_ptr<Clip>& it) {
    const Bowl2Item& u = use(str);
    if (u.bottle) {
        sound("bottleopen");
        it->gotoAndStop(2);
    }
    if (u.use != Use::Stir) return true;
    // The spoon stays on the pointer, pressed or not, until the stirring is done.
    hideHand();
    gestureHint(bowl2Row_.stir.hintFrame, bowl2Row_.hintChild);
    it->on(stage::events::MOUSE_MOVE, selfAs<Bowl2Step>(), &Bowl2Step::itemmovefuns);
    return false;
}

DragStep::Miss Bowl2Step::onMiss(const std::shared_ptr<Clip>&) {
    if (dispenses() && str == 1) return Miss::Stay;  // the egg has no way back into the box
    return use(str).anywhere ? Miss::Accept : Miss::Home;
}

void Bowl2Step::onHomeAgain(const std::shared_ptr<Clip>& it) {
    if (use(str).bottle) it->gotoAndStop(1);
}

bool Bowl2Step::comesBack(int n) { return !use(n).consumed && !(dispenses() && n == 1); }

int Bowl2Step::usedFrame(int n) { return use(n).bottle ? 1 : 2; }

// ---- over the bowl

void Bowl2Step::onHit(const std::shared_ptr<Clip>& it) {
    auto b = bowl();
    if (!b) return;
    const Bowl2Item& u = use(str);
    switch (u.use) {
        case Use::Drop:
        case Use::Mixer:
            it->setVisible(false);
            if (u.into == Into::OneFrame) {
                b->nextFrame();
                b->stop();
            } else if (u.into == Into::ToFrame) {
                b->gotoAndStop(u.intoFrame);
            } else {
                b->play();
            }
            if (u.use == Use::Mixer && bowl2Row_.mixerOpensMix) mixCallFun();
            return;
        case Use::Shake:
            it->setPosition(b->x() + bowl2Row_.shakeAt.x, b->y() + bowl2Row_.shakeAt.y);
            it->setRotation(bowl2Row_.shakeAngle);
            gestureHint(bowl2Row_.shakeHint, bowl2Row_.hintChild);
            armGesture(Use::Shake);
            return;
        case Use::Tilt:
        case Use::Stir: {
            const stage::Point at = u.waitAt.value_or(bowl2Row_.tiltAt);
            it->setPosition(b->x() + at.x, b->y() + at.y);
            it->setRotation(0);
            gestureHint(bowl2Row_.tiltHint, bowl2Row_.hintChild);
            armGesture(Use::Tilt);
            return;
        }
    }
}

void Bowl2Step::armGesture(Use kind) {
    auto self = selfAs<Bowl2Step>();
    if (isSupported) {
        context_.accelerometer.samples().on(
            stage::events::UPDATE, self,
            kind == Use::Shake ? &Bowl2Step::updateHandler1 : &Bowl2Step::updateHandler);
        if (!touchToo) return;
    }
    // No sensor, or the keys stand in for it: the waiting item takes a tap, under the hint hand.
    auto it = held();
    if (!it) return;
    it->on(stage::events::MOUSE_DOWN, self, &Bowl2Step::touchPour);
    placeHand(it->x(), it->y() - row_.hintAbove);
    if (kind != Use::Shake) return;
    if (auto hit = bowl() ? bowl()->find("bowlhit") : nullptr)
        hit->on(stage::events::MOUSE_DOWN, self, &Bowl2Step::touchPour);
}

void Bowl2Step::stopSamples() {
    context_.accelerometer.samples().off(stage::events::UPDATE, this, &Bowl2Step::updateHandler);
    context_.accelerometer.samples().off(stage::events::UPDATE, this, &Bowl2Step::updateHandler1);
    if (isSupported && !touchToo) return;
    if (auto it = held()) it->off(stage::events::MOUSE_DOWN, this, &Bowl2Step::touchPour);
    if (auto hit = bowl() ? bowl()->find("bowlhit") : nullptr)
        hit->off(stage::events::MOUSE_DOWN, this, &Bowl2Step::touchPour);
}

void Bowl2Step::touchPour(stage::Event&) {
    if (use(str).use == Use::Shake) {
        shakeCounted();
        gestureHint(bowl2Row_.shakeHint, "");
        if (auto b = bowl()) placeHand(b->x(), b->y() - row_.hintAbove);
        return;
    }
    if (accVar) return;
    hideHand();
    // A pour begun by a tap is the finger's: a level reading from the keys must not turn it back.
    context_.accelerometer.samples().off(stage::events::UPDATE, this, &Bowl2Step::updateHandler);
    tiltStart();
}

// ---- tilt to pour

void Bowl2Step::updateHandler(stage::Event& e) {
    switch (tiltMove(accVar, e.x)) {
        case TiltMove::Start:
            tiltStart();
            return;
        case TiltMove::Back: {
            accVar = false;
            if (auto it = held()) {
                it->setVisible(true);
                raise(it);
                // Replaces the turn, whose completion (the pour) then never comes.
                tweenTo(it, kTurnSeconds, {.rotation = 0});
            }
            gestureHint(bowl2Row_.tiltHint, bowl2Row_.hintChild);
            if (auto b = bowl()) b->gotoAndStop(cframe);
            return;
        }
        case TiltMove::None:
            return;
    }
}

void Bowl2Step::tiltStart() {
    accVar = true;
    if (auto b = bowl()) cframe = b->currentFrame();
    hideGestureHint();
    tweenTo(held(), kTurnSeconds, {.rotation = use(str).angle}, [this] { rotafun(); });
}

void Bowl2Step::rotafun() {
    stopSamples();
    hideHand();
    if (auto it = held()) it->setVisible(false);
    raise(bowl());
    if (auto b = bowl()) b->play();
}

// ---- shake to pour

void Bowl2Step::updateHandler1(stage::Event& e) {
    if (!held()) return;
    if (shake.sample(e.x, e.y, e.z)) shakeCounted();
    // The shake hint stays up until the segment ends.
    gestureHint(bowl2Row_.shakeHint, "");
}

void Bowl2Step::shakeCounted() {
    hideGestureHint();
    if (auto it = held()) it->setVisible(false);
    raise(bowl());
    // A bowl still playing plays on: a shake made meanwhile changes nothing.
    if (auto b = bowl()) b->play();
}

// ---- segment end and next

void Bowl2Step::onSegmentEnd() {
    stopSamples();
    accVar = false;
    shake = {};
}

void Bowl2Step::repeatfun1() {
    if (!dispenses()) return DragStep::repeatfun1();
    // The box stays on offer until the last egg is in.
    raise(hand());
    hideGestureHint();
    auto b = bowl();
    if (b && b->currentFrame() == row_.endFrame) {
        hideHand();
        endStep();
    } else {
        startfun();
    }
}

// ---- hold to mix

void Bowl2Step::mixCallFun() {
    gestureHint(bowl2Row_.mixHint, bowl2Row_.hintChild);
    after(kMixArmMs, [this] {
        mix_.arm({.stage = context_.stage(),
                  .owner = std::weak_ptr<const void>(self()),
                  .root = root(),
                  .bowl = bowl(),
                  .sound = bowl2Row_.mixSound,
                  .ended = [this] { hideGestureHint(); }});
    });
}

// ---- stir

void Bowl2Step::itemmovefuns(stage::Event&) {
    auto tool = held();
    auto b = bowl();
    if (!tool || !b) return;
    auto progress = stirLoader();
    stir_.move(*tool, *b, progress.get(), bowl2Row_.stir, [this, tool] {
        tool->stopDrag();
        tool->off(stage::events::MOUSE_MOVE, this, &Bowl2Step::itemmovefuns);
        hideGestureHint();
    });
}

}  // namespace steps
