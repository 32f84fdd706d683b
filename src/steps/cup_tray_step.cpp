#include "steps/cup_tray_step.h"

#include <cctype>

#include "props/cup_props.h"
#include "props/prop.h"
#include "stage/log.h"
#include "stage/stage.h"
#include "steps/item_number.h"

namespace steps {

using stage::Clip;
using stage::DisplayObjectPtr;

CupTrayRow slotsInOrderTray() {
    CupTrayRow r;
    r.slotsInOrder = true;
    r.trayAt = {339, 523};
    r.hintAboveFirstCup = 150;
    r.hintAboveSlot = 200;
    r.raiseCupsAtOffer = true;
    r.pickSound = "";
    return r;
}

CupTrayStep::CupTrayStep(std::shared_ptr<const stage::Timeline> timeline, Context& context,
                         const CupTrayRow& row, std::string className)
    : RowStep(std::move(timeline), context, row, std::move(className)), slots_(kCups, row.slotsInOrder) {}

void CupTrayStep::init() {
    auto& m = members();
    m.exposeOp("tweenfun", [this] { tweenfun(); });
    m.exposeInt("nxtVar", &nxtVar);
    dummy_mc.reset();
    blocker(false);
    if (!tray()) stage::log("[" + className() + "] no muffin_mc");
    after(row_.firstDelayMs, [this] { startFun1(); });
}

// ---- children

std::shared_ptr<Clip> CupTrayStep::cup(int n) const {
    return std::dynamic_pointer_cast<Clip>(child("cup" + std::to_string(n)));
}
std::shared_ptr<Clip> CupTrayStep::tray() const {
    return std::dynamic_pointer_cast<Clip>(child("muffin_mc"));
}
std::shared_ptr<Clip> CupTrayStep::slot(int n) const {
    auto t = tray();
    return t ? TraySlots::slot(*t, n) : nullptr;
}
// ---- the flow

void CupTrayStep::startFun1() {
    auto& tweens = context_.stage().tweens();
    if (auto t = tray()) {
        slots_.hideMarkers(*t);
        tweens.to(t, row_.introSeconds, {.x = row_.trayAt.x, .y = row_.trayAt.y});
    }
    std::weak_ptr<CupTrayStep> weak = selfAs<CupTrayStep>();
    for (int n = 1; n <= kCups; ++n) {
        auto c = cup(n);
        if (!c || n > static_cast<int>(row_.cupsAt.size())) {
            stage::log("[" + className() + "] no cup" + std::to_string(n));
            continue;
        }
        std::function<void()> arrived;
        if (n == kCups) {
            arrived = [weak] {
                if (auto s = weak.lock()) s->startFun();
            };
        }
        tweens.to(c, row_.introSeconds, {.x = row_.cupsAt[n - 1].x, .y = row_.cupsAt[n - 1].y},
                  stage::Ease::QuadOut, std::move(arrived));
    }
}

void CupTrayStep::startFun() {
    auto self = selfAs<CupTrayStep>();
    for (int n = 1; n <= kCups; ++n) {
        auto c = cup(n);
        if (!c) continue;
        if (row_.raiseCupsAtOffer) raise(c);
        c->setMouseEnabled(true);
        c->setButtonMode(true);
        c->on(stage::events::MOUSE_DOWN, self, &CupTrayStep::cupTakenFun);
        // A cup taken in the moment before this offer stays in hand, without the glow of the cups on offer.
        if (c != dummy_mc) armGlow(c, row_.glow);
    }
    if (dummy_mc && row_.hintAboveSlot) {
        pointAtSlot();  // the offer came while a cup is held: the hint goes on showing where it goes
        return;
    }
    if (row_.hintAboveFirstCup) {
        for (int n = 1; n <= kCups; ++n) {
            if (auto c = cup(n); c && c->visible()) {
                placeHand(c->x(), c->y() - *row_.hintAboveFirstCup);
                return;
            }
        }
    }
    placeHand(row_.hintAt.x, row_.hintAt.y);
    if (row_.hintAboveACupLeft && !cupUnderHint()) {
        for (int n = 1; n <= kCups; ++n) {
            if (auto c = cup(n); c && c->visible()) {
                placeHand(c->x(), c->y() - *row_.hintAboveACupLeft);
                return;
            }
        }
    }
}

void CupTrayStep::pointAtTray() {
    auto t = tray();
    auto h = hand();
    if (!t || !h) return;
    h->setVisible(true);
    h->setPosition(t->x(), t->y() - row_.hintAboveTray);
    const auto tip = fingertipOnStage();
    if (!row_.hintAboveAFreeSlot || !tip) return;
    const stage::Point p = *tip;
    int firstFree = 0;
    for (int n = 1; n <= kCups; ++n) {
        auto s = slot(n);
        if (!s || !TraySlots::free(*t, n)) continue;
        if (s->stageBounds().contains(p)) return;  // the slot it points at takes the cup
        if (!firstFree) firstFree = n;
    }
    if (!firstFree) return;
    auto s = slot(firstFree);
    const stage::Point at = globalToLocal(t->localToGlobal({s->x(), s->y()}));
    h->setPosition(at.x, at.y - *row_.hintAboveAFreeSlot);
}

bool CupTrayStep::cupUnderHint() const {
    const auto tip = fingertipOnStage();
    if (!tip) return true;  // a hand without a fingertip mark keeps its place
    const stage::Point p = *tip;
    for (int n = 1; n <= kCups; ++n) {
        auto c = cup(n);
        if (c && c->visible() && c->stageBounds().contains(p)) return true;
    }
    return false;
}

// In order, the first slot still free: a cup taken in the moment between a drop and its count goes to the
// slot after it, which the star and the hint show (the count alone would still name the slot just filled).
int CupTrayStep::slotToFill() const {
    auto t = tray();
    if (!row_.slotsInOrder || !t) return nxtVar;
    for (int n = 1; n <= kCups; ++n) {
        if (TraySlots::free(*t, n)) return n;
    }
    return kCups + 1;
}

// The hint above the slot to fill, whose marker shows from now to the end of the step.
void CupTrayStep::pointAtSlot() {
    auto t = tray();
    const int next = slotToFill();
    auto s = slot(next);
    if (!t || !s || !row_.hintAboveSlot) return;
    const stage::Point at = globalToLocal(t->localToGlobal({s->x(), s->y()}));
    placeHand(at.x, at.y - *row_.hintAboveSlot);
    if (row_.slotsInOrder) TraySlots::showMarker(*t, next);
}

void CupTrayStep::cupTakenFun(stage::Event& e) {
    if (dummy_mc) return;
    auto c = listenerClip(e);
    if (!c) return;
    if (!row_.pickSound.empty()) sound(row_.pickSound);
    const int n = itemNumber("cup", c->name());
    if (n == 0) stage::log("[" + className() + "] a cup without a number: '" + c->name() + "'");
    disarmGlow(c, row_.glow);

    dummy_mc = c;
    carry_.take(c, {.atPointer = true, .lockCentre = true, .shadow = "sh"});
    c->setVisible(true);
    if (row_.hintAboveSlot) {
        pointAtSlot();
    } else {
        pointAtTray();
    }
    // The cup on the finger goes over everything on the way, the hint included.
    raise(c);
    context_.stage().on(stage::events::MOUSE_UP, selfAs<CupTrayStep>(), &CupTrayStep::itemfuns1);
}

void CupTrayStep::itemfuns1(stage::Event&) {
    auto c = dummy_mc;
    auto t = tray();
    if (!c || !t) return;
    // The cup's own part is what has to meet the slot; a cup drawn without one is tested whole.
    auto hit = c->child("hit");
    const stage::DisplayObject& held = hit ? *hit : static_cast<const stage::DisplayObject&>(*c);
    const int n = slots_.taking(*t, held, slotToFill());
    if (n == 0) return;
    hideHand();
    carry_.stow();
    carry_.letGo();
    context_.stage().off(stage::events::MOUSE_UP, this, &CupTrayStep::itemfuns1);
    TraySlots::fill(*t, n);
    // The star marks the slot to fill; on a slot that holds its cup it would call for another.
    if (row_.slotsInOrder) TraySlots::hideMarker(*t, n);
    if (auto l = std::dynamic_pointer_cast<Clip>(child("loader_mc"))) l->play();
    sound(row_.placeSound);
    dummy_mc.reset();
    after(row_.placeMs, [this] { tweenfun(); });
}

void CupTrayStep::tweenfun() {
    ++nxtVar;
    raise(hand());
    if (nxtVar <= kCups) {
        startFun();
        return;
    }
    if (nxtVar == kCups + 1) endStep(row_.end);
}

// ---- rows

props::RecipeProps rowProps(const Rows<CupTrayRow>& rows) {
    props::RecipeProps p;
    for (const auto& [name, row] : rows) p.tables.emplace_back(name + ".loader", &cupTrayProgressTable());
    return p;
}

const props::FrameTable& cupTrayProgressTable() {
    static const props::FrameTable kTable = [] {
        props::FrameTable t;
        for (int stage = 0; stage <= CupTrayStep::kCups; ++stage)
            t.push_back({1 + stage * kProgressStage, {props::stop()}});
        return t;
    }();
    return kTable;
}

}  // namespace steps
