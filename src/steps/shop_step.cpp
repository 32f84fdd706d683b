#include "steps/shop_step.h"

#include <algorithm>
#include <cctype>

#include "stage/log.h"
#include "stage/stage.h"
#include "steps/item_number.h"

namespace steps {

using stage::Clip;
namespace ev = stage::events;

ShopStep::ShopStep(std::shared_ptr<const stage::Timeline> timeline, Context& context, const ShopRow& row,
                   std::string className)
    : Step(std::move(timeline), context, std::move(className)),
      row_(row),
      jitter_([&context] { return context.platform.device ? context.platform.device->random() : 0.5; },
              row.shakeCap) {}

void ShopStep::init() {
    auto& m = members();
    m.exposeInt("count", &count);
    m.exposeInt("str", &str);
    m.exposeOp("nextfun", [this] { nextfun(); });
    m.exposeOp("yesfun", [this] { yesfun(); });
    bought.assign(row_.entries.size(), false);
    inFlight.assign(row_.entries.size(), nullptr);
    blocker(false);
    // The list plays when made, as every clip does; it rests on page 1 until the step turns it.
    if (auto l = list()) l->stop();
    const int firstPage = row_.entriesOnPage.empty() ? 0 : row_.entriesOnPage.front();
    for (int slot = 1; slot <= firstPage; ++slot) {
        auto e = entrySlot(slot);
        sx.push_back(e ? e->scaleX() : 1);
        sy.push_back(e ? e->scaleY() : 1);
        if (e) e->setScale(0);
    }
    after(row_.firstDelayMs, [this] { bringBaskets(); });
}

// ---- children

std::shared_ptr<Clip> ShopStep::product(int n) const {
    return std::dynamic_pointer_cast<Clip>(find("store.it" + std::to_string(n)));
}
std::shared_ptr<Clip> ShopStep::list() const { return std::dynamic_pointer_cast<Clip>(child("panel")); }
std::shared_ptr<Clip> ShopStep::basket(int b) const {
    return std::dynamic_pointer_cast<Clip>(find("store.bucket" + std::to_string(b)));
}
std::shared_ptr<Clip> ShopStep::entrySlot(int slot) const {
    auto l = list();
    return l ? std::dynamic_pointer_cast<Clip>(l->child("panel" + std::to_string(slot))) : nullptr;
}
int ShopStep::page() const {
    auto l = list();
    return l ? l->currentFrame() : 0;
}

std::optional<int> ShopStep::entryFor(int n) const {
    for (size_t k = 0; k < row_.entries.size(); ++k) {
        const ShopEntry& e = row_.entries[k];
        if (n >= e.first && n <= e.last && e.page == page() && !bought[k]) return static_cast<int>(k);
    }
    return std::nullopt;
}

// ---- the list coming in

void ShopStep::bringBaskets() {
    for (size_t k = 0; k < row_.entries.size(); ++k) {
        auto b = basket(row_.entries[k].basket);
        if (auto pic = b ? b->child("item" + std::to_string(k + 1)) : nullptr) pic->setVisible(false);
    }
    for (size_t i = 0; i < row_.baskets.size(); ++i) {
        const BasketSlide& s = row_.baskets[i];
        if (!basket(static_cast<int>(i) + 1)) {
            stage::log("[" + className() + "] no basket " + std::to_string(i + 1) + "; the list never comes");
        }
        const bool last = i + 1 == row_.baskets.size();
        tweenTo(basket(static_cast<int>(i) + 1), s.seconds, {.x = s.x, .y = s.y},
                last ? std::function<void()>([this] { fillPage(); }) : std::function<void()>());
    }
}

void ShopStep::fillPage() {
    const int p = page();
    if (p < 1 || p > static_cast<int>(row_.entriesOnPage.size())) {
        stage::log("[" + className() + "] the list shows no page of the step: " + std::to_string(p));
        return;
    }
    after(row_.fillDelayMs, [this, p] { popEntry(1, row_.entriesOnPage[p - 1]); });
}

void ShopStep::popEntry(int slot, int last) {
    if (sx.empty() || !entrySlot(slot)) {
        stage::log("[" + className() + "] no list entry panel" + std::to_string(slot) + " to show");
        return;
    }
    const bool lastPage = page() == static_cast<int>(row_.entriesOnPage.size()) && page() > 1;
    const size_t saved = std::min<size_t>(slot, sx.size()) - 1;
    const double shrink = lastPage ? row_.lastPageShrink : 0;
    auto done = [this, slot, last] {
        if (slot < last) {
            popEntry(slot + 1, last);
        } else if (page() == 1) {
            armShelf();
        } else {
            blocker(false);
        }
    };
    tweenTo(entrySlot(slot), row_.popSeconds, {.scaleX = sx[saved] - shrink, .scaleY = sy[saved] - shrink},
            done);
}

void ShopStep::armShelf() {
    auto self = selfAs<ShopStep>();
    for (int n = 1; n <= row_.products; ++n) {
        auto p = product(n);
        if (!p) {
            stage::log("[" + className() + "] no product it" + std::to_string(n));
            continue;
        }
        p->setButtonMode(true);
        p->on(ev::MOUSE_DOWN, self, &ShopStep::tap);
        if (n < row_.decoysFrom) {
            p->on(ev::MOUSE_OVER, self, &ShopStep::overFun);
            p->on(ev::MOUSE_OUT, self, &ShopStep::outFun);
        }
    }
}

void ShopStep::overFun(stage::Event& e) {
    if (auto* obj = dynamic_cast<stage::DisplayObject*>(e.currentTarget)) obj->setFilters({glow1});
}
void ShopStep::outFun(stage::Event& e) {
    if (auto* obj = dynamic_cast<stage::DisplayObject*>(e.currentTarget)) obj->setFilters({});
}

// ---- taps

void ShopStep::tap(stage::Event& e) {
    auto* obj = dynamic_cast<Clip*>(e.currentTarget);
    if (!obj) return;
    auto p = obj->selfAs<Clip>();
    sound("click");
    // The product number is in its name, "it" + n; a product named otherwise buys nothing.
    const std::string& name = p->name();
    str = itemNumber("it", name);
    if (auto k = entryFor(str)) {
        rightTap(p, *k);
    } else {
        wrongTap(p);
    }
    if (!ending_ && count == static_cast<int>(row_.entries.size())) endShelf();
}

void ShopStep::rightTap(const std::shared_ptr<Clip>& p, int k) {
    const ShopEntry& e = row_.entries[k];
    if (auto store = std::dynamic_pointer_cast<stage::Container>(child("store"))) store->addChild(p);
    jitter_.stop(p);
    bought[k] = true;
    inFlight[k] = p;
    auto b = basket(e.basket);
    if (!b) stage::log("[" + className() + "] no basket " + std::to_string(e.basket) + "; the product stays");
    if (b) {
        tweenTo(
            p, row_.flightSeconds, {.x = b->x(), .y = b->y() - row_.flightAbove}, [this, k] { land(k); },
            stage::Ease::CubicInOut);
    }
    for (int n = e.first; n <= e.last; ++n) {
        if (auto other = product(n)) {
            other->setButtonMode(false);
            other->off(ev::MOUSE_OVER, this, &ShopStep::overFun);
            other->off(ev::MOUSE_OUT, this, &ShopStep::outFun);
            other->setFilters({});
        }
    }
    yesfun();
    ++count;
}

void ShopStep::land(int k) {
    const ShopEntry& e = row_.entries[k];
    if (auto p = inFlight[k]) p->setVisible(false);
    inFlight[k].reset();
    if (auto b = basket(e.basket)) {
        if (auto pic = b->child("item" + std::to_string(k + 1))) pic->setVisible(true);
    }
    sound("AddSnd");
    if (auto slot = entrySlot(e.slot)) {
        if (auto item = slot->child("item")) item->setAlpha(row_.boughtAlpha);
        if (auto tick = slot->child("yes_mcc")) tick->setAlpha(1);
    }
    if (e.page < static_cast<int>(row_.entriesOnPage.size())) nextfun();
}

void ShopStep::nextfun() {
    for (size_t i = 0; i < row_.pageTurns.size(); ++i) {
        const int next = static_cast<int>(i) + 2;
        // Two landings can both see the turning count (the last right tap of a page flies while the one
        // before lands); only the first turns the page.
        if (count == row_.pageTurns[i] && turnedPages_ < next) {
            turnedPages_ = next;
            turnPage(next);
        }
    }
}

void ShopStep::turnPage(int p) {
    blocker(true);
    after(row_.turnDelayMs, [this, p] {
        auto l = list();
        if (!l || p > static_cast<int>(row_.entriesOnPage.size())) {
            stage::log("[" + className() + "] no list page " + std::to_string(p));
            return;
        }
        l->gotoAndStop(p);
        for (int slot = 1; slot <= row_.entriesOnPage[p - 1]; ++slot) {
            if (auto e = entrySlot(slot)) e->setScale(0);
        }
        blocker(true);
        fillPage();
    });
}

void ShopStep::yesfun() {
    sound("yesobj");
    auto sign = child("yes_mc");
    tweenTo(
        sign, row_.signInSeconds, {.x = row_.yesAt.x, .y = row_.yesAt.y},
        [this, sign] { tweenTo(sign, row_.signOutSeconds, {.y = row_.yesOutY}); }, stage::Ease::ElasticInOut);
}

void ShopStep::wrongTap(const std::shared_ptr<Clip>& p) {
    jitter_.shake(p, row_.shakeTicksPerTap);
    on(ev::ENTER_FRAME, selfAs<ShopStep>(), &ShopStep::shakeTick);
    sound("noobj");
    auto sign = child("wrong_mc");
    tweenTo(
        sign, row_.signInSeconds, {.x = row_.wrongAt.x, .y = row_.wrongAt.y},
        [this, sign] { tweenTo(sign, row_.signOutSeconds, {.x = row_.wrongOutX}); },
        stage::Ease::ElasticInOut);
}

bool ShopStep::shaking(const stage::DisplayObject& p) const { return jitter_.shaking(p); }

void ShopStep::shakeTick(stage::Event&) {
    jitter_.frame();
    if (jitter_.empty()) off(ev::ENTER_FRAME, this, &ShopStep::shakeTick);
}

void ShopStep::endShelf() {
    ending_ = true;
    for (int n = 1; n < row_.decoysFrom; ++n) {
        if (auto p = product(n)) {
            p->setButtonMode(false);
            p->off(ev::MOUSE_DOWN, this, &ShopStep::tap);
            p->off(ev::MOUSE_OVER, this, &ShopStep::overFun);
            p->off(ev::MOUSE_OUT, this, &ShopStep::outFun);
        }
    }
    blocker(true);
    endStep(row_.end);
}

}  // namespace steps
