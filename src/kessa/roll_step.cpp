#include "kessa/roll_step.h"

#include <cmath>

#include "kessa/recipe.h"
#include "kessa/rows.h"
#include "props/prop.h"
#include "props/roll_props.h"
#include "stage/log.h"
#include "stage/stage.h"
#include "steps/drag_step.h"
#include "steps/item_number.h"
#include "steps/recipe_table.h"

namespace kessa {

using stage::Clip;
using stage::DisplayObjectPtr;
namespace ev = stage::events;

void RollStep::init() {
    auto& m = members();
    m.exposeOps(this, {{"startFun", &RollStep::startFun},
                       {"repeatfun", &RollStep::repeatfun},
                       {"tweenfun", &RollStep::tweenfun}});
    m.exposeDouble("ySpeed", &ySpeed);
    for (const char* name : {"bowl", "item1", "item2", "hand_mc", "loader_mc"}) {
        if (!child(name)) stage::log("[" + className() + "] no " + name);
    }
    if (!cake()) stage::log("[" + className() + "] no bowl.cake");
    dummy_mc.reset();
    after(row_.firstDelayMs, [this] { twenf(); });
}

// ---- children

std::shared_ptr<Clip> RollStep::tool() const {
    return std::dynamic_pointer_cast<Clip>(child("item" + std::to_string(nxtVar)));
}
std::shared_ptr<Clip> RollStep::cake() const { return std::dynamic_pointer_cast<Clip>(find("bowl.cake")); }
std::shared_ptr<Clip> RollStep::loader() const { return std::dynamic_pointer_cast<Clip>(child("loader_mc")); }
DisplayObjectPtr RollStep::shadow() const {
    auto t = tool();
    return t ? t->child("shadow" + std::to_string(nxtVar)) : nullptr;
}
DisplayObjectPtr RollStep::root() const { return props::rootOf(*this); }

bool RollStep::rolling() const {
    auto t = tool();
    return t && t->has(ev::MOUSE_MOVE, this, &RollStep::rollfun);
}
bool RollStep::parked() const { return context_.stage().has(ev::MOUSE_MOVE, this, &RollStep::overfun); }

stage::Point RollStep::pointer() const { return globalToLocal(context_.stage().pointer()); }

bool RollStep::insideBox(stage::Point p) const {
    return p.x > row_.boxLeft && p.x < row_.boxRight && p.y > row_.boxTop && p.y < row_.boxBottom;
}

bool RollStep::cakeMeetsTool() const {
    auto c = cake();
    auto t = tool();
    return c && t && c->hitTestObject(*t);
}

void RollStep::gestureHint(int frame) {
    showDemo(frame);
    auto r = std::dynamic_pointer_cast<stage::Container>(root());
    auto dis = r ? std::dynamic_pointer_cast<Clip>(r->child("dis_screen")) : nullptr;
    if (!dis) return;
    if (frame <= 0) {
        dis->setVisible(false);
        return;
    }
    // Strokes go on right under the hint: it must never take the finger from the pin.
    dis->setMouseEnabled(false);
    dis->setMouseChildren(false);
    dis->setVisible(true);
    dis->gotoAndStop(frame);
}

// ---- the flow

void RollStep::twenf() {
    tweenTo(
        child("bowl"), row_.bowlSeconds, {.x = row_.bowlAt.x, .y = row_.bowlAt.y},
        [this] {
            tweenTo(child("item1"), row_.slideSeconds, {.x = row_.item1At.x, .y = row_.item1At.y}, [this] {
                tweenTo(tool(), row_.slideSeconds, {.x = row_.toolAt.x, .y = row_.toolAt.y},
                        [this] { startFun(); });
            });
        },
        stage::Ease::ElasticInOut);
}

void RollStep::startFun() {
    auto t = tool();
    if (!t) {
        stage::log("[" + className() + "] no item" + std::to_string(nxtVar) + " to offer");
        return;
    }
    // The hint stands above the pin and slides on to the dough: a click on the pin alone only sends it home,
    // it has to be brought onto the dough.
    placeHandForCarry(*t, row_.hintAbove, cake());
    offer(t, &RollStep::itemfun1, row_.glow);
}

void RollStep::itemfun1(stage::Event& e) {
    auto t = listenerClip(e);
    if (!t) return;
    sound(row_.pickSound);
    str = steps::itemNumber("item", t->name());
    if (dummy_mc) return;
    dummy_mc = t;
    carry_.take(t, {.atPointer = true, .shadow = "shadow" + std::to_string(str)});
    t->setVisible(true);
    auto self = selfAs<RollStep>();
    t->on(ev::MOUSE_UP, self, &RollStep::itemfuns1);
    // The glow goes, but the pin keeps the size hovering gave it: the root's glow-off would shrink it.
    t->setFilters({});
    t->off(ev::MOUSE_DOWN, this, &RollStep::itemfun1);
    disarmGlow(t, steps::Glow::None);
    if (auto b = child("bowl"); b && hand()) {
        hand()->setVisible(true);
        hand()->setPosition(b->x(), b->y() + row_.hintAtBowlDy);
    }
    t->on(ev::MOUSE_MOVE, self, &RollStep::itemmovefun1);
}

void RollStep::itemmovefun1(stage::Event&) {
    if (!cakeMeetsTool()) return;
    if (auto h = hand()) h->setVisible(false);
    if (auto t = tool()) t->off(ev::MOUSE_MOVE, this, &RollStep::itemmovefun1);
    armRolling();
    gestureHint(row_.approachHintFrame);
}

void RollStep::armRolling() {
    auto self = selfAs<RollStep>();
    if (auto t = tool()) t->on(ev::MOUSE_MOVE, self, &RollStep::rollfun);
    on(ev::ENTER_FRAME, self, &RollStep::mousespeed);
}

void RollStep::disarmRolling() {
    context_.stage().off(ev::MOUSE_MOVE, this, &RollStep::overfun);
    if (auto t = tool()) t->off(ev::MOUSE_MOVE, this, &RollStep::rollfun);
    off(ev::ENTER_FRAME, this, &RollStep::mousespeed);
    stopStrokes();
    lastMove_.reset();
    unrolled_ = 0;
}

void RollStep::itemfuns1(stage::Event&) {
    auto t = dummy_mc;
    if (!t) return;
    if (cakeMeetsTool()) {
        // Over the dough the pin stays on the finger and rolling goes on; the hand's quick strokes, if it is
        // making them, go on too (a child who holds the button down lets go at the end of each stroke).
        if (auto h = hand(); h && !showingStrokes()) h->setVisible(false);
        armRolling();
        gestureHint(row_.releaseHintFrame);
        return;
    }
    carry_.putDown();
    // A miss ends this round of rolling: taken up again, the pin follows the finger and rolling starts anew
    // once it meets the dough (itemmovefun1), instead of parking it at the box's edge on its first move.
    disarmRolling();
    // The release being handled reaches the stage after the pin, so the return starts on this same release.
    context_.stage().on(ev::MOUSE_UP, selfAs<RollStep>(), &RollStep::dragfun);
}

void RollStep::mousespeed(stage::Event&) {
    newY = pointer().y;
    ySpeed = newY - oldY;
    oldY = newY;
}

void RollStep::rollfun(stage::Event&) {
    // A pin lying at home neither rolls nor parks.
    auto t = dummy_mc;
    if (!t || finished_) return;
    if (std::abs(ySpeed) > row_.minSpeed) {
        for (const auto& clip : {cake(), loader()}) {
            if (clip && clip->currentFrame() < clip->totalFrames()) clip->nextFrame();
        }
        unrolled_ = 0;
        lastMove_ = pointer();
        stopStrokes();
    } else {
        notRolled(pointer());
    }
    if (auto c = cake(); c && c->currentFrame() == row_.endFrame) {
        finished_ = true;
        after(row_.finishDelayMs, [this] { tweenfun(); });
        gestureHint(0);
        context_.stage().setCursorVisible(true);
        disarmRolling();
        carry_.stow();
        return;
    }
    bool atEdge = false;
    if (t->x() <= row_.boxLeft) {
        t->setX(row_.boxLeft + row_.parkInset);
        atEdge = true;
    }
    if (t->x() >= row_.boxRight) {
        t->setX(row_.boxRight - row_.parkInset);
        atEdge = true;
    }
    if (t->y() >= row_.boxBottom) {
        t->setY(row_.boxBottom - row_.parkInset);
        atEdge = true;
    }
    if (t->y() <= row_.boxTop) {
        t->setY(row_.boxTop + row_.parkInset);
        atEdge = true;
    }
    if (atEdge) park();
}

// ---- the way to roll, for strokes that do not

void RollStep::notRolled(stage::Point at) {
    if (lastMove_) unrolled_ += std::hypot(at.x - lastMove_->x, at.y - lastMove_->y);
    lastMove_ = at;
    if (unrolled_ < row_.slowCueTravel || showingStrokes()) return;
    unrolled_ = 0;
    showStrokes();
}

void RollStep::showStrokes() {
    auto h = hand();
    auto b = child("bowl");
    if (!h || !b) return;
    // On the board beside the dough's middle, clear of the pin the finger holds; it takes no press or move.
    placeHandOn(b->x() - row_.cueStroke * 2, b->y());
    strokesShown_ = true;
    cueHalves_ = 2 * row_.cueStrokes + 1;
    nextStroke();
}

void RollStep::nextStroke() {
    auto h = hand();
    auto b = child("bowl");
    if (!h || !b || cueHalves_ <= 0) return stopStrokes();
    // Up, down, up, ... and back to the middle with the last half.
    const double dy = cueHalves_ == 1 ? 0 : (cueHalves_ % 2 == 0 ? -row_.cueStroke : row_.cueStroke);
    --cueHalves_;
    tweenTo(h, row_.cueHalfSeconds, {.y = b->y() + dy}, [this] { nextStroke(); });
}

void RollStep::stopStrokes() {
    if (!strokesShown_) return;
    strokesShown_ = false;
    cueHalves_ = 0;
    if (auto h = hand()) {
        context_.stage().tweens().killTweensOf(h.get());
        h->setVisible(false);
    }
}

void RollStep::park() {
    auto t = dummy_mc;
    t->stopDrag();
    t->off(ev::MOUSE_MOVE, this, &RollStep::rollfun);
    context_.stage().on(ev::MOUSE_MOVE, selfAs<RollStep>(), &RollStep::overfun);
}

void RollStep::overfun(stage::Event&) {
    auto t = dummy_mc;
    if (!t || !insideBox(pointer())) return;
    context_.stage().off(ev::MOUSE_MOVE, this, &RollStep::overfun);
    t->startDrag(true);
    t->on(ev::MOUSE_MOVE, selfAs<RollStep>(), &RollStep::rollfun);
}

void RollStep::dragfun(stage::Event&) {
    context_.stage().setCursorVisible(true);
    if (auto t = tool()) t->setVisible(true);
    context_.stage().off(ev::MOUSE_UP, this, &RollStep::dragfun);
    carry_.goHome(
        row_.returnSeconds, [this] { repeatfun(); }, weak_from_this());
    dummy_mc.reset();
}

void RollStep::repeatfun() {
    if (auto sh = shadow()) sh->setVisible(true);
    raise(hand());
    startFun();
}

void RollStep::tweenfun() {
    context_.stage().setCursorVisible(true);
    disarmRolling();
    if (auto t = tool()) t->setVisible(false);
    after(row_.againDelayMs, [this] { againfun(); });
}

void RollStep::againfun() {
    if (auto l = loader()) l->setVisible(false);
    carry_.letGo();
    dummy_mc.reset();
    endStep(row_.end);
}

// ---- rows

const std::vector<std::pair<std::string, const RollRow*>>& rollRows() {
    static const RollRow k16{.releaseHintFrame = 5}, k17{.releaseHintFrame = 6}, k18{.releaseHintFrame = 7};
    static const std::vector<std::pair<std::string, const RollRow*>> kRows = {
        {"kessa.level16", &k16}, {"kessa.level17", &k17}, {"kessa.level18", &k18}};
    return kRows;
}

void registerRollSteps(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRows<RollStep>(registry, context, rollRows(), kRecipe);
}

}  // namespace kessa
