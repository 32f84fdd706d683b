#include "steps/bowl_step.h"

#include <algorithm>

#include "props/progress_props.h"
#include "stage/log.h"
#include "stage/stage.h"

namespace steps {

using stage::Clip;

BowlStep::BowlStep(std::shared_ptr<const stage::Timeline> timeline, Context& context, const BowlRow& row,
                   std::string className)
    : BowlBase(std::move(timeline), context, row.skeleton, row.mixEnds, std::move(className)),
      bowlRow_(row),
      toy_(context, [this] { return waitingItem(); }) {}

std::vector<std::string> itemSymbols(const BowlRows& rows) {
    std::vector<std::string> items;
    for (const auto& [name, row] : rows) {
        for (int n = 1; n <= row->skeleton.itemCount; ++n)
            items.push_back(name + ".item" + std::to_string(n));
    }
    return items;
}

props::RecipeProps rowProps(const BowlRows& rows) {
    props::RecipeProps p{.bowlItems = itemSymbols(rows)};
    for (const auto& [name, row] : rows) {
        if (!row->progressStarts.empty())
            p.tables.emplace_back(name + ".loader",
                                  &props::segmentProgressTable(static_cast<int>(row->progressStarts.size())));
    }
    return p;
}

stage::Point ToyRow::offsetOf(int n) const {
    for (const auto& [item, at] : offsets) {
        if (item == n) return at;
    }
    return offset;
}

void BowlStep::init() {
    BowlBase::init();
    auto& m = members();
    m.exposeOps(this, {{"mixCallFun", &BowlStep::mixCallFun},
                       {"tweenfun1", &BowlStep::tweenfun1},
                       {"truefun", &BowlStep::truefun},
                       {"startfun", &BowlStep::opened}});
    m.exposeFields({{"MMvar", &MMvar}, {"myvar", &myvar}});
    toy_.attach(self(), child("toy"));
}

ItemKind BowlStep::kindOf(int n) const {
    if (n < 1 || n > static_cast<int>(bowlRow_.kinds.size())) return ItemKind::Tilt;
    return bowlRow_.kinds[n - 1];
}

std::shared_ptr<Clip> BowlStep::pourBowl() const {
    if (intoSecond_ && bowlRow_.secondBowl)
        return std::dynamic_pointer_cast<Clip>(child(bowlRow_.secondBowl->name));
    return bowl();
}

stage::DisplayObjectPtr BowlStep::waitingItem() const { return item(nxtVar); }

bool BowlStep::isHeldLook(int n) const {
    return std::find(bowlRow_.heldLook.begin(), bowlRow_.heldLook.end(), n) != bowlRow_.heldLook.end();
}

stage::Point BowlStep::parkOf(int n) const {
    for (const auto& [item, at] : bowlRow_.parkAt) {
        if (item == n) return at;
    }
    return bowlRow_.tiltPark;
}

// ---- offers and the first touch

bool BowlStep::hintOnOffer(int n) { return !(bowlRow_.mixerTwice && n == 2 && fr4 && !fr5); }

void BowlStep::onTargetIn() {
    if (bowlRow_.form != BowlForm::TapToPour) return DragStep::onTargetIn();
    // The closed bowl is what to touch first; the item is offered once it is in place and the bowl open.
    if (!opened_) placeHand(bowlRow_.closedBowlHint.x, bowlRow_.closedBowlHint.y);
    slideIn(row_.introSlides, [this] {
        arrived_ = true;
        startfun();
    });
}

// The tap-to-pour bowl's prop, once opened (any other bowl's call is a plain offer).
void BowlStep::opened() {
    if (bowlRow_.form != BowlForm::TapToPour) return startfun();
    opened_ = true;
    // Opened while the item is still on its way: it is offered when it has arrived, never mid-slide.
    if (!arrived_) return hideHand();
    startfun();
}

void BowlStep::startfun() {
    if (bowlRow_.form == BowlForm::AnyOrder) return offerAnyOrder();
    if (bowlRow_.form == BowlForm::TapToPour && !(opened_ && arrived_)) return;
    DragStep::startfun();
    auto it = item(nxtVar);
    if (!bowlRow_.toy || !it) return;
    const stage::Point at = bowlRow_.toy->offsetOf(nxtVar);
    toy_.pointAt(*it, at.x, at.y, bowlRow_.toy->seconds);
    toy_.startAttention();
}

// Every item not yet poured is on offer; the hint hand stands over the lowest-numbered one.
void BowlStep::offerAnyOrder() {
    busy_ = false;
    for (int n : bowlRow_.raiseOnReturn) raise(item(n));
    for (int n = row_.itemCount; n >= 1; --n) {
        auto it = item(n);
        if (!it || it->currentFrame() != 1) continue;
        nxtVar = n;
        DragStep::startfun();
    }
}

bool BowlStep::takesPress(Clip& it) {
    toy_.stopAttention();
    // A shake still running would pull the item back from the finger.
    toy_.stopShake(it.self());
    if (bowlRow_.form != BowlForm::AnyOrder) return true;
    if (busy_ || it.currentFrame() != 1) return false;
    busy_ = true;
    // The others look taken out of play until this one is home again (the next offer arms them again).
    for (int n = 1; n <= row_.itemCount; ++n) {
        if (auto other = item(n); other && other.get() != &it) other->setButtonMode(false);
    }
    return true;
}

bool BowlStep::beforePickUp(const std::shared_ptr<Clip>& it) {
    if (isHeldLook(str)) it->gotoAndStop(2);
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

// The toy went beside the item to show it; with the item in the hand it would point at empty counter. It
// comes back beside whatever is offered next (the same item, after a miss).
bool BowlStep::onPickedUp(const std::shared_ptr<Clip>&) {
    if (bowlRow_.toy) toy_.fade(ToyPointer::kOutSeconds);
    return true;
}

// ---- the drop on the bowl

bool BowlStep::landsOnTarget(const std::shared_ptr<Clip>& it) {
    bool lands = false;
    if (bowlRow_.form == BowlForm::TwoBowls && bowlRow_.secondBowl) {
        auto over = [&](const stage::DisplayObjectPtr& b) {
            auto c = std::dynamic_pointer_cast<stage::Container>(b);
            auto hit = c ? c->find("bowlhit") : nullptr;
            return hit && hit->hitTestObject(*it);
        };
        // The first bowl takes the jug once; the second only once it has taken the first one's place, so a
        // second bowl waiting within reach cannot end the step with the first one never poured.
        if (!bbvar1 && over(bowl())) {
            bbvar1 = true;
            intoSecond_ = false;
            lands = true;
        } else if (nVvar && over(child(bowlRow_.secondBowl->name))) {
            intoSecond_ = true;
            lands = true;
        }
    } else {
        lands = DragStep::landsOnTarget(it);
    }
    return lands;
}

DragStep::Miss BowlStep::onMiss(const std::shared_ptr<Clip>& it) {
    // A bottle opened in the hand closes again on its way home.
    if (isHeldLook(str)) it->gotoAndStop(1);
    return Miss::Home;
}

// The jug shows how much is left: half after the first pour, empty after the second. An item whose second
// look is the one it is poured with (opened) comes home emptied at its third frame, where it has one.
int BowlStep::usedFrame(int n) {
    if (bowlRow_.form == BowlForm::TwoBowls) return 2 + Bowlcnt;
    auto it = item(n);
    return it && it->totalFrames() >= 3 ? 3 : 2;
}

void BowlStep::onHit(const std::shared_ptr<Clip>& it) {
    toy_.stopAttention();
    gestureHint(1, "dis");
    auto b = pourBowl();
    if (!b) return;
    switch (kindOf(str)) {
        case ItemKind::Mixer:
            it->setVisible(false);
            pourOn();
            gestureHint(bowlRow_.holdHintOnDrop ? bowlRow_.mixHintFrame : 2, "dis.pl");
            return;
        case ItemKind::Shake:
            if (!bowlRow_.shakeWhereReleased) {
                it->setPosition(b->x() + bowlRow_.shakePark.x, b->y() + bowlRow_.shakePark.y);
            }
            it->setRotation(bowlRow_.shakeAngle);
            gestureHint(2, "dis.pl");
            armGesture(PourGesture::Kind::Shake);
            return;
        case ItemKind::Tilt:
        case ItemKind::TapToOpen: {
            const stage::Point park = parkOf(str);
            it->setPosition(b->x() + park.x, b->y() + park.y);
            gestureHint(1, "dis");
            armGesture(PourGesture::Kind::Tilt);
            return;
        }
    }
}

void BowlStep::pourOn() {
    if (auto b = bowl()) b->play();
    if (auto l = loader()) l->play();
}

// A completed tilt: the progress clip plays on, or from the start of the next segment.
void BowlStep::playProgress() {
    auto l = loader();
    const int done = roCnt++;
    if (!l) return;
    const auto& starts = bowlRow_.progressStarts;
    if (starts.empty()) return l->play();
    l->gotoAndPlay(starts[std::min<size_t>(static_cast<size_t>(done), starts.size() - 1)]);
}

// The gesture that pours the waiting item: a tilt or a shake, and where the device has no accelerometer (or
// keys stand in for it) a tap on the item instead, under the hint hand, running the same pour. The shaker is
// hidden from its first shake on, so its later shakes are taps on the bowl.
void BowlStep::armGesture(PourGesture::Kind kind) {
    auto it = item(str);
    gesture_.turnWith(tilting());
    armPour(kind, it,
            {.turn = [this] { tiltStart(); },
             .turnBack = [this] { tiltBack(); },
             .shaken = [this] { shakeCounted(); },
             .shakeReading = [this] { shakeHintStays(); }});
    if (!gesture_.byTouch() || !it) return;
    touchArmed_ = true;
    hintTheTap(*it);
}

void BowlStep::hintTheTap(const stage::DisplayObject& it) {
    // Low on the item: the hand stands above its fingertip, and the card is at the top of the screen.
    const auto b = it.stageBounds();
    const auto at = globalToLocal({b.x + b.w / 2, b.y + b.h * 2 / 3});
    placeHandOn(at.x, at.y);
}

void BowlStep::stopSamples() {
    gesture_.stop();
    if (!touchArmed_) return;
    touchArmed_ = false;
    // The shaker's taps pointed at the bowl until the last one; a tilt's hint went when the tilt began (a
    // prop may already have put the hand up for what comes next).
    if (kindOf(str) == ItemKind::Shake) hideHand();
}

// ---- tilt to pour

void BowlStep::tiltBack() {
    tilting() = false;
    auto it = item(str);
    if (it) {
        it->setVisible(true);
        raise(it);
        tweenTo(it, kTiltSeconds, {.rotation = 0});
        if (touchArmed_) hintTheTap(*it);
    }
    if (bowlRow_.hintOnTiltBack) gestureHint(1, bowlRow_.replayHintOnTiltBack ? "dis" : "");
    if (auto b = pourBowl()) b->gotoAndStop(cframe);
    if (auto l = loader(); l && row_.progressFollowsTarget) l->gotoAndStop(cframe);
}

void BowlStep::tiltStart() {
    tilting() = true;
    if (auto b = pourBowl()) cframe = b->currentFrame();
    hideGestureHint();
    if (touchArmed_) hideHand();
    tweenTo(item(str), kTiltSeconds, {.rotation = kTiltAngle}, [this] { rotafun(); });
}

void BowlStep::rotafun() {
    stopSamples();
    if (auto it = item(str); it && bowlRow_.hideWhilePouring) it->setVisible(false);
    auto b = pourBowl();
    raise(b);
    if (b) b->play();
    playProgress();
}

// ---- shake to pour

// While shakes are awaited the shake card stays up, until the bowl says the shaking is done (`myvar`).
void BowlStep::shakeHintStays() {
    if (myvar) return;
    auto r = std::dynamic_pointer_cast<stage::Container>(root());
    if (auto dis = r ? r->child("dis_screen") : nullptr) dis->setVisible(true);
}

void BowlStep::shakeCounted() {
    // The card and its demonstration stay up while more shakes are wanted: the segment end takes them away
    // once the bowl has had its last one. Taps bring no readings to put a hidden card back.
    if (myvar) hideGestureHint();
    if (auto it = item(str)) it->setVisible(false);
    auto b = bowl();
    raise(b);
    pourOn();
    // By touch the next shakes are taps on the bowl: the hint goes there, above the bowl just raised, whether
    // this shake was a tap or a key (it would stay under the bowl, where the hidden shaker stood).
    if (touchArmed_ && b) placeHand(b->x(), b->y() - row_.hintAbove);
}

// ---- segment end and advance

void BowlStep::onSegmentEnd() {
    stopSamples();
    accVar = false;
    accVar1 = false;
}

void BowlStep::tweenfun() {
    // The tap-to-pour bowl has just put the hint hand on itself, at the bowl's own point: the fingertip goes
    // there, on the bowl (the hand's reach below its place would point under the bowl).
    if (auto h = hand(); h && h->visible() && bowlRow_.form == BowlForm::TapToPour)
        placeHandOn(h->x(), h->y());
    DragStep::tweenfun();
    if (bowlRow_.form == BowlForm::AnyOrder) {
        ++bCount;
        showPoured(str);
    }
    if (bowlRow_.form == BowlForm::TwoBowls) ++Bowlcnt;
}

bool BowlStep::customGroupChange() {
    if (bowlRow_.toy) {
        auto b = bowl();
        const bool atEnd = b && b->currentFrame() == row_.endFrame;
        bool changes = bowlRow_.jarPhase && str == bowlRow_.jarAfter;
        for (const auto& g : row_.groups) changes |= g.afterItem == str && !atEnd;
        if (changes) toy_.out();
    }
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
    switch (bowlRow_.form) {
        case BowlForm::AnyOrder:
            return repeatAnyOrder();
        case BowlForm::TwoBowls:
            return repeatTwoBowls();
        case BowlForm::TapToPour:
            MMvar = true;
            blocker(false);
            return DragStep::repeatfun1();
        case BowlForm::InTurn:
            break;
    }
    DragStep::repeatfun1();
    if (bowlRow_.mixerTwice && nxtVar == row_.itemCount + 1 && !ending()) {
        // The mixer is offered when it is back in place (mixerComesBack), not while it slides in.
        nxtVar = 2;
        fr4 = true;
    }
}

void BowlStep::showPoured(int n) {
    auto b = bowl();
    if (bowlRow_.pouredMark.empty() || !b) return;
    if (auto mark = b->child(bowlRow_.pouredMark + std::to_string(n))) mark->setVisible(true);
}

void BowlStep::repeatAnyOrder() {
    if (auto b = bowl()) b->gotoAndStop(1);
    raise(hand());
    hideGestureHint();
    if (bCount >= row_.itemCount) {
        hideHand();
        return endStep();
    }
    startfun();
}

void BowlStep::repeatTwoBowls() {
    if (auto sh = shadow(str)) sh->setVisible(true);
    raise(hand());
    hideGestureHint();
    const auto& second = *bowlRow_.secondBowl;
    auto next = child(second.name);
    if (!nVvar) {
        // The first bowl goes, the second takes its place, then the jug is offered again.
        nVvar = true;
        blocker(true);
        tweenTo(bowl(), second.fadeSeconds, {.alpha = 0}, [this] {
            if (auto b = bowl()) b->setVisible(false);
            const auto& s = *bowlRow_.secondBowl;
            tweenTo(child(s.name), s.slideSeconds, {.x = s.place.x, .y = s.place.y}, [this] {
                blocker(false);
                dummy_mc.reset();
                nxtVar = 1;
                startfun();
            });
        });
    }
    auto c = std::dynamic_pointer_cast<Clip>(next);
    if (c && c->currentFrame() == row_.endFrame) endStep();
}

// ---- hold to mix

void BowlStep::mixCallFun() {
    // Recipes that show the hold hint at the drop leave it as it is.
    if (!bowlRow_.holdHintOnDrop) gestureHint(bowlRow_.mixHintFrame, "dis.pl");
    armMixSoon(bowlRow_.mixSound);
}

// ---- jar and spoon

std::shared_ptr<Clip> BowlStep::jar() const {
    return std::dynamic_pointer_cast<Clip>(child("coco" + std::to_string(cocot)));
}
std::shared_ptr<Clip> BowlStep::spoon() const { return std::dynamic_pointer_cast<Clip>(child("spoon")); }

// The toy moves to the jar, then to the spoon; a moment later the item waiting to come next jitters (the jar
// and the spoon themselves stay still).
void BowlStep::pointToyAt(const stage::DisplayObject& thing) {
    if (!bowlRow_.toy) return;
    toy_.pointAt(thing, bowlRow_.toy->offset.x, bowlRow_.toy->offset.y, bowlRow_.toy->seconds);
    after(kJarShakeMs, [this] { toy_.shakeNow(); });
}

void BowlStep::openfun() {
    blocker(true);
    auto j = jar();
    raise(j);
    tweenTo(j, 1, {.x = bowlRow_.jarAt.x, .y = bowlRow_.jarAt.y}, [this] {
        tweenTo(spoon(), 1, {.x = bowlRow_.spoonAt.x, .y = bowlRow_.spoonAt.y}, [this] {
            blocker(false);
            auto j2 = jar();
            if (!j2) return;
            pointToyAt(*j2);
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
    pointToyAt(*s);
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
    onFinger(s);
    raise(s);
    s->setButtonMode(false);
    s->off(stage::events::MOUSE_DOWN, this, &BowlStep::dragFunc);
    s->on(stage::events::MOUSE_UP, selfAs<BowlStep>(), &BowlStep::upfunction);
    if (auto j = jar()) placeHand(j->x(), j->y() - row_.hintAbove);
    // The toy stood beside the spoon, which is now in the hand.
    if (bowlRow_.toy) toy_.fade(ToyPointer::kOutSeconds);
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
    s->gotoAndStop(2);
    onFinger(s);
    raise(s);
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
    if (bowlRow_.toy) toy_.fade(ToyPointer::kOutSeconds);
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
