#include "steps/oven_step.h"

#include <algorithm>

#include "props/oven_props.h"
#include "props/prop.h"
#include "stage/log.h"
#include "stage/stage.h"
#include "stage/text/text_field.h"
#include "stage/transitions.h"
#include "steps/item_number.h"

namespace steps {

using stage::Clip;
using stage::DisplayObjectPtr;

OvenStep::OvenStep(std::shared_ptr<const stage::Timeline> timeline, Context& context, const OvenRow& row,
                   std::string className)
    : RowStep(std::move(timeline), context, row, std::move(className)) {
    tcount = row_.countdownFrom;
}

void OvenStep::init() {
    auto& m = members();
    m.exposeOp("startfun", [this] { startfun(); });
    m.exposeOp("handfun1", [this] { handfun1(); });
    m.exposeOp("timerfun", [this] { timerfun(); });
    m.exposeOp("handfun2", [this] { handfun2(); });
    m.exposeOp("startfun1", [this] { startfun1(); });
    m.exposeOp("finalfun", [this] { finalfun(); });
    m.exposeInt("str", &str);
    m.exposeInt("tcount", &tcount);
    for (const char* name : {"item3", "ovan", "item1"}) {
        if (auto c = child(name)) {
            c->setVisible(false);
        } else {
            stage::log("[" + className() + "] no " + name);
        }
    }
    // The hint stands where the finger goes; it must never take the finger's press or release itself.
    if (auto h = hand()) {
        h->setMouseEnabled(false);
        h->setMouseChildren(false);
    }
    // An oven step shows no progress: the oven's own door, knob and countdown say how far it has got.
    if (auto loader = child("loader_mc")) loader->setVisible(false);
    dummy_mc.reset();
    after(row_.firstDelayMs, [this] { startf(); });
    blocker(false);
}

// ---- children

std::shared_ptr<Clip> OvenStep::oven() const { return std::dynamic_pointer_cast<Clip>(child("ovan")); }
std::shared_ptr<Clip> OvenStep::tray() const { return std::dynamic_pointer_cast<Clip>(child("item1")); }
std::shared_ptr<Clip> OvenStep::bakedTray() const {
    auto o = oven();
    return o ? std::dynamic_pointer_cast<Clip>(o->child("item2")) : nullptr;
}
// ---- intro

void OvenStep::startf() {
    after(row_.introDelayMs, [this] { twenf(); });
}

void OvenStep::twenf() {
    auto o = oven();
    if (!o) return;
    o->setVisible(true);
    if (row_.blockFlyIn) blocker(true);
    // The door takes no tap while the oven is on its way: the hint that follows points at a shut door.
    o->setMouseChildren(false);
    stage::flyIn(context_.stage().tweens(), o, stage::Side::Left, row_.flySeconds, stage::Ease::ElasticInOut);
    after(row_.trayDelayMs, [this] {
        if (auto ov = oven()) {
            ov->setMouseChildren(true);
            placeHand(ov->x() + 50, ov->y() - 100);
        }
        blocker(false);
        if (auto t = tray()) {
            t->setVisible(true);
            stage::zoomIn(context_.stage().tweens(), t, row_.flySeconds, stage::Ease::ElasticInOut);
        }
    });
}

// ---- the tray's offer, pick-up, release and return

void OvenStep::startfun() {
    auto t = tray();
    if (!t) return;
    // The tray is carried into the oven: the hint shows the carry.
    auto o = oven();
    placeHandForCarry(*t, row_.hintAbove, o ? o->child("bowlhit") : nullptr);
    offer(t, &OvenStep::itemfun1, row_.glow);
}

void OvenStep::itemfun1(stage::Event& e) {
    auto it = listenerClip(e);
    if (!it) return;
    if (row_.clickOnPress) sound("click");
    str = itemNumber("item", it->name());
    const bool isTray = str == 1;
    if (isTray) {
        disarmGlow(it, row_.glow);
    }
    if (dummy_mc) return;
    auto o = oven();
    if (!o) return;
    dummy_mc = it;
    placeHand(o->x() - 10, o->y() - 100);
    if (isTray) {
        it->setButtonMode(false);
        it->off(stage::events::MOUSE_DOWN, this, &OvenStep::itemfun1);
    } else {
        // The place is a stand across the counter: the hand touches it where the tray goes, for reaching
        // down from its place would put the fingertip on the stand's legs.
        placeHandOn(row_.placeX, row_.placeY);
        if (!grown_) {
            grown_ = true;
            const double grow = row_.growSet + row_.growBy;
            it->setScaleX(it->scaleX() + grow);
            it->setScaleY(it->scaleY() + grow);
        }
    }
    // Over the hint: the tray to the top of the step, the baked tray to the top of the oven.
    carry_.take(it, {.shadow = isTray ? "sh" : ""});
    it->on(stage::events::MOUSE_UP, selfAs<OvenStep>(), &OvenStep::itemfuns1);
}

void OvenStep::itemfuns1(stage::Event&) {
    auto it = dummy_mc;
    auto o = oven();
    if (!it || !o) return;
    if (str == 1) {
        auto hit = o->child("bowlhit");
        carry_.putDown();
        it->off(stage::events::MOUSE_UP, this, &OvenStep::itemfuns1);
        if (hit && hit->hitTestObject(*it)) {
            hideHand();
            carry_.stow();
            carry_.letGo();
            o->gotoAndStop(o->currentFrame() + 1);
            dummy_mc.reset();
            hintOpenDoor();
            return;
        }
        // The release being handled reaches the stage after the tray, so the return starts on this release.
        context_.stage().on(stage::events::MOUSE_UP, selfAs<OvenStep>(), &OvenStep::dragfun);
        return;
    }
    auto place = o->child("place");
    if (!place || !place->hitTestObject(*it)) return;  // the baked tray stays on the pointer
    hideHand();
    carry_.stow();
    carry_.letGo();
    it->off(stage::events::MOUSE_UP, this, &OvenStep::itemfuns1);
    if (auto done = child("item3")) done->setVisible(true);
    o->gotoAndStop(o->currentFrame() + 1);
    hintOpenDoor();
    if (row_.endOnPlace) endStep(row_.placeEnd);
}

// The open door hangs below the oven's mouth, partly under the screen's edge on a large oven. The hand
// touches the door, halfway down what the screen shows of it, across it where the row puts the hint unless
// that is near the door's side (or off it): a hint standing at the row's place reached into the open oven
// or onto its frame. An oven drawn without its door keeps the row's place.
void OvenStep::hintOpenDoor() {
    auto o = oven();
    if (!o) return;
    const stage::Point rowAt{o->x() + row_.afterDrop.x, o->y() + row_.afterDrop.y};
    auto door = o->child("door");
    const auto b = door && door->visible() ? door->stageBounds() : stage::Rect{};
    const double left = std::max(b.x, 0.0), right = std::min(b.right(), stage::Stage::kWidth);
    const double top = std::max(b.y, 0.0), bottom = std::min(b.bottom(), stage::Stage::kHeight);
    if (b.empty() || right <= left || bottom <= top) {
        placeHand(rowAt.x, rowAt.y);
        return;
    }
    const double side = (right - left) / 4;
    const double x = std::clamp(localToGlobal(rowAt).x, left + side, right - side);
    const auto at = globalToLocal({x, (top + bottom) / 2});
    placeHandOn(at.x, at.y);
}

void OvenStep::dragfun(stage::Event&) {
    dummy_mc.reset();
    context_.stage().off(stage::events::MOUSE_UP, this, &OvenStep::dragfun);
    carry_.goHome(
        row_.returnSeconds, [this] { startfun(); }, weak_from_this());
}

// ---- the oven's calls

// The knob and the switch are hinted at the controls themselves, so the hand touches its place.
void OvenStep::handfun1() { placeHandOn(row_.knobX, row_.knobY); }

void OvenStep::timerfun() {
    blocker(true);
    countdown_.start(
        context_.stage().scheduler(), std::weak_ptr<const void>(self()), tcount, row_.tickMs,
        [this](int left) {
            tcount = left;
            if (auto txt = std::dynamic_pointer_cast<stage::TextField>(child("time_txt"))) {
                txt->setVisible(true);
                txt->setText(std::to_string(left));
            }
        },
        [this] { baked(); });
}

void OvenStep::baked() {
    if (auto* r = rootApi()) r->stopCommon();
    if (auto txt = child("time_txt")) txt->setVisible(false);
    blocker(false);
    placeHandOn(row_.switchX, row_.switchY);
}

void OvenStep::handfun2() {
    if (auto o = oven()) placeHand(o->x() + 50, o->y() - 30);
}

void OvenStep::startfun1() {
    blocker(false);
    auto o = oven();
    if (!o) return;
    placeHand(o->x() - 10, o->y() - 100);
    slideHandTo(o->child("place"));  // the baked tray is carried to its place
    auto baked = bakedTray();
    if (!baked) {
        stage::log("[" + className() + "] the oven holds no baked tray");
        return;
    }
    offer(baked, &OvenStep::itemfun1, Glow::None);
}

void OvenStep::finalfun() { endStep(row_.end); }

}  // namespace steps
