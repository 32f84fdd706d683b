/*
 * Runs a shopping list: a tap on a shelf product that matches an unbought entry of the page shown
 * buys that entry, and a tap that matches none shakes the product. Control goes from init through
 * bringBaskets and fillPage to popEntry, which grows the entries one after another and then arms
 * the shelf. An entry is marked in `bought` at the tap but ticked in land, and `inFlight` holds
 * the moving clip in between. nextfun compares `count` with the page turns and leads through
 * turnPage and showPage back to fillPage. When `count` reaches the number of entries, the shelf is
 * disarmed and the step ends, directly or through the checkout.
 */
#include "steps/shop_step.h"

#include <algorithm>

#include "stage/log.h"
#include "stage/stage.h"
#include "steps/item_number.h"

namespace steps {

using stage::Clip;
namespace ev = stage::events;

// Products, entries and pages stay at the row's defaults here and have to be filled in before the
// row describes a playable shop.
ShopRow secondFormShop() {
    ShopRow r;
    r.decoysFrom = 0;  // set with the products: every product glows
    r.lastPageShrink = 0;
    r.firstDelayMs = 10;
    r.basketNames = {"bucket"};
    // A fade time above 0 makes bringBaskets start the first page from the list's fade instead of
    // from the last basket's slide.
    r.fadeSeconds = 0.5;
    r.basketsFade = true;
    r.fillDelayMs = 200;
    r.popSeconds = 0.3;
    r.turnAtTap = true;
    // With turnAtTap this time runs from the tap, not from the landing, so the flight and the
    // sight of the last tick both have to fit into it.
    r.turnDelayMs = 2000;
    r.flightAbove = 80;
    r.disarmBought = false;
    r.entryPicture = "it";
    r.entryTick = "ti";
    r.tapSound = "";
    r.landSound = "";
    r.end = {.beforeTilesMs = 1000, .afterTilesMs = 1000};
    return r;
}

// The jitter's random source keeps a reference to the context, so the context must outlive the
// step. Without a platform device it yields a constant 0.5.
ShopStep::ShopStep(std::shared_ptr<const stage::Timeline> timeline, Context& context, const ShopRow& row,
                   std::string className)
    : RowStep(std::move(timeline), context, row, std::move(className)),
      jitter_([&context] { return context.platform.device ? context.platform.device->random() : 0.5; },
              row.shakeCap) {}

// The order matters in two places: the entries' scales are saved before they are set to 0, and the
// baskets' pictures are hidden before anything can land and show one.
void ShopStep::init() {
    auto& m = members();
    m.exposeFields({{"count", &count}, {"str", &str}, {"ddd", &ddd}, {"one16", &one16}});
    m.exposeOps(this, {{"nextfun", &ShopStep::nextfun},
                       {"yesfun", &ShopStep::yesfun},
                       {"bucketFun", &ShopStep::bucketFun},
                       {"bucketFun1", &ShopStep::bucketFun1}});
    // Lets a caller by name tap a product without a mouse event. The value must hold a display
    // object that is a Clip; anything else is logged and buys nothing.
    m.exposeOp1("itemfun1", [this](const stage::Value& v) {
        const auto* obj = std::get_if<std::shared_ptr<stage::DisplayObject>>(&v);
        if (auto p = obj ? std::dynamic_pointer_cast<Clip>(*obj) : nullptr) {
            itemfun1(p);
        } else {
            stage::log("[" + className() + "] itemfun1 without a product");
        }
    });
    // Both lists run parallel to the row's entries: index k means the same entry everywhere, while
    // the clips that picture it are named from 1, so entry 0 has the picture "item1".
    bought.assign(row_.entries.size(), false);
    inFlight.assign(row_.entries.size(), nullptr);
    blocker(false);
    // The list plays when made, as every clip does; it rests on page 1 until the step turns it.
    if (auto l = list()) {
        l->stop();
        if (row_.fadeSeconds > 0) l->setAlpha(0);
    }
    showPageOnEntryClips();
    const int firstPage = row_.entriesOnPage.empty() ? 0 : row_.entriesOnPage.front();
    for (int slot = 1; slot <= firstPage; ++slot) {
        auto e = entrySlot(slot);
        // A missing slot still saves a 1, so that slot n keeps its scale at index n - 1. These are
        // the full sizes popEntry grows to on later pages too, since by then the clips themselves
        // have been set to 0.
        sx.push_back(e ? e->scaleX() : 1);
        sy.push_back(e ? e->scaleY() : 1);
        if (e) e->setScale(0);
    }
    const int pictures =
        row_.basketPictures > 0 ? row_.basketPictures : static_cast<int>(row_.entries.size());
    // A basket only receives what is bought: its full pictures reach up over the shelf's bottom row, and a
    // press there is for the product under them.
    for (int b = 1; b <= static_cast<int>(row_.basketNames.size()); ++b) {
        if (auto bk = basket(b)) {
            bk->setMouseEnabled(false);
            bk->setMouseChildren(false);
        }
    }
    // The tick and the cross stand over the middle of the shelf for a second after every tap: a child
    // tapping on meanwhile means the product under them.
    for (const char* sign : {"yes_mc", "wrong_mc"}) {
        if (auto s = child(sign)) {
            s->setMouseEnabled(false);
            s->setMouseChildren(false);
        }
    }
    for (int k = 1; k <= pictures; ++k) {
        for (int b = 1; b <= static_cast<int>(row_.basketNames.size()); ++b) {
            auto bk = basket(b);
            if (auto pic = bk ? bk->child("item" + std::to_string(k)) : nullptr) pic->setVisible(false);
        }
    }
    // The flight form is part of the loop condition, so in the other form this loop does not run
    // at all.
    for (size_t k = 0; k < row_.entries.size() && row_.flight == ShopFlight::EntryPictureToList; ++k) {
        if (auto pic = child("item" + std::to_string(k + 1))) pic->setVisible(false);
    }
    if (row_.basketsFade) {
        for (int b = 1; b <= static_cast<int>(row_.basketNames.size()); ++b) {
            if (auto bk = basket(b)) bk->setAlpha(0);
        }
    }
    // This listener is what lets a tap hurry a waiting page turn; blockerTap ignores it while no
    // turn waits.
    if (auto b = child("stop_mc")) b->on(ev::MOUSE_DOWN, selfAs<ShopStep>(), &ShopStep::blockerTap);
    startPhases();
    after(row_.firstDelayMs, [this] { bringBaskets(); });
}

// ---- children

std::shared_ptr<Clip> ShopStep::product(int n) const {
    return std::dynamic_pointer_cast<Clip>(find(row_.shelf + ".it" + std::to_string(n)));
}
std::shared_ptr<Clip> ShopStep::list() const { return std::dynamic_pointer_cast<Clip>(child("panel")); }
// Baskets count from 1. A number out of range gives null rather than reading past the names, and
// land relies on that for entries that belong to no basket.
std::shared_ptr<Clip> ShopStep::basket(int b) const {
    if (b < 1 || b > static_cast<int>(row_.basketNames.size())) return nullptr;
    return std::dynamic_pointer_cast<Clip>(find(row_.shelf + "." + row_.basketNames[b - 1]));
}
std::shared_ptr<Clip> ShopStep::entrySlot(int slot) const {
    auto l = list();
    return l ? std::dynamic_pointer_cast<Clip>(l->child("panel" + std::to_string(slot))) : nullptr;
}

// An entry accepts any product from `first` to `last`: with 3 and 5, a tap on it4 buys it, and it3
// and it5 then no longer match that entry. Entries of other pages do not match, and where ranges
// overlap the earliest unbought entry wins.
std::optional<int> ShopStep::entryFor(int n) const {
    for (size_t k = 0; k < row_.entries.size(); ++k) {
        const ShopEntry& e = row_.entries[k];
        if (n >= e.first && n <= e.last && e.page == page() && !bought[k]) return static_cast<int>(k);
    }
    return std::nullopt;
}

// ---- the list coming in

void ShopStep::bringBaskets() {
    const bool fades = row_.fadeSeconds > 0;
    // Started from exactly one place, or two chains would grow the entries at once: after the
    // list's fade if there is one, else after the last basket's slide, else directly when no
    // basket slides.
    std::function<void()> listIn = [this] { fillPage(); };
    for (size_t i = 0; i < row_.baskets.size(); ++i) {
        const BasketSlide& s = row_.baskets[i];
        auto b = basket(static_cast<int>(i) + 1);
        if (!b)
            stage::log("[" + className() + "] no basket " + std::to_string(i + 1) + "; the list never comes");
        const bool last = i + 1 == row_.baskets.size();
        stage::TweenTo to{.x = s.x, .y = s.y};
        if (row_.basketsFade) to.alpha = 1;  // a basket that slides in fades in on the way
        tweenTo(b, s.seconds, to, last && !fades ? listIn : std::function<void()>());
    }
    if (fades) {
        if (row_.basketsFade) {
            // Baskets without a slide of their own only fade in where they stand: with two names
            // and one slide, this starts at basket 2.
            for (int b = static_cast<int>(row_.baskets.size()) + 1;
                 b <= static_cast<int>(row_.basketNames.size()); ++b) {
                tweenTo(basket(b), row_.fadeSeconds, {.alpha = 1});
            }
        }
        tweenTo(list(), row_.fadeSeconds, {.alpha = 1}, listIn);
    } else if (row_.baskets.empty()) {
        fillPage();
    }
}

// Used for the first page and again after each turn. Pages count from 1, so page p has its number
// of entries at index p - 1.
void ShopStep::fillPage() {
    const int p = page();
    if (p < 1 || p > static_cast<int>(row_.entriesOnPage.size())) {
        stage::log("[" + className() + "] the list shows no page of the step: " + std::to_string(p));
        return;
    }
    after(row_.fillDelayMs, [this, p] { popEntry(1, row_.entriesOnPage[p - 1]); });
}

// Grows one slot and calls itself for the next when that tween ends, so a missing slot ends the
// chain there with a log line. The chain's last slot lifts the blocker and arms the shelf.
void ShopStep::popEntry(int slot, int last) {
    if (sx.empty() || !entrySlot(slot)) {
        stage::log("[" + className() + "] no list entry panel" + std::to_string(slot) + " to show");
        return;
    }
    // A list with a single page is not treated as having a last page, so its entries grow to full
    // size.
    const bool lastPage = page() == static_cast<int>(row_.entriesOnPage.size()) && page() > 1;
    // A page with more slots than the first reuses the last saved scale: with 4 saved, slot 6
    // takes index 3. The check for an empty `sx` above keeps the subtraction from wrapping below
    // 0.
    const size_t saved = std::min<size_t>(slot, sx.size()) - 1;
    const double shrink = lastPage ? row_.lastPageShrink : 0;
    auto done = [this, slot, last] {
        if (slot < last) {
            popEntry(slot + 1, last);
            return;
        }
        // A later page has taken taps while its entries grew: its last buy may already be made.
        if (ending_ || turnWaiting_) return;
        blocker(false);
        armShelf();
    };
    tweenTo(entrySlot(slot), row_.popSeconds, {.scaleX = sx[saved] - shrink, .scaleY = sy[saved] - shrink},
            done);
}

// Once: arming again would give a bought entry's products back the hand cursor and the glow.
void ShopStep::armShelf() {
    if (armed_) return;
    armed_ = true;
    auto self = selfAs<ShopStep>();
    for (int n = 1; n <= row_.products; ++n) {
        auto p = product(n);
        if (!p) {
            stage::log("[" + className() + "] no product it" + std::to_string(n));
            continue;
        }
        p->setButtonMode(true);
        p->on(ev::MOUSE_DOWN, self, &ShopStep::tap);
        // Decoys take taps like the others but do not glow: with decoysFrom 10, it1 to it9 glow
        // and it10 onwards do not. At 0 or below every product glows.
        if (n < row_.decoysFrom || row_.decoysFrom <= 0) {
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
    if (auto it = listenerClip(e)) itemfun1(it);
}

// Shared by mouse taps and calls by name. `ending_` turns away taps that come after the last buy,
// so `count` cannot pass the number of entries.
void ShopStep::itemfun1(const std::shared_ptr<Clip>& p) {
    if (!p || ending_) return;
    if (!row_.tapSound.empty()) sound(row_.tapSound);
    // The product number is in its name, "it" + n; a product named otherwise buys nothing.
    str = itemNumber("it", p->name());
    if (auto k = entryFor(str)) {
        rightTap(p, *k);
    } else {
        wrongTap(p);
    }
    // Checked at the tap, so the last purchase is usually still flying when the shelf is disarmed.
    // land does not look at `ending_` and still ticks that entry.
    if (!ending_ && count == static_cast<int>(row_.entries.size())) allBought();
}

void ShopStep::rightTap(const std::shared_ptr<Clip>& p, int k) {
    const ShopEntry& e = row_.entries[k];
    // A product can still be shaking from a wrong tap made before the page with its entry came up;
    // the shaking has to end before the product is moved.
    jitter_.stop(p);
    // Set before the flight starts, so a second tap during the flight cannot buy the same entry
    // again.
    bought[k] = true;
    if (row_.flight == ShopFlight::EntryPictureToList) {
        p->setVisible(false);
        // Remembered for the turning stand, which hides these products again each time it changes
        // its face.
        prob1.push_back(str);
        auto pic = std::dynamic_pointer_cast<Clip>(child("item" + std::to_string(k + 1)));
        auto to = entrySlot(e.slot);
        if (!pic || !to || !to->parent()) {
            stage::log("[" + className() + "] no picture item" + std::to_string(k + 1) +
                       " to fly to the list");
        } else {
            inFlight[k] = pic;
            pic->gotoAndStop(k + 1);
            pic->setPosition(e.from.x, e.from.y);
            pic->setVisible(true);
            raise(pic);
            // The slot sits inside the list while the picture is a child of the step, so the
            // target goes through global coordinates into the step's own.
            const stage::Point at = globalToLocal(to->parent()->localToGlobal({to->x(), to->y()}));
            tweenTo(
                pic, row_.flightSeconds, {.x = at.x, .y = at.y}, [this, k] { land(k); },
                stage::Ease::CubicInOut);
        }
    } else {
        if (auto shelf = std::dynamic_pointer_cast<stage::Container>(find(row_.shelf))) shelf->addChild(p);
        inFlight[k] = p;
        auto b = basket(e.basket);
        if (!b)
            stage::log("[" + className() + "] no basket " + std::to_string(e.basket) + "; the product stays");
        if (b) {
            // No conversion is needed here: product and basket are both looked up under the shelf
            // and share its coordinates.
            tweenTo(
                p, row_.flightSeconds, {.x = b->x(), .y = b->y() - row_.flightAbove}, [this, k] { land(k); },
                stage::Ease::CubicInOut);
        }
    }
    // The other products of the bought entry lose hand cursor and glow but keep their tap
    // listener, so tapping one still counts as a wrong tap.
    if (row_.disarmBought) {
        for (int n = e.first; n <= e.last; ++n) {
            if (auto other = product(n)) {
                other->setButtonMode(false);
                other->off(ev::MOUSE_OVER, this, &ShopStep::overFun);
                other->off(ev::MOUSE_OUT, this, &ShopStep::outFun);
                other->setFilters({});
            }
        }
    }
    yesfun();
    // Raised before the calls below because they work with the number of buys including this one;
    // nextfun compares it with the page turns.
    ++count;
    phasesAfterBuy(count);
    onRightBuy(count);
    if (row_.turnAtTap) nextfun();
}

// Ends the flight of entry k: the moving clip is hidden, the basket's own picture takes its place,
// and the entry is dimmed and ticked.
void ShopStep::land(int k) {
    const ShopEntry& e = row_.entries[k];
    if (auto p = inFlight[k]) p->setVisible(false);
    // Cleared before still() is asked below, or this landing would count as a flight under way.
    inFlight[k].reset();
    if (auto b = basket(e.basket)) {
        if (auto pic = b->child("item" + std::to_string(k + 1))) pic->setVisible(true);
    }
    if (!row_.landSound.empty()) sound(row_.landSound);
    // The entry's place on the page still shown: a page turns only after its last buy has landed.
    if (auto slot = entrySlot(e.slot)) {
        if (auto item = slot->child(row_.entryPicture)) item->setAlpha(row_.boughtAlpha);
        if (auto tick = slot->child(row_.entryTick)) tick->setAlpha(1);
    }
    if (!row_.turnAtTap) nextfun();
    // A tap on the blocker asked for the page while something was flying. Once the last flight has
    // landed the page follows after tickSeenMs; the longer timer from turnPage still fires, but
    // finds the page already shown.
    if (hurried_ && turnWaiting_ && still()) {
        hurried_ = false;
        const int p = turnWaiting_;
        after(row_.tickSeenMs, [this, p] { showPage(p); });
    }
}

// An empty place means the entry is either not bought yet or already landed.
bool ShopStep::still() const {
    return std::none_of(inFlight.begin(), inFlight.end(), [](const auto& c) { return c != nullptr; });
}

// pageTurns[i] is the number of buys that brings up page i + 2: with 4 and 8, the fourth buy turns
// to page 2 and the eighth to page 3.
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

// The page turns a while after the buy that fills it, so that its last tick is seen; a child tapping
// meanwhile wants the next page, and gets it at once (or as soon as the buys in flight have landed and
// ticked their entries on the page still shown, which the child sees for a moment).
void ShopStep::turnPage(int p) {
    // Holds the page to come, and 0 while no turn waits. popEntry reads it too, so that entries
    // still growing do not lift the blocker during the wait.
    turnWaiting_ = p;
    if (row_.blockPageTurn) blocker(true);
    after(row_.turnDelayMs, [this, p] { showPage(p); });
}

void ShopStep::blockerTap(stage::Event&) {
    if (!turnWaiting_ || ending_) return;
    if (still()) {
        showPage(turnWaiting_);
    } else {
        hurried_ = true;
    }
}

// Reached from the turn's timer, a tap on the blocker or the last landing, whichever is first; the
// later calls stop at the page check. A turn that comes due after the last buy is dropped, so it
// cannot lift the blocker at the end.
void ShopStep::showPage(int p) {
    if (ending_ || page_ >= p) return;
    turnWaiting_ = 0;
    hurried_ = false;
    if (p > static_cast<int>(row_.entriesOnPage.size())) {
        stage::log("[" + className() + "] no list page " + std::to_string(p));
        return;
    }
    page_ = p;
    if (auto l = list()) l->gotoAndStop(p);
    showPageOnEntryClips();
    // Hidden before the blocker goes, as popEntry grows them from nothing one at a time.
    for (int slot = 1; slot <= row_.entriesOnPage[p - 1]; ++slot) {
        if (auto e = entrySlot(slot)) e->setScale(0);
    }
    blocker(false);
    fillPage();
}

void ShopStep::showPageOnEntryClips() {
    if (!row_.sharedEntryClips || row_.entriesOnPage.empty() ||
        page_ > static_cast<int>(row_.entriesOnPage.size()))
        return;
    for (int slot = 1; slot <= row_.entriesOnPage[page_ - 1]; ++slot) {
        auto e = entrySlot(slot);
        if (!e) continue;
        // The same clips serve every page, one frame per entry: with 4 entries on page 1, slot 3
        // of page 2 shows frame 7. Each page before the one shown must be as long as the first, or
        // the frames no longer match the entries.
        e->gotoAndStop((page_ - 1) * row_.entriesOnPage.front() + slot);
        // Undoes what land did to this clip for the previous page's entry.
        if (auto tick = e->child(row_.entryTick)) tick->setAlpha(0);
        if (auto item = e->child(row_.entryPicture)) item->setAlpha(1);
    }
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
    // The frame listener runs only while something shakes; shakeTick removes it when the jitter is
    // empty.
    on(ev::ENTER_FRAME, selfAs<ShopStep>(), &ShopStep::shakeTick);
    sound("noobj");
    auto sign = child("wrong_mc");
    // The hold is a tween that keeps the cross in place: a wrong tap meanwhile starts a new flight, which
    // replaces it, so only the last cross flies off, after its own hold.
    const stage::TweenTo there{.x = row_.wrongAt.x, .y = row_.wrongAt.y};
    tweenTo(
        sign, row_.signInSeconds, there,
        [this, sign, there] {
            tweenTo(sign, row_.wrongHoldSeconds, there,
                    [this, sign] { tweenTo(sign, row_.signOutSeconds, {.x = row_.wrongOutX}); });
        },
        stage::Ease::ElasticInOut);
}

bool ShopStep::shaking(const stage::DisplayObject& p) const { return jitter_.shaking(p); }

void ShopStep::shakeTick(stage::Event&) {
    jitter_.frame();
    if (jitter_.empty()) off(ev::ENTER_FRAME, this, &ShopStep::shakeTick);
}

void ShopStep::allBought() {
    if (!row_.checkout) {
        endShelf();
        return;
    }
    // Sets `ending_` now, although the step goes on at the scanner: further shelf taps and waiting
    // page turns must do nothing from here on.
    disarmShelf();
    // Covers the pause before the checkout; bucketFun1 lifts it when the scanner is ready for a
    // tap.
    blocker(true);
    after(row_.checkout->afterMs, [this] { openCheckout(); });
}

void ShopStep::endShelf() {
    disarmShelf();
    blocker(true);
    endStep(row_.end);
}

// Both ways out of the shelf come through here, and `ending_` is not reset in this code, so the
// shelf is not armed a second time.
void ShopStep::disarmShelf() {
    ending_ = true;
    for (int n = 1; n <= row_.products; ++n) {
        if (auto p = product(n)) {
            p->setButtonMode(false);
            p->off(ev::MOUSE_DOWN, this, &ShopStep::tap);
            p->off(ev::MOUSE_OVER, this, &ShopStep::overFun);
            p->off(ev::MOUSE_OUT, this, &ShopStep::outFun);
        }
    }
}

}  // namespace steps
