#include "steps/bowl2_step.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

props::RecipeProps rowProps(const Rows<Bowl2Row>& rows) { return {.bowlItems = itemSymbols(rows)}; }

std::vector<std::string> itemSymbols(const Rows<Bowl2Row>& rows) {
    std::vector<std::string> items;
    for (const auto& [name, row] : rows) {
        if (!row->dispensed.empty()) continue;
        for (int n = 1; n <= row->skeleton.itemCount; ++n) {
            const std::string item = name + ".item" + std::to_string(n);
            items.push_back(item);
            if (n <= static_cast<int>(row->items.size()) &&
                row->items[static_cast<size_t>(n - 1)].use == Use::Tap)
                items.push_back(item + ".it");
        }
    }
    return items;
}

Bowl2Step::Bowl2Step(std::shared_ptr<const stage::Timeline> timeline, Context& context, const Bowl2Row& row,
                     std::string className)
    : BowlBase(std::move(timeline), context, row.skeleton, row.mixEnds, std::move(className)),
      bowl2Row_(row),
      stir_(movecnt1) {}

void Bowl2Step::init() {
    BowlBase::init();
    auto& m = members();
    m.exposeOp("mixCallFun", [this] { mixCallFun(); });
    m.exposeFields({{"movecnt1", &movecnt1}});
    if (!bowl2Row_.endCalledByBowl.empty()) m.exposeOp(bowl2Row_.endCalledByBowl, [this] { endStep(); });
    if (auto l = stirLoader()) l->setVisible(false);
    // Where taps stand in for a tilt, the bowl takes them too: that is where the hint hand points.
    gesture_.bowlTapsTurn(true);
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

// ---- before the intro: the stove's switch, or the bowl

void Bowl2Step::beforeIntro(std::function<void()> intro) {
    const auto& tap = bowl2Row_.startTap;
    auto target = tap ? std::dynamic_pointer_cast<Clip>(find(tap->target)) : nullptr;
    if (!target) {
        if (tap) stage::log("[" + className() + "] no " + tap->target + " to tap first");
        intro();
        return;
    }
    intro_ = std::move(intro);
    placeHand(tap->hint.x, tap->hint.y);
    target->setButtonMode(true);
    target->on(stage::events::MOUSE_DOWN, selfAs<Bowl2Step>(), &Bowl2Step::startTapped);
}

void Bowl2Step::startTapped(stage::Event&) {
    const auto& tap = *bowl2Row_.startTap;
    auto target = std::dynamic_pointer_cast<Clip>(find(tap.target));
    if (!target) return;
    if (!tap.sound.empty()) sound(tap.sound);
    // One tap only.
    target->setButtonMode(false);
    target->off(stage::events::MOUSE_DOWN, this, &Bowl2Step::startTapped);
    hideHand();
    // A switch already on (not on its first frame) starts nothing.
    if (tap.into == Into::PlayFrom && target->currentFrame() != 1) return;
    if (tap.into == Into::OneFrame) {
        target->nextFrame();
        target->stop();
    } else {
        target->gotoAndPlay(tap.intoFrame);
    }
    after(tap.thenMs, [this] {
        if (intro_) intro_();
    });
}

// ---- taking an item

bool Bowl2Step::beforePickUp(const std::shared_ptr<Clip>& it) {
    if (use(str).use != Use::Tap) return true;
    if (tapped_.size() <= static_cast<size_t>(str)) tapped_.resize(static_cast<size_t>(str) + 1, false);
    // Tapped once, it takes no more (it stays in view until its group goes).
    if (tapped_[static_cast<size_t>(str)]) return false;
    if (const int until = use(str).tapsUntil; until > 0) {
        auto b = bowl();
        if (!b) return false;
        b->gotoAndPlay(b->currentFrame() + 1);
        if (b->currentFrame() < until) {
            // More taps to come: the hint stays on the item, which keeps its cursor.
            placeHand(it->x(), it->y() - row_.hintAbove);
            return false;
        }
        tapped_[static_cast<size_t>(str)] = true;
        hideHand();
        it->setButtonMode(false);
        return false;
    }
    tapped_[static_cast<size_t>(str)] = true;
    hideHand();
    if (auto inner = std::dynamic_pointer_cast<Clip>(it->child("it"))) inner->gotoAndStop(2);
    bowlTakes(use(str).into, use(str).intoFrame);
    return false;
}

void Bowl2Step::bowlTakes(Into into, int frame) {
    auto b = bowl();
    if (!b) return;
    switch (into) {
        case Into::PlayOn:
            b->play();
            return;
        case Into::OneFrame:
            b->nextFrame();
            b->stop();
            return;
        case Into::ShowFrame:
            b->gotoAndStop(frame);
            return;
        case Into::PlayFrom:
            b->gotoAndPlay(frame);
            return;
        case Into::ByItself:
            return;
    }
}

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
    if (bowl2Row_.stir.toolFrame > 0) it->gotoAndStop(bowl2Row_.stir.toolFrame);
    frontOverTool(true);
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

// A tapped item never left its place; a consumed one and the eggs stay in the bowl.
bool Bowl2Step::comesBack(int n) {
    return !use(n).consumed && use(n).use != Use::Tap && !(dispenses() && n == 1);
}

// A tap item is touched where it stands: its hint is a plain pointing hand, not a carry.
stage::DisplayObjectPtr Bowl2Step::carryTarget(int n) {
    return use(n).use == Use::Tap ? nullptr : DragStep::carryTarget(n);
}

// The box is hinted at its middle, unless no egg is left there: then at the egg left nearest to it, for a hand
// over an empty cup of the box points at nothing to take.
stage::Point Bowl2Step::carryFrom(int n, const Clip& it) {
    const stage::Point middle{it.x(), it.y()};
    if (!dispenses() || n != 1 || bowl2Row_.dispensedLeft.empty()) return middle;
    const auto& prefix = bowl2Row_.dispensedLeft;
    const double atX = it.stageBounds().centre().x;
    std::optional<double> nearest;
    for (const auto& c : it.children()) {
        if (!c->visible() || c->name().rfind(prefix, 0) != 0) continue;
        const auto b = c->stageBounds();
        if (b.x <= atX && atX <= b.right()) return middle;
        const double x = b.centre().x;
        if (!nearest || std::abs(x - atX) < std::abs(*nearest - atX)) nearest = x;
    }
    if (!nearest) return middle;
    const auto toward = globalToLocal({*nearest, it.stageBounds().centre().y});
    return {toward.x, it.y()};
}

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
            bowlTakes(u.into, u.intoFrame);
            if (u.use == Use::Mixer && bowl2Row_.mixerOpensMix) mixCallFun();
            return;
        case Use::Shake:
            it->setPosition(b->x() + bowl2Row_.shakeAt.x, b->y() + bowl2Row_.shakeAt.y);
            it->setRotation(bowl2Row_.shakeAngle);
            gestureHint(bowl2Row_.shakeHint, bowl2Row_.hintChild);
            armGesture(Use::Shake);
            return;
        case Use::Tilt:
        case Use::Stir:
        case Use::Tap: {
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
    auto it = held();
    armPour(kind == Use::Shake ? PourGesture::Kind::Shake : PourGesture::Kind::Tilt, it,
            {.turn = [this] { tiltStart(); },
             .turnBack = [this] { tiltBack(); },
             .shaken = [this] { shakeCounted(); },
             .shakeReading = [this] { gestureHint(bowl2Row_.shakeHint, ""); }});
    // Taps stand in for the gesture, on the item or on the bowl. The hint hand points into the bowl: the item
    // waits right under the gesture card, which hid a hand standing above the item.
    if (gesture_.byTouch() && it) handOnBowl();
}

void Bowl2Step::handOnBowl() {
    // The bowl's own place lies inside its drop area, low enough that the hand above it clears the card.
    if (auto b = bowl()) placeHandOn(b->x(), b->y());
}

void Bowl2Step::stopSamples() { gesture_.stop(); }

// ---- tilt to pour

void Bowl2Step::tiltStart() {
    accVar = true;
    hideHand();
    if (auto b = bowl()) cframe = b->currentFrame();
    hideGestureHint();
    tweenTo(held(), kTurnSeconds, {.rotation = use(str).angle}, [this] { rotafun(); });
}

void Bowl2Step::tiltBack() {
    accVar = false;
    if (auto it = held()) {
        it->setVisible(true);
        raise(it);
        // Replaces the turn, whose completion (the pour) then never comes.
        tweenTo(it, kTurnSeconds, {.rotation = 0});
    }
    gestureHint(bowl2Row_.tiltHint, bowl2Row_.hintChild);
    if (auto b = bowl()) b->gotoAndStop(cframe);
}

void Bowl2Step::rotafun() {
    stopSamples();
    if (auto it = held()) it->setVisible(false);
    raise(bowl());
    if (auto b = bowl()) b->play();
}

// ---- shake to pour

void Bowl2Step::shakeCounted() {
    if (!held()) return;
    hideGestureHint();
    held()->setVisible(false);
    raise(bowl());
    // A bowl still playing plays on: a shake made meanwhile changes nothing.
    if (auto b = bowl()) b->play();
    if (!gesture_.byTouch()) return;
    // By taps: the hint stays, and so does the hand on the bowl, where the next taps go.
    gestureHint(bowl2Row_.shakeHint, "");
    handOnBowl();
}

// ---- segment end and next

void Bowl2Step::onSegmentEnd() {
    stopSamples();
    // Whatever the taps' hint pointed at is done; the next offer places the hand again.
    if (gesture_.byTouch()) hideHand();
    accVar = false;
    shake = {};
}

bool Bowl2Step::shakePhase() {
    const auto& after = bowl2Row_.shakePhaseAfter;
    if (std::find(after.begin(), after.end(), str) == after.end()) return false;
    if (std::find(phasesDone_.begin(), phasesDone_.end(), str) != phasesDone_.end()) return false;
    phasesDone_.push_back(str);
    auto it = item(str);
    blocker(true);
    tweenTo(it, row_.fadeSeconds, {.alpha = 0}, [this, it] {
        if (it) it->setVisible(false);
        blocker(false);
        // The faded item stands for what is shaken in; no item takes input meanwhile.
        dummy_mc = it;
        gestureHint(bowl2Row_.shakeHint, bowl2Row_.hintChild);
        armGesture(Use::Shake);
        if (gesture_.byTouch()) handOnBowl();
    });
    return true;
}

void Bowl2Step::repeatfun1() {
    if (shakePhase()) return;
    for (const auto& j : bowl2Row_.jumps) {
        if (j.afterItem != str) continue;
        if (auto c = std::dynamic_pointer_cast<Clip>(child(j.play))) c->gotoAndPlay(2);
        if (auto b = bowl()) b->gotoAndStop(j.frame);
    }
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
    gestureHint(bowl2Row_.mixHint,
                bowl2Row_.mixHintChild.empty() ? bowl2Row_.hintChild : bowl2Row_.mixHintChild);
    armMixSoon(bowl2Row_.mixSound);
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
        frontOverTool(false);
        hideGestureHint();
    });
}

void Bowl2Step::frontOverTool(bool shown) {
    auto front = child("bowlfront");
    auto b = bowl();
    if (!front || !b) return;
    front->setVisible(shown);
    if (!shown) return;
    // Wherever the bowl stands now, the wall stands on it; on top, it is over the tool just raised.
    front->setPosition(b->x(), b->y());
    front->setScaleX(b->scaleX());
    front->setScaleY(b->scaleY());
    front->setMouseEnabled(false);
    front->setMouseChildren(false);
    raise(front);
}

}  // namespace steps
