// The shopping list's extra phases, each run only when its row asks for it: the turning stand, the checkout
// at the scanner and the toy beside the shop.
#include "stage/log.h"
#include "stage/stage.h"
#include "steps/shop_step.h"

namespace steps {

using stage::Clip;
namespace ev = stage::events;

namespace {

void disarm(const std::shared_ptr<Clip>& c) {
    if (!c) return;
    c->setButtonMode(false);
}

}  // namespace

void ShopStep::startPhases() {
    if (row_.stand || row_.sideAction) {
        // The step's own frame 2 comes with the stand: until then it rests on frame 1.
        stop();
        hideHand();
    }
    if (row_.checkout) {
        // The product on the scanner and the bag rest until the checkout moves them on.
        if (auto item = scannerPart("item")) {
            item->gotoAndStop(1);
            item->setVisible(false);
        }
        if (auto bag = scannerPart("bag")) bag->gotoAndStop(1);
        // The hint over the scanner is there to be seen: a press on it is for the scanner.
        if (auto hand = std::dynamic_pointer_cast<stage::Container>(find(row_.checkout->hand))) {
            hand->setMouseEnabled(false);
            hand->setMouseChildren(false);
        }
    }
    if (!row_.sideAction) return;
    const ShopSideAction& s = *row_.sideAction;
    auto first = std::dynamic_pointer_cast<Clip>(find(s.first));
    if (!first) {
        stage::log("[" + className() + "] no " + s.first + " to play with");
        return;
    }
    tweenTo(first, s.slideSeconds, {.x = s.firstTo.x, .y = s.firstTo.y}, [this, first, s] {
        if (auto hand = child("hand_mc")) {
            hand->setPosition(first->x(), first->y() - s.handAbove);
            hand->setVisible(true);
            raise(hand);
        }
        first->setButtonMode(true);
        first->on(ev::MOUSE_DOWN, selfAs<ShopStep>(), &ShopStep::firstThingTap);
    });
}

void ShopStep::firstThingTap(stage::Event&) {
    const ShopSideAction& s = *row_.sideAction;
    if (auto hand = child("hand_mc")) hand->setPosition(s.handThen.x, s.handThen.y);
    one16 = true;
    if (auto second = std::dynamic_pointer_cast<Clip>(find(s.second))) {
        second->setButtonMode(true);
        second->on(ev::MOUSE_DOWN, selfAs<ShopStep>(), &ShopStep::secondThingTap);
    }
}

void ShopStep::secondThingTap(stage::Event&) {
    if (!one16) return;
    const ShopSideAction& s = *row_.sideAction;
    one16 = false;
    hideHand();
    auto second = std::dynamic_pointer_cast<Clip>(find(s.second));
    if (second) {
        second->setButtonMode(false);
        second->off(ev::MOUSE_DOWN, this, &ShopStep::secondThingTap);
    }
    if (auto first = std::dynamic_pointer_cast<Clip>(find(s.first))) {
        first->setButtonMode(false);
        first->off(ev::MOUSE_DOWN, this, &ShopStep::firstThingTap);
        tweenTo(first, s.slideSeconds, {.x = first->x() + s.firstAwayBy});
    }
    if (second) second->gotoAndPlay(2);
}

void ShopStep::phasesAfterBuy(int bought) {
    if (!row_.stand) return;
    const ShopStand& st = *row_.stand;
    if (bought == st.afterBuy) {
        after(st.frameMs, [this, st] {
            gotoAndStop(2);
            if (auto hand = find(st.hand)) hand->setVisible(false);
            after(st.turnMs, [this] {
                if (ending_) return;
                standTurns_ = true;
                turnStand();
            });
        });
    }
    if (bought == static_cast<int>(row_.entries.size())) {
        // The last buy stops the stand where it is, half turned or not.
        standTurns_ = false;
        if (auto stand = find(st.clip)) context_.stage().tweens().killTweensOf(stand.get());
    }
}

// Closes the face shown, shows the other one and opens it, again and again until the last buy.
void ShopStep::turnStand() {
    const ShopStand& st = *row_.stand;
    auto stand = std::dynamic_pointer_cast<Clip>(find(st.clip));
    if (!stand || !standTurns_) {
        if (!stand) stage::log("[" + className() + "] no stand " + st.clip + " to turn");
        return;
    }
    tweenTo(stand, st.halfTurnSeconds, {.scaleX = 0}, [this, stand, st] {
        if (!standTurns_) return;
        stand->gotoAndStop(stand->currentFrame() == 1 ? 2 : 1);
        // A face shown again brings its products back as they were drawn: the bought ones stay gone.
        for (const int n : prob1) {
            if (auto p = stand->child("it" + std::to_string(n))) p->setVisible(false);
        }
        tweenTo(stand, st.halfTurnSeconds, {.scaleX = st.openScaleX}, [this] { turnStand(); });
    });
}

std::shared_ptr<Clip> ShopStep::scannerPart(const std::string& part) const {
    return std::dynamic_pointer_cast<Clip>(find(row_.checkout->scanner + "." + part));
}

void ShopStep::openCheckout() {
    const ShopCheckout& c = *row_.checkout;
    for (const auto& m : c.moves) {
        auto clip = find(m.clip);
        if (!clip) stage::log("[" + className() + "] no " + m.clip + " to move to the checkout");
        tweenTo(clip, c.moveSeconds, m.to);
    }
    ddd = 0;
    bucketFun();
}

void ShopStep::bucketFun() {
    if (!row_.checkout) {
        stage::log("[" + className() + "] a scan reported, but the list has no checkout");
        return;
    }
    if (auto item = scannerPart("item")) item->setVisible(false);
    if (auto sc = scannerPart("sc")) sc->gotoAndStop(1);
    if (auto bag = scannerPart("bag")) bag->gotoAndStop(bag->currentFrame() + 1);
    if (ddd < row_.checkout->scans) {
        bucketFun1();
        return;
    }
    if (auto sc = scannerPart("sc")) {
        disarm(sc);
        sc->off(ev::MOUSE_DOWN, this, &ShopStep::bucketf1);
    }
    blocker(true);
    endStep(row_.end);
}

void ShopStep::bucketFun1() {
    if (!row_.checkout || ddd >= row_.checkout->scans) return;
    if (auto item = scannerPart("item")) {
        item->gotoAndStop(ddd + 1);
        item->setVisible(true);
    }
    if (auto hand = find(row_.checkout->hand)) hand->setVisible(true);
    blocker(false);
    auto sc = scannerPart("sc");
    if (!sc) {
        stage::log("[" + className() + "] no scanner at the checkout");
        return;
    }
    sc->setButtonMode(true);
    sc->on(ev::MOUSE_DOWN, selfAs<ShopStep>(), &ShopStep::bucketf1);
}

void ShopStep::bucketf1(stage::Event&) {
    if (ddd >= row_.checkout->scans) return;
    if (auto hand = find(row_.checkout->hand)) hand->setVisible(false);
    blocker(true);
    ++ddd;
    auto sc = scannerPart("sc");
    if (!sc) return;
    // One tap a scan: the scanner waits again only once its prop has reported.
    disarm(sc);
    sc->off(ev::MOUSE_DOWN, this, &ShopStep::bucketf1);
    sc->gotoAndPlay(2);
}

}  // namespace steps
