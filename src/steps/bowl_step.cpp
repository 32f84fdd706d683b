#include "steps/bowl_step.h"

#include "stage/log.h"
#include "stage/stage.h"

namespace steps {

using stage::Clip;

BowlStep::BowlStep(std::shared_ptr<const stage::Timeline> timeline, Context& context, const BowlRow& row,
                   std::string className)
    : DragStep(std::move(timeline), context, row.skeleton, std::move(className)),
      bowlRow_(row),
      hold_(mixVar, row.mixEnds) {}

void BowlStep::init() {
    DragStep::init();
    isSupported = context_.accelerometer.supported();
    touchToo = isSupported && context_.accelerometer.fromKeys();
    auto& m = members();
    m.exposeOp("mixCallFun", [this] { mixCallFun(); });
    m.exposeOp("tweenfun1", [this] { tweenfun1(); });
    m.exposeOp("truefun", [this] { truefun(); });
    m.exposeBool("accVar", &accVar);
    m.exposeBool("myvar", &myvar);
    m.exposeBool("mixVar", &mixVar);
}

ItemKind BowlStep::kindOf(int n) const {
    if (n < 1 || n > static_cast<int>(bowlRow_.kinds.size())) return ItemKind::Tilt;
    return bowlRow_.kinds[n - 1];
}

// ---- offers and the first touch

bool BowlStep::hintOnOffer(int n) { return !(bowlRow_.mixerTwice && n == 2 && fr4 && !fr5); }

bool BowlStep::beforePickUp(const std::shared_ptr<Clip>& it) {
    if (kindOf(str) != ItemKind::TapToOpen) return true;
    // The first and the second tap-to-open item of the step keep their own "opened" mark.
    int order = 0;
    for (int n = 1; n <= str; ++n) order += kindOf(n) == ItemKind::TapToOpen ? 1 : 0;
    bool& opened = order == 1 ? fr1 : fr2;
    if (opened) return true;
    placeHand(it->x(), it->y() - row_.hintAbove);
    opened = true;
    it->gotoAndStop(2);
    return false;
}

// ---- the drop on the bowl

void BowlStep::onHit(const std::shared_ptr<Clip>& it) {
    gestureHint(1, "dis");
    auto b = bowl();
    switch (kindOf(str)) {
        case ItemKind::Mixer:
            it->setVisible(false);
            pourOn();
            gestureHint(2, "dis.pl");
            return;
        case ItemKind::Shake:
            it->setPosition(b->x() + 50, b->y() - 80);
            it->setRotation(kShakeAngle);
            gestureHint(2, "dis.pl");
            armShake();
            return;
        case ItemKind::Tilt:
        case ItemKind::TapToOpen:
            it->setPosition(b->x() + 50, b->y() - 100);
            gestureHint(1, "dis");
            armTilt();
            return;
    }
}

void BowlStep::pourOn() {
    if (auto b = bowl()) b->play();
    if (auto l = loader()) l->play();
}

void BowlStep::armTilt() {
    if (!isSupported) return armTouch();
    context_.accelerometer.samples().on(stage::events::UPDATE, selfAs<BowlStep>(), &BowlStep::updateHandler);
    if (touchToo) armTouch();
}

void BowlStep::armShake() {
    if (!isSupported) return armTouch();
    context_.accelerometer.samples().on(stage::events::UPDATE, selfAs<BowlStep>(), &BowlStep::updateHandler1);
    if (touchToo) armTouch();
}

// A device without an accelerometer: the waiting item takes a tap instead, under the hint hand, and runs the
// same pour. The shaker is hidden from its first shake on, so its later shakes are taps on the bowl.
void BowlStep::armTouch() {
    auto self = selfAs<BowlStep>();
    auto it = item(str);
    if (!it) return;
    it->on(stage::events::MOUSE_DOWN, self, &BowlStep::touchPour);
    placeHand(it->x(), it->y() - row_.hintAbove);
    if (kindOf(str) != ItemKind::Shake) return;
    if (auto hit = bowl() ? bowl()->find("bowlhit") : nullptr)
        hit->on(stage::events::MOUSE_DOWN, self, &BowlStep::touchPour);
}

void BowlStep::stopSamples() {
    context_.accelerometer.samples().off(stage::events::UPDATE, this, &BowlStep::updateHandler);
    context_.accelerometer.samples().off(stage::events::UPDATE, this, &BowlStep::updateHandler1);
    if (isSupported && !touchToo) return;
    if (auto it = item(str)) it->off(stage::events::MOUSE_DOWN, this, &BowlStep::touchPour);
    if (auto hit = bowl() ? bowl()->find("bowlhit") : nullptr)
        hit->off(stage::events::MOUSE_DOWN, this, &BowlStep::touchPour);
    if (auto h = hand()) h->setVisible(false);
}

void BowlStep::touchPour(stage::Event&) {
    if (kindOf(str) == ItemKind::Shake) {
        shakeCounted();
        if (auto b = bowl()) placeHand(b->x(), b->y() - row_.hintAbove);
    } else if (!accVar) {
        if (auto h = hand()) h->setVisible(false);
        // A pour begun by touch is the finger's: a level reading from the keys must not tilt it back.
        context_.accelerometer.samples().off(stage::events::UPDATE, this, &BowlStep::updateHandler);
        tiltStart();
    }
}

// ---- tilt to pour

void BowlStep::updateHandler(stage::Event& e) {
    switch (tiltMove(accVar, e.x)) {
        case TiltMove::Start:
            tiltStart();
            return;
        case TiltMove::Back: {
            accVar = false;
            auto it = item(str);
            if (it) {
                it->setVisible(true);
                raise(it);
                tweenTo(it, kTiltSeconds, {.rotation = 0});
            }
            gestureHint(1, bowlRow_.replayHintOnTiltBack ? "dis" : "");
            if (auto b = bowl()) b->gotoAndStop(cframe);
            if (auto l = loader()) l->gotoAndStop(cframe);
            return;
        }
        case TiltMove::None:
            return;
    }
}

void BowlStep::tiltStart() {
    accVar = true;
    if (auto b = bowl()) cframe = b->currentFrame();
    hideGestureHint();
    tweenTo(item(str), kTiltSeconds, {.rotation = kTiltAngle}, [this] { rotafun(); });
}

void BowlStep::rotafun() {
    stopSamples();
    if (auto it = item(str)) it->setVisible(false);
    raise(bowl());
    pourOn();
}

// ---- shake to pour

void BowlStep::updateHandler1(stage::Event& e) {
    if (!dummy_mc || kindOf(str) != ItemKind::Shake) return;
    if (shake.sample(e.x, e.y, e.z)) shakeCounted();
    if (!myvar) {
        auto r = std::dynamic_pointer_cast<stage::Container>(root());
        if (auto dis = r ? r->child("dis_screen") : nullptr) dis->setVisible(true);
    }
}

void BowlStep::shakeCounted() {
    hideGestureHint();
    if (auto it = item(str)) it->setVisible(false);
    raise(bowl());
    pourOn();
}

// ---- segment end and advance

void BowlStep::onSegmentEnd() {
    stopSamples();
    accVar = false;
}

bool BowlStep::customGroupChange() {
    if (bowlRow_.jarPhase && str == bowlRow_.jarAfter) {
        blocker(true);
        changingGroups_ = true;
        for (int n = 1; n <= bowlRow_.jarAfter; ++n) {
            const bool last = n == bowlRow_.jarAfter;
            tweenTo(item(n), row_.fadeSeconds, {.alpha = 0},
                    last ? std::function<void()>([this] {
                        for (int k = 1; k <= bowlRow_.jarAfter; ++k) {
                            if (auto it = item(k)) it->setVisible(false);
                        }
                        openfun();
                    })
                         : std::function<void()>());
        }
        return true;
    }
    if (!bowlRow_.mixerTwice) return false;
    if (str == 2) {
        if (fr3) return true;  // its second use ends the step
        fr3 = true;
        return false;
    }
    if (str == row_.itemCount) {
        mixerComesBack();
        return true;
    }
    return false;
}

void BowlStep::mixerComesBack() {
    blocker(true);
    for (int n = 3; n <= row_.itemCount; ++n) {
        const bool last = n == row_.itemCount;
        tweenTo(item(n), row_.fadeSeconds, {.alpha = 0},
                last ? std::function<void()>([this] {
                    blocker(false);
                    for (int k = 3; k <= row_.itemCount; ++k) {
                        if (auto it = item(k)) it->setVisible(false);
                    }
                    auto mixer = item(bowlRow_.mixerReturn.item);
                    if (!mixer) return;
                    mixer->setX(bowlRow_.mixerReturnFromX);
                    mixer->setAlpha(1);
                    // It comes back to be used again: its fresh look, not the used one.
                    mixer->gotoAndStop(1);
                    mixer->setVisible(true);
                    slideIn({bowlRow_.mixerReturn}, [this] {
                        fr5 = true;
                        startfun();
                        blocker(false);
                    });
                })
                     : std::function<void()>());
    }
}

void BowlStep::repeatfun1() {
    DragStep::repeatfun1();
    if (bowlRow_.mixerTwice && nxtVar == row_.itemCount + 1 && !ending()) {
        // The mixer is offered when it is back in place (mixerComesBack), not while it slides in.
        nxtVar = 2;
        fr4 = true;
    }
}

// ---- hold to mix

void BowlStep::mixCallFun() {
    gestureHint(bowlRow_.mixHintFrame, "dis.pl");
    after(kMixArmMs, [this] { mixCallingFun(); });
}

void BowlStep::mixCallingFun() {
    auto r = root();
    if (r) r->setButtonMode(true);
    auto self = selfAs<BowlStep>();
    auto& st = context_.stage();
    st.on(stage::events::MOUSE_DOWN, self, &BowlStep::startFun);
    st.on(stage::events::MOUSE_UP, self, &BowlStep::stopFun);
    st.on(stage::events::ENTER_FRAME, self, &BowlStep::mixCallFun1);
    std::weak_ptr<stage::DisplayObject> weakRoot = r;
    hold_.arm({.bowl = bowl(),
               .progress = loader(),
               .sound = bowlRow_.mixSound,
               .loop =
                   [weakRoot](const std::string& id) {
                       if (auto rr = weakRoot.lock()) rr->call("commonSnd", id);
                   },
               .stopLoop =
                   [weakRoot] {
                       if (auto rr = weakRoot.lock()) rr->call("stopCommon");
                   },
               .ended = [this] { mixEnded(); }});
}

void BowlStep::startFun(stage::Event&) { hold_.press(); }
void BowlStep::stopFun(stage::Event&) { hold_.release(); }
void BowlStep::mixCallFun1(stage::Event&) { hold_.tick(); }

void BowlStep::mixEnded() {
    if (auto r = root()) r->setButtonMode(false);
    hideGestureHint();
    auto& st = context_.stage();
    st.off(stage::events::MOUSE_DOWN, this, &BowlStep::startFun);
    st.off(stage::events::MOUSE_UP, this, &BowlStep::stopFun);
    st.off(stage::events::ENTER_FRAME, this, &BowlStep::mixCallFun1);
}

// ---- jar and spoon

std::shared_ptr<Clip> BowlStep::jar() const {
    return std::dynamic_pointer_cast<Clip>(child("coco" + std::to_string(cocot)));
}
std::shared_ptr<Clip> BowlStep::spoon() const { return std::dynamic_pointer_cast<Clip>(child("spoon")); }

void BowlStep::openfun() {
    blocker(true);
    auto j = jar();
    raise(j);
    tweenTo(j, 1, {.x = bowlRow_.jarAt.x, .y = bowlRow_.jarAt.y}, [this] {
        tweenTo(spoon(), 1, {.x = bowlRow_.spoonAt.x, .y = bowlRow_.spoonAt.y}, [this] {
            blocker(false);
            auto j2 = jar();
            if (!j2) return;
            placeHand(j2->x(), j2->y() - row_.hintAbove);
            j2->setButtonMode(true);
            j2->on(stage::events::MOUSE_DOWN, selfAs<BowlStep>(), &BowlStep::downFun);
        });
    });
}

void BowlStep::downFun(stage::Event&) {
    auto j = jar();
    auto s = spoon();
    if (!j || !s) return;
    placeHand(s->x(), s->y() - row_.hintAbove);
    j->gotoAndStop(2);
    j->setButtonMode(false);
    j->off(stage::events::MOUSE_DOWN, this, &BowlStep::downFun);
    s->setButtonMode(true);
    s->on(stage::events::MOUSE_DOWN, selfAs<BowlStep>(), &BowlStep::dragFunc);
}

void BowlStep::dragFunc(stage::Event&) {
    auto s = spoon();
    if (!s) return;
    dummy_mc1 = s;
    const auto p = globalToLocal(context_.stage().pointer());
    s->setPosition(p.x, p.y);
    s->setVisible(true);
    s->startDrag(true);
    raise(s);
    s->setButtonMode(false);
    s->off(stage::events::MOUSE_DOWN, this, &BowlStep::dragFunc);
    s->on(stage::events::MOUSE_UP, selfAs<BowlStep>(), &BowlStep::upfunction);
    if (auto j = jar()) placeHand(j->x(), j->y() - row_.hintAbove);
}

void BowlStep::upfunction(stage::Event&) {
    auto s = spoon();
    auto j = jar();
    auto b = bowl();
    if (!s || !j || !b) return;
    auto hit = b->find("bowlhit");
    const bool empty = s->currentFrame() == 1;
    const bool onJar = empty && j->hitTestObject(*s);
    const bool onBowl = !empty && hit && hit->hitTestObject(*s);
    if (!onJar && !onBowl) return;  // the spoon stays on the pointer
    if (auto h = hand()) h->setVisible(false);
    if (onJar) {
        j->gotoAndPlay(2);
    } else {
        pourOn();
    }
    s->setVisible(false);
    s->off(stage::events::MOUSE_UP, this, &BowlStep::upfunction);
    s->stopDrag();
}

void BowlStep::truefun() {
    auto s = spoon();
    auto b = bowl();
    if (!s || !b) return;
    placeHand(b->x(), b->y() - row_.hintAbove);
    const auto p = globalToLocal(context_.stage().pointer());
    s->setPosition(p.x, p.y);
    s->gotoAndStop(2);
    s->setVisible(true);
    raise(s);
    s->startDrag(true);
    s->on(stage::events::MOUSE_UP, selfAs<BowlStep>(), &BowlStep::upfunction);
}

void BowlStep::tweenfun1() {
    auto s = spoon();
    if (!s) return;
    s->gotoAndStop(1);
    s->setVisible(true);
    tweenTo(s, 1, {.x = bowlRow_.spoonAt.x, .y = bowlRow_.spoonAt.y}, [this] { repeatfun3(); });
}

void BowlStep::repeatfun3() {
    if (auto s = spoon()) {
        s->off(stage::events::MOUSE_UP, this, &BowlStep::upfunction);
        s->stopDrag();
    }
    tweenTo(jar(), 1, {.alpha = 0}, [this] {
        dummy_mc1.reset();
        if (auto j = jar()) j->setVisible(false);
        ++cocot;
        if (auto s = spoon()) s->setVisible(false);
        slideIn(bowlRow_.afterJar, [this] {
            blocker(false);
            changingGroups_ = false;
            startfun();
        });
    });
}

}  // namespace steps
