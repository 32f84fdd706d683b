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

CupTrayStep::CupTrayStep(std::shared_ptr<const stage::Timeline> timeline, Context& context,
                         const CupTrayRow& row, std::string className)
    : Step(std::move(timeline), context, std::move(className)), row_(row) {}

void CupTrayStep::init() {
    auto& m = members();
    m.exposeOp("tweenfun", [this] { tweenfun(); });
    m.exposeInt("nxtVar", &nxtVar);
    dummy_mc.reset();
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
    return t ? std::dynamic_pointer_cast<Clip>(t->child("cup" + std::to_string(n))) : nullptr;
}
// ---- the flow

void CupTrayStep::startFun1() {
    auto& tweens = context_.stage().tweens();
    if (auto t = tray()) tweens.to(t, row_.introSeconds, {.x = row_.trayAt.x, .y = row_.trayAt.y});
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
    if (auto h = hand()) {
        h->setVisible(true);
        raise(h);
        h->setPosition(row_.hintAt.x, row_.hintAt.y);
    }
    auto self = selfAs<CupTrayStep>();
    for (int n = 1; n <= kCups; ++n) {
        auto c = cup(n);
        if (!c) continue;
        c->setMouseEnabled(true);
        c->setButtonMode(true);
        c->on(stage::events::MOUSE_DOWN, self, &CupTrayStep::cupTakenFun);
        armGlow(c, row_.glow);
    }
}

void CupTrayStep::cupTakenFun(stage::Event& e) {
    if (dummy_mc) return;
    auto* obj = dynamic_cast<Clip*>(e.currentTarget);
    if (!obj) return;
    auto c = obj->selfAs<Clip>();
    sound(row_.pickSound);
    const int n = itemNumber("cup", c->name());
    if (n == 0) stage::log("[" + className() + "] a cup without a number: '" + c->name() + "'");
    disarmGlow(c, row_.glow);
    if (auto sh = c->child("sh")) sh->setVisible(false);

    dummy_mc = c;
    const stage::Point p = globalToLocal(context_.stage().pointer());
    c->setPosition(p.x, p.y);
    c->setVisible(true);
    c->startDrag(true);
    if (auto t = tray(); t && hand()) {
        auto h = hand();
        h->setVisible(true);
        h->setPosition(t->x(), t->y() - row_.hintAboveTray);
    }
    raise(c);
    context_.stage().on(stage::events::MOUSE_UP, selfAs<CupTrayStep>(), &CupTrayStep::itemfuns1);
}

void CupTrayStep::itemfuns1(stage::Event&) {
    auto c = dummy_mc;
    if (!c) return;
    // The cup's own part is what has to meet the slot; a cup drawn without one is tested whole.
    auto hit = c->child("hit");
    const stage::DisplayObject& held = hit ? *hit : static_cast<const stage::DisplayObject&>(*c);
    for (int n = 1; n <= kCups; ++n) {
        auto s = slot(n);
        if (!s || s->currentFrame() != 1 || !s->hitTestObject(held)) continue;
        if (auto h = hand()) h->setVisible(false);
        c->stopDrag();
        c->setVisible(false);
        context_.stage().off(stage::events::MOUSE_UP, this, &CupTrayStep::itemfuns1);
        s->gotoAndPlay(2);
        if (auto l = std::dynamic_pointer_cast<Clip>(child("loader_mc"))) l->play();
        sound(row_.placeSound);
        dummy_mc.reset();
        after(row_.placeMs, [this] { tweenfun(); });
        return;
    }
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
