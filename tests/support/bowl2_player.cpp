/*
 * Plays two kinds of recipe step through the headless game's pointer and sensor calls, reading
 * frames, visibility and button mode back to decide when to act. For a bowl step, control runs
 * from an optional first tap through one turn per item, each turn waiting for the offer,
 * delivering the item, making its gesture and waiting for the bowl to rest further on than it was.
 * The three-container player instead follows the hint hand from cake to cake. Failures come back
 * as false with a reason in `why`, which the two solvers at the end turn into test assertions
 * before waiting for the step to hand over.
 */
#include "support/bowl2_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "stage/stage.h"
#include "support/recipe_player.h"

namespace testing_support {
namespace {

using steps::Use;

// Climbs from the topmost object at the point through its parents, so a touch on a nested part
// counts as a touch on the target itself.
bool under(stage::Stage& stage, const stage::DisplayObjectPtr& target, stage::Point at) {
    for (auto o = stage.objectUnder(at.x, at.y); o; o = o->parent() ? o->parent()->self() : nullptr) {
        if (o == target) return true;
    }
    return false;
}

}  // namespace

// Takes the first entry strictly greater than `frame`, so the row must list its mix ends in
// ascending order. With ends 10 and 20, frame 10 gives 20 and frame 20 also gives 20; with no ends
// the frame itself comes back.
int nextMixEnd(const steps::Bowl2Row& row, int frame) {
    for (int f : row.mixEnds)
        if (f > frame) return f;
    return row.mixEnds.empty() ? frame : row.mixEnds.back();
}

bool Bowl2Player::takesTouch(const std::string& child) {
    auto target = step_.find(child);
    const auto at = game_.centre(path(child));
    return target && at && under(game_.stage(), target, *at);
}

// The hint over the item: at its place, or over another part of it (a box is hinted where an egg is left).
static bool overItem(const stage::DisplayObject& hand, const stage::DisplayObject& it) {
    // Less than one unit between the two x positions is enough; otherwise the hand's x must fall
    // within the item's bounds, edges included.
    if (std::abs(hand.x() - it.x()) < 1) return true;
    const auto b = it.boundsInParent();
    return b.x <= hand.x() && hand.x() <= b.right();
}

bool Bowl2Player::offered(int n) {
    auto it = step_.item(n);
    auto hand = step_.hand();
    auto blocker = step_.child("stop_mc");
    // The null tests come first because the later terms dereference the item, hand and blocker.
    // The height must match within one unit: an item at y 500 with `hintAbove` 100 needs the hand
    // between 399 and 401.
    return it && it->visible() && hand && hand->visible() && blocker && !blocker->visible() && it->x() > 0 &&
           it->x() < 1280 && !game_.stage().tweens().isTweening(it.get()) && it->buttonMode() &&
           !step_.dummy_mc && takesTouch("item" + std::to_string(n)) && overItem(*hand, *it) &&
           std::abs(hand->y() - (it->y() - step_.skeleton().hintAbove)) < 1;
}

bool Bowl2Player::waitOffered(int n, double ms) {
    return game_.waitUntil([&] { return offered(n); }, ms);
}

int Bowl2Player::hintFrame() {
    auto root = game_.root();
    // The card is looked up on the root clip, not in the step, and a missing card reads the same
    // as a hidden one.
    auto c = root ? std::dynamic_pointer_cast<stage::Clip>(root->find("dis_screen")) : nullptr;
    return c && c->visible() ? c->currentFrame() : 0;
}

// The path is an ellipse half as tall as it is wide, centred 20 above the bowl's middle. Steps are
// half a radian, so 40 moves end at 19.5 radians, a little over three turns. The bowl must be on
// the page, as its centre is dereferenced unchecked.
void Bowl2Player::stirRound(int moves, double radius) {
    const auto c = *game_.centre(path("bowl"));
    for (int i = 0; i < moves; ++i) {
        const double a = i * 0.5;
        game_.move({c.x + radius * std::cos(a), c.y - 20 + radius * 0.5 * std::sin(a)});
    }
}

bool Bowl2Player::useItem(int n, Gestures gestures, std::string& why) {
    const steps::Bowl2Row& row = step_.row();
    const bool sensor = gestures == Gestures::Sensor;
    auto bowl = step_.bowl();
    auto fail = [&](const std::string& m) {
        why = m + " (item " + std::to_string(n) + ", bowl at " + std::to_string(bowl->currentFrame()) + ")";
        return false;
    };
    auto rests = [&] { return !bowl->isPlaying(); };
    const bool eggs = !row.dispensed.empty();
    if (!waitOffered(n)) return fail("never offered");
    const steps::Bowl2Item& use = step_.use(n);
    // Noted before the item is touched, so that the wait after the gesture can tell that this turn
    // moved the bowl on.
    const int from = bowl->currentFrame();
    // A tap item is touched where it stands; everything else is carried onto the bowl.
    if (use.use == Use::Tap) {
        game_.tap(itemPath(n));
        // A tap item taken again and again: one tap a rest, until it stops answering.
        for (int i = 0; i < 10 && use.tapsUntil > 0 && step_.item(n)->buttonMode(); ++i) {
            game_.waitUntil(rests, 3000);
            if (!step_.hand()->visible()) return fail("no hint on the item between its taps");
            game_.tap(itemPath(n));
        }
        // `tapsUntil` is a bowl frame, not a number of taps: with 30, a bowl resting at 24 fails
        // and one at 30 passes.
        if (use.tapsUntil > 0 && bowl->currentFrame() < use.tapsUntil) return fail("taps stopped too soon");
    } else if (!game_.drag(itemPath(n), path("bowl.bowlhit"))) {
        return fail("cannot drag");
    }
    auto held = step_.held();
    // With eggs the thing in hand is the dispensed child, not the box it came from, so taps must
    // go there.
    const std::string heldPath = eggs ? path(row.dispensed) : itemPath(n);
    switch (use.use) {
        case Use::Tilt:
            if (!held) return fail("not waiting above the bowl");
            if (sensor) {
                game_.tilt(0.5, 0, 0.8, 1200);
            } else {
                game_.tap(heldPath);
            }
            break;
        case Use::Shake:
            if (!held) return fail("not held above the bowl");
            // The step is asked afresh on each pass whether it still holds something; twelve tries
            // bound the loop if it never lets go.
            for (int i = 0; i < 12 && step_.held(); ++i) {
                if (sensor) {
                    game_.shake();
                } else {
                    // A held item may be hidden, and then the tap goes to the bowl instead.
                    game_.tap(held->visible() ? heldPath : path("bowl.bowlhit"));
                }
                game_.waitUntil(rests, 3000);
            }
            break;
        case Use::Mixer: {
            if (!game_.waitUntil([&] { return hintFrame() == row.mixHint; }, 3000))
                return fail("no hold-to-mix hint");
            game_.wait(150);
            const int end = nextMixEnd(row, from);
            game_.press({640, 720});
            // The outcome is kept rather than returned at once, so the pointer is released even
            // when mixing times out.
            const bool mixed = game_.waitUntil([&] { return bowl->currentFrame() >= end; }, 10000);
            game_.release({640, 720});
            if (!mixed) return fail("holding never mixed to " + std::to_string(end));
            break;
        }
        case Use::Stir:
            if (step_.held() != step_.item(n)) return fail("the spoon is not on the pointer");
            for (int i = 0; i < 20 && step_.held(); ++i) stirRound(40);
            if (step_.held()) return fail("stirring never ends");
            break;
        case Use::Drop:
        case Use::Tap:
            break;
    }
    // All uses meet here: the bowl must have advanced, stopped playing and left nothing in hand
    // before the turn counts.
    if (!game_.waitUntil([&] { return bowl->currentFrame() > from && rests() && !step_.dummy_mc; }, 10000))
        return fail("the bowl never took it");
    const auto& phases = row.shakePhaseAfter;
    if (std::find(phases.begin(), phases.end(), n) == phases.end()) return true;
    // Back home, the item fades and the shake hint asks for shakes until the bowl calls the step.
    if (!game_.waitUntil([&] { return hintFrame() == row.shakeHint && step_.held(); }, 4000))
        return fail("no shake phase");
    for (int i = 0; i < 12 && step_.held(); ++i) {
        if (sensor) {
            game_.shake();
        } else {
            game_.tap(path("bowl.bowlhit"));
        }
        game_.waitUntil(rests, 3000);
    }
    if (step_.held()) return fail("the shake phase never ends");
    // Waits for the item's tween to finish too, since an item still moving does not count as
    // offered.
    return game_.waitUntil([&] { return rests() && !game_.stage().tweens().isTweening(step_.item(n).get()); },
                           4000) ||
           fail("the shaken item never came back");
}

bool Bowl2Player::tapFirst(std::string& why) {
    const steps::Bowl2Row& row = step_.row();
    if (!row.startTap) return true;
    // The switch (or the bowl) under the hint hand.
    auto target = step_.find(row.startTap->target);
    // A missing target fails at once, because the null test short-circuits the wait.
    if (!target ||
        !game_.waitUntil([&] { return target->buttonMode() && takesTouch(row.startTap->target); }, 12000)) {
        why = "nothing to tap first";
        return false;
    }
    game_.tap(path(row.startTap->target));
    return true;
}

bool Bowl2Player::play(Gestures gestures, std::string& why) {
    const steps::Bowl2Row& row = step_.row();
    const bool eggs = !row.dispensed.empty();
    if (!tapFirst(why)) return false;
    // The box of eggs is offered until the bowl has all of them.
    auto bowl = step_.bowl();
    // One loop serves both kinds of row. With eggs `n` stays 1 and the bowl's end frame stops it;
    // otherwise three items use turns 0 to 2 and `n` = 4 breaks out. The cap of 40 turns ends a
    // run whose bowl never finishes, and the check below reports it.
    for (int n = 1, turn = 0; turn < 40; ++turn) {
        if (eggs ? bowl->currentFrame() == row.skeleton.endFrame : n > row.skeleton.itemCount) break;
        if (!useItem(n, gestures, why)) return false;
        if (!eggs) ++n;
    }
    if (bowl->currentFrame() != row.skeleton.endFrame) {
        why = "the bowl is not on its end frame but on " + std::to_string(bowl->currentFrame());
        return false;
    }
    return true;
}

bool playThreeContainers(HeadlessGame& game, steps::ThreeContainerStep& step, std::string& why) {
    const auto& row = step.row();
    // Names the cake whose place matches the hand within one unit both ways; an empty string means
    // the hand is hidden or over none of them.
    auto hinted = [&]() -> std::string {
        auto hand = step.hand();
        if (!hand->visible()) return "";
        for (const auto& c : row.cakes) {
            auto cake = step.cake(c);
            if (std::abs(hand->x() - cake->x()) < 1 &&
                std::abs(hand->y() - (cake->y() - row.hintAboveCake)) < 1)
                return c;
        }
        return "";
    };
    for (int n = 1; n <= row.toppings; ++n) {
        auto it = step.item(n);
        for (size_t k = 0; k < row.cakes.size(); ++k) {
            // A topping is pressed for its first cake and then expected back on the pointer for
            // the others, except the `fetchedAgain` one, which is pressed for every cake.
            const bool takeAgain = k == 0 || n == row.fetchedAgain;
            if (takeAgain) {
                // Offered: still, under the hint, nothing in hand, no blocker.
                if (!game.waitUntil(
                        [&] {
                            return it->visible() && it->buttonMode() && step.hand()->visible() &&
                                   !step.child("stop_mc")->visible() &&
                                   !game.stage().tweens().isTweening(it.get());
                        },
                        8000)) {
                    why = "topping " + std::to_string(n) + " is never offered";
                    return false;
                }
                const auto at = *game.centre("cont_mc.bgClip.item" + std::to_string(n));
                game.move(at);
                game.press(at);
            } else if (!game.waitUntil([&] { return it->visible() && step.hand()->visible(); }, 2000)) {
                why = "topping " + std::to_string(n) + " is not back on the pointer";
                return false;
            }
            // `k` only counts placements; which cake comes next is read from the hint once the
            // topping is in hand.
            const std::string cake = hinted();
            if (cake.empty()) {
                why = "the hint points at no cake for topping " + std::to_string(n);
                return false;
            }
            const auto to = *game.centre("cont_mc.bgClip." + cake + ".bowlhit");
            game.move(to);
            game.release(to);
            // Checked straight after the release with no wait, so the step has to record the drop
            // while handling it.
            if (step.lacks(cake)) {
                why = "cake " + cake + " did not take topping " + std::to_string(n);
                return false;
            }
        }
    }
    return true;
}

void solveBowl2(RecipePlayer& p) {
    auto step = std::dynamic_pointer_cast<steps::Bowl2Step>(p.step());
    ASSERT_TRUE(step);
    std::string why;
    // An assertion returns from this function only, so a failed play skips the wait for the
    // handover.
    ASSERT_TRUE(Bowl2Player(p.game, *step).play(Gestures::Sensor, why)) << why;
    ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, 12000)) << "the bowl is done, and no end";
}

void solveThreeContainers(RecipePlayer& p) {
    auto step = std::dynamic_pointer_cast<steps::ThreeContainerStep>(p.step());
    ASSERT_TRUE(step);
    std::string why;
    ASSERT_TRUE(playThreeContainers(p.game, *step, why)) << why;
    ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, 12000))
        << "every cake has its toppings, and no end";
}

}  // namespace testing_support
