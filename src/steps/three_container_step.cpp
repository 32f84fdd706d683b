/*
 * Runs a chain of tweens, listeners and delays that carries one topping at a time to the cakes.
 * startfun() offers item nxtVar, itemfun1() puts it on the pointer, itemfuns1() tests each
 * release, and successfun() either gives the topping back for another cake or passes to tweenfun()
 * and repeatfun1(), which bring in the next topping or end the step. str is the topping last
 * pressed, scc counts the cakes it has reached, and dummy_mc must be empty before a new topping
 * can be taken.
 */
#include "steps/three_container_step.h"

#include "stage/log.h"
#include "stage/stage.h"
#include "steps/item_number.h"

namespace steps {

using stage::Clip;

void ThreeContainerStep::init() {
    auto& m = members();
    m.exposeOps(this, {{"successfun", &ThreeContainerStep::successfun},
                       {"tweenfun", &ThreeContainerStep::tweenfun},
                       {"repeatfun1", &ThreeContainerStep::repeatfun1}});
    m.exposeFields({{"nxtVar", &nxtVar}, {"str", &str}, {"scc", &scc}});
    blocker(false);
    dummy_mc.reset();
    after(row_.firstDelayMs, [this] { twenf(); });
}

std::shared_ptr<Clip> ThreeContainerStep::item(int n) const {
    return std::dynamic_pointer_cast<Clip>(child("item" + std::to_string(n)));
}

std::shared_ptr<Clip> ThreeContainerStep::cake(const std::string& name) const {
    return std::dynamic_pointer_cast<Clip>(child(name));
}

// A cake or inner clip that is missing counts as not lacking, so it is neither hinted at nor
// accepts a drop.
bool ThreeContainerStep::lacks(const std::string& name) const {
    auto c = cake(name);
    auto inner = c ? std::dynamic_pointer_cast<Clip>(c->child("c")) : nullptr;
    return inner && inner->currentFrame() == 1;
}

void ThreeContainerStep::twenf() {
    tweenTo(item(1), row_.slideSeconds, {.x = row_.firstAt.x, .y = row_.firstAt.y}, [this] { startfun(); });
}

void ThreeContainerStep::startfun() {
    auto it = item(nxtVar);
    if (!it) {
        stage::log("[" + className() + "] no topping " + std::to_string(nxtVar));
        return;
    }
    stage::log("ccc" + std::to_string(nxtVar));
    // After the first slide the item stands at (1118, 562), so with the default row the hand goes
    // to (1118, 462).
    placeHand(it->x(), it->y() - row_.hintAboveItem);
    offer(it, &ThreeContainerStep::itemfun1, Glow::Blue);
}

void ThreeContainerStep::hintAtNextCake() {
    // With the default order, once c1 is served the hand goes to c3, then c2. When no cake lacks
    // the topping, the hand is left where it is.
    for (const auto& name : row_.hintOrder) {
        if (!lacks(name)) continue;
        auto c = cake(name);
        placeHand(c->x(), c->y() - row_.hintAboveCake);
        return;
    }
}

void ThreeContainerStep::itemfun1(stage::Event& e) {
    auto it = listenerClip(e);
    if (!it) return;
    str = itemNumber("item", it->name());
    disarmGlow(it, Glow::Blue);
    hintAtNextCake();
    if (dummy_mc) return;
    it->off(stage::events::MOUSE_DOWN, this, &ThreeContainerStep::itemfun1);
    carry_.take(it, {.atPointer = true, .lockCentre = true, .shadow = "shadowobj"});
    listenForDrop(it);
}

// The topping in hand follows the finger, its centre on it; a release tests the cakes.
void ThreeContainerStep::listenForDrop(const std::shared_ptr<Clip>& it) {
    dummy_mc = it;
    it->on(stage::events::MOUSE_UP, selfAs<ThreeContainerStep>(), &ThreeContainerStep::itemfuns1);
}

void ThreeContainerStep::itemfuns1(stage::Event&) {
    auto it = dummy_mc;
    if (!it) return;
    auto hit = it->child("hit");
    // The smaller hit child decides the overlap where there is one; otherwise the whole topping
    // does.
    const stage::DisplayObject& tested = hit ? *hit : *it;
    for (const auto& name : row_.cakes) {
        auto c = cake(name);
        auto area = c ? c->child("bowlhit") : nullptr;
        if (!area || !lacks(name) || !area->hitTestObject(tested)) continue;
        hideHand();
        carry_.stow();
        // No release is tested during the checkMs pause; successfun() listens again once the
        // topping is back in hand. dummy_mc stays set meanwhile, so a press cannot take another
        // topping.
        it->off(stage::events::MOUSE_UP, this, &ThreeContainerStep::itemfuns1);
        // Leaving frame 1 makes lacks() false for this cake, so the same topping cannot be counted
        // on it twice.
        if (auto inner = std::dynamic_pointer_cast<Clip>(c->child("c"))) inner->gotoAndPlay(2);
        ++scc;
        after(row_.checkMs, [this] { successfun(); });
        return;
    }
    // Off the cakes, or on one that has it already: it stays on the pointer.
}

void ThreeContainerStep::successfun() {
    // With three cakes, scc 1 and 2 carry on with the same topping; 3 resets the count and moves
    // on.
    if (scc >= static_cast<int>(row_.cakes.size())) {
        scc = 0;
        for (const auto& name : row_.cakes) {
            if (auto c = cake(name)) c->gotoAndStop(c->currentFrame() + 1);
        }
        tweenfun();
        return;
    }
    hintAtNextCake();
    auto it = item(str);
    if (!it) return;
    if (str != row_.fetchedAgain) {
        // Back under the finger, its centre on it, however far the finger went meanwhile.
        carry_.handBack(std::nullopt, 0, false);
        listenForDrop(it);
        return;
    }
    hideHand();
    // Emptied because this topping is offered afresh, and itemfun1() refuses a press while
    // something is in hand.
    dummy_mc.reset();
    carry_.letGo();
    it->setPosition(row_.offAt.x, row_.offAt.y);
    it->setVisible(true);
    tweenTo(it, row_.slideSeconds, {.x = row_.nextAt.x, .y = row_.nextAt.y}, [this] {
        nxtVar = row_.fetchedAgain;
        blocker(false);
        startfun();
    });
}

void ThreeContainerStep::tweenfun() {
    hideGestureHint();
    dummy_mc.reset();
    // Read before letGo(), as returnUsed() below still needs the place the topping came from.
    const stage::Point home = carry_.home();
    carry_.letGo();
    auto it = item(str);
    if (!it || str == row_.fetchedAgain) {
        repeatfun1();
        return;
    }
    // The second cake, or the sole one in a row of one; the list must not be empty. With the
    // default offsets, a cake at (600, 400) makes the topping reappear at (720, 320).
    const auto middle = cake(row_.cakes.size() > 1 ? row_.cakes[1] : row_.cakes.front());
    const auto from = middle
                          ? std::optional(stage::Point{middle->x() + row_.usedDx, middle->y() + row_.usedDy})
                          : std::nullopt;
    returnUsed(it, from, 2, home, row_.returnSeconds, [this] { repeatfun1(); });
}

void ThreeContainerStep::repeatfun1() {
    auto it = item(str);
    if (it) {
        if (auto sh = it->child("shadowobj")) sh->setVisible(true);
    }
    raise(hand());
    hideGestureHint();
    if (str >= row_.toppings) {
        // Keeps a repeated call after the last topping from starting the end twice.
        if (ending_) return;
        ending_ = true;
        endStep(row_.end);
        return;
    }
    blocker(true);
    // str itself stays as it is until the next topping is pressed: after topping 1, next is 2,
    // startfun() offers item2, and itemfun1() then sets str to 2.
    const int next = str + 1;
    tweenTo(it, row_.fadeSeconds, {.alpha = 0}, [this, next] {
        if (auto gone = item(next - 1)) gone->setVisible(false);
        tweenTo(item(next), row_.slideSeconds, {.x = row_.nextAt.x, .y = row_.nextAt.y}, [this, next] {
            nxtVar = next;
            blocker(false);
            startfun();
        });
    });
}

}  // namespace steps
