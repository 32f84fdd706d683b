/*
 * Plays recipe steps through to their handover or end by driving the game's pointer, tilt and
 * shake, asserting along the way that the step answers. solverFor picks the first table entry
 * whose predicate matches the step's class; that entry's play function then casts the player's
 * current step to the same class and repeats one cycle: wait for an offer, act on it, wait for the
 * visible effect. Progress lives in the RecipePlayer and the step, since the only lasting data
 * here are constant tables. A handover can arrive while a loop waits for an offer, so such loops
 * test for it before judging what was found.
 */
#include "support/step_solvers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "kessa/frosting_step.h"
#include "kessa/knife_step.h"
#include "kessa/roll_step.h"
#include "kessa/topping_step.h"
#include "stage/stage.h"
#include "steps/bowl2_step.h"
#include "steps/bowl_step.h"
#include "steps/cone_step.h"
#include "steps/cup_tray_step.h"
#include "steps/drag_eat_step.h"
#include "steps/eat_step.h"
#include "steps/oven_step.h"
#include "steps/scoop_step.h"
#include "steps/shop_step.h"
#include "steps/three_container_step.h"
#include "support/bowl2_player.h"
#include "support/recipe_player.h"

namespace testing_support {
namespace {

// Bounds the waits for an offer or a handover; the waits for a reaction to a move mostly use
// shorter limits of their own.
constexpr double kOfferMs = 12000;  // the longest a step takes to offer its next thing

// Null when the player's step is of another class, so each play function asserts the result first.
// The returned pointer shares ownership, which keeps the step readable in the wait conditions even
// after the player has gone on to another one.
template <class Step>
std::shared_ptr<Step> current(RecipePlayer& p) {
    return std::dynamic_pointer_cast<Step>(p.step());
}

// Works from stage bounds, so the result can be handed straight to the pointer calls: a box at x
// 100 with width 40 gives 120.
stage::Point centreOf(const stage::DisplayObject& o) {
    const auto b = o.stageBounds();
    return {b.x + b.w / 2, b.y + b.h / 2};
}

// Moves what is on the pointer so that its `part` lands on `target`, and lets go there.
void dropOn(RecipePlayer& p, const stage::DisplayObject& part, const stage::DisplayObject& target) {
    // The part need not lie under the pointer, so the pointer is shifted by the distance between
    // part and target. With the pointer at (300, 400), the part at (320, 380) and the target at
    // (640, 600), it goes to (620, 620). All three positions have to be read before the move,
    // which changes them. There is no press here: the caller must already have the thing on the
    // pointer.
    const auto from = centreOf(part);
    const auto to = centreOf(target);
    const auto at = p.game.stage().pointer();
    const stage::Point q{at.x + to.x - from.x, at.y + to.y - from.y};
    p.game.move(q);
    p.game.release(q);
}

// ---------------------------------------------------------------- shopping list

// Taps, page by page, a product of each entry still open, as the list shows them.
void playShop(RecipePlayer& p) {
    auto step = current<steps::ShopStep>(p);
    ASSERT_TRUE(step);
    const int products = step->row().products;
    // One pass more than there are entries: with three entries, the fourth pass is there to see
    // the handover and return. The wait at the end is reached only if that extra pass bought
    // something too.
    for (int taps = 0; taps <= static_cast<int>(step->row().entries.size()); ++taps) {
        int buy = 0;
        const bool ready = p.waitFor(
            [&] {
                // Ends the wait with buy still 0, which is why the handover return below has to
                // come before the assertion on buy.
                if (p.handedOver()) return true;
                // A visible stop_mc holds back every purchase; a step without that child counts as
                // not blocked.
                auto blocker = step->child("stop_mc");
                if (blocker && blocker->visible()) return false;
                for (int n = 1; n <= products; ++n) {
                    auto it = step->product(n);
                    // The lowest number that passes all four tests is bought. entryFor leaves out
                    // products that are on show but have no entry on the list.
                    if (it && it->visible() && it->buttonMode() && step->entryFor(n)) {
                        buy = n;
                        return true;
                    }
                }
                return false;
            },
            kOfferMs);
        if (p.handedOver()) return;
        ASSERT_TRUE(ready && buy) << "no product on the list is offered";
        ASSERT_TRUE(p.game.tap(p.path("store.it" + std::to_string(buy))));
        // The product turning invisible is the sign that the purchase is through. Going on earlier
        // could let the next pass choose the same number again.
        auto bought = step->product(buy);
        ASSERT_TRUE(p.waitFor([&] { return p.handedOver() || !bought->visible(); }, 3000))
            << "product " << buy << " never reached its basket";
    }
    ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, kOfferMs)) << "every entry bought, and no end";
}

// ---------------------------------------------------------------- bowl, first form

void playBowl(RecipePlayer& p) {
    auto step = current<steps::BowlStep>(p);
    ASSERT_TRUE(step);
    auto bowl = step->bowl();
    ASSERT_TRUE(bowl);
    const int items = step->row().skeleton.itemCount;
    if (step->row().form == steps::BowlForm::TapToPour) {
        // The closed bowl tapped open, its item poured, the bowl tapped shut once the item is home.
        ASSERT_TRUE(p.waitFor([&] { return bowl->scaleX() > 0.5; }, kOfferMs)) << "the closed bowl";
        ASSERT_TRUE(p.game.tap(p.path("bowl.bowlhit")));
        ASSERT_TRUE(p.waitFor([&] { return p.offered("item1"); }, kOfferMs)) << "nothing to pour";
        ASSERT_TRUE(p.game.drag(p.path("item1"), p.path("bowl.bowlhit")));
        p.game.tilt(0.5, 0, 0.8, 1200);
        // The same hit area opens and shuts the bowl, so the second tap has to wait for MMvar;
        // sent earlier, it would not come after the pour.
        ASSERT_TRUE(p.waitFor([&] { return step->MMvar; }, 8000)) << "the item never came home";
        ASSERT_TRUE(p.game.tap(p.path("bowl.bowlhit")));
        ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, kOfferMs)) << "the bowl is shut, and no end";
        return;
    }
    // The bowl poured into: the second one, once it has taken the first one's place (the jug).
    auto rests = [&] { return !step->pourBowl()->isPlaying(); };
    // A cap against a step that keeps offering without ending: three items allow 16 turns. There
    // are more turns than items because a jar turn uses up no item and an item may be offered more
    // than once.
    for (int turns = 0; turns < 4 * items + 4; ++turns) {
        int n = 0;
        bool jar = false;
        const bool ready = p.waitFor(
            [&] {
                if (p.handedOver()) return true;
                // Nothing new is picked while dummy_mc is still set from the move before.
                if (step->dummy_mc) return false;
                // Tested ahead of the items, so the jar wins when both are offered at once.
                if (p.offered("coco1")) {
                    jar = true;
                    return true;
                }
                for (int i = 1; i <= items; ++i) {
                    auto it = step->item(i);
                    // Being armed is not enough: an item whose x is still at or beyond the edge,
                    // such as -40 or 1280, is left until it has come into the picture.
                    if (p.offered("item" + std::to_string(i)) && it->x() > 0 && it->x() < 1280) {
                        n = i;
                        return true;
                    }
                }
                return false;
            },
            kOfferMs);
        if (p.handedOver()) return;
        ASSERT_TRUE(ready) << "nothing is offered over the bowl";
        if (jar) {
            // The jar opened, the spoon into it, and the spoonful into the bowl.
            ASSERT_TRUE(p.game.tap(p.path("coco1")));
            ASSERT_TRUE(p.game.tap(p.path("spoon")));
            const auto jarAt = *p.game.centre(p.path("coco1"));
            p.game.move(jarAt);
            p.game.release(jarAt);
            // The spoon showing again is the sign that it can be carried on to the bowl; it
            // disappearing, with the bowl at rest, is then the sign that the bowl took the
            // spoonful.
            ASSERT_TRUE(p.waitFor([&] { return step->child("spoon")->visible(); }, 4000)) << "the spoon";
            const auto bowlAt = *p.game.centre(p.path("bowl.bowlhit"));
            p.game.move(bowlAt);
            p.game.press(bowlAt);
            p.game.release(bowlAt);
            ASSERT_TRUE(p.waitFor([&] { return rests() && !step->child("spoon")->visible(); }, 5000));
            // A jar turn leaves n at 0, so it must not fall through to the item handling below.
            continue;
        }
        SCOPED_TRACE("item " + std::to_string(n));
        const std::string item = p.path("item" + std::to_string(n));
        const auto kind = step->kindOf(n);
        // This kind needs a tap before it can be dragged; after that it is poured with the same
        // tilt as the Tilt kind.
        if (kind == steps::ItemKind::TapToOpen) {
            ASSERT_TRUE(p.game.tap(item));
        }
        // nVvar tells which bowl is being filled, and the drop has to go to that one's hit area.
        ASSERT_TRUE(p.game.drag(item, p.path(step->nVvar ? "bowl1.bowlhit" : "bowl.bowlhit")));
        // Taken after the drop and before the gesture, as the mark that progress is measured from:
        // if the bowl stands at frame 5 here, the item counts as taken once the bowl has stopped
        // at 6 or later.
        const int from = step->pourBowl()->currentFrame();
        switch (kind) {
            case steps::ItemKind::Tilt:
            case steps::ItemKind::TapToOpen:
                p.game.tilt(0.5, 0, 0.8, 1200);
                break;
            case steps::ItemKind::Shake:
                // One shake may not be enough, so up to eight are given until myvar is set, each
                // followed by a pause for the bowl to come to rest. A pause that times out is not
                // a failure in itself; the frame check after the switch decides.
                for (int i = 0; i < 8 && !step->myvar; ++i) {
                    p.game.shake();
                    p.waitFor(rests, 2000);
                }
                break;
            case steps::ItemKind::Mixer:
                p.game.wait(150);
                p.game.press({640, 700});
                // The finger stays down until the bowl is more than one frame past the mark (from
                // 5, at least 7), is at rest and mixVar is clear. The result is not asserted here,
                // so the release below is reached on a timeout as well.
                p.waitFor([&] { return bowl->currentFrame() > from + 1 && rests() && !step->mixVar; }, 8000);
                p.game.release({640, 700});
                break;
        }
        ASSERT_TRUE(p.waitFor(
            [&] { return p.handedOver() || (step->pourBowl()->currentFrame() > from && rests()); }, 8000))
            << "the bowl never took it";
    }
    // Also reached when the turns run out, in which case this wait gives the verdict.
    ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, kOfferMs)) << "the bowl is done, and no end";
}

// ---------------------------------------------------------------- cup tray

// Each cup offered is taken and let go over the first free slot of the tray.
void playCupTray(RecipePlayer& p) {
    auto step = current<steps::CupTrayStep>(p);
    ASSERT_TRUE(step);
    for (int placed = 0; placed < steps::CupTrayStep::kCups; ++placed) {
        int n = 0;
        const bool ready = p.waitFor(
            [&] {
                // While a cup is still on the pointer, only a handover ends the wait; otherwise no
                // cup is looked for until dummy_mc is clear.
                if (p.handedOver() || step->dummy_mc) return p.handedOver();
                for (int i = 1; i <= steps::CupTrayStep::kCups; ++i) {
                    if (p.offered("cup" + std::to_string(i))) {
                        n = i;
                        return true;
                    }
                }
                return false;
            },
            kOfferMs);
        if (p.handedOver()) return;
        ASSERT_TRUE(ready && n) << "no cup is offered";
        int slot = 0;
        // Frame 1 marks an empty slot. With slots 1 and 2 on other frames the scan stops at 3;
        // slot stays 0 when none is free, which the assertion below turns into a failure.
        for (int i = 1; i <= steps::CupTrayStep::kCups && !slot; ++i) {
            auto s = step->slot(i);
            if (s && s->currentFrame() == 1) slot = i;
        }
        ASSERT_TRUE(slot) << "a cup offered and no free slot";
        // The cup is picked up by one press and release and put down by a second pair over the
        // slot, not dragged with the finger held.
        p.game.press(*p.game.centre(p.path("cup" + std::to_string(n))));
        p.game.release(p.game.stage().pointer());
        const auto at = *p.game.centre(p.path("muffin_mc.cup" + std::to_string(slot)));
        p.game.move(at);
        p.game.press(at);
        p.game.release(at);
        // dummy_mc clearing shows that the cup has left the pointer. The next pass depends on it,
        // as it picks nothing while a cup is carried.
        ASSERT_TRUE(p.waitFor([&] { return !step->dummy_mc; }, 2000)) << "slot " << slot << " never took it";
    }
    ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, kOfferMs)) << "six cups in, and no end";
}

// ---------------------------------------------------------------- scoop

// Whether a finger at the middle of `obj` reaches it (the tiles of the step before may still lie over it).
bool reachable(RecipePlayer& p, const stage::DisplayObject& obj) {
    const auto c = centreOf(obj);
    // Starts at the object that is hit at that point and climbs through its parents, so a hit on a
    // child of `obj` counts as reaching it. If something else lies on top, its chain of parents
    // ends without meeting `obj` and the answer is false.
    for (auto o = p.game.stage().objectUnder(c.x, c.y); o; o = o->parent() ? o->parent()->self() : nullptr) {
        if (o.get() == &obj) return true;
    }
    return false;
}

// Takes item n of a scoop step once it is offered within reach.
void takeScoopItem(RecipePlayer& p, steps::ScoopStep& step, int n) {
    auto item = step.item(n);
    ASSERT_TRUE(item);
    const std::string name = "item" + std::to_string(n);
    ASSERT_TRUE(p.waitFor([&] { return p.offered(name) && reachable(p, *item); }, kOfferMs))
        << name << " is never offered";
    // Pressing and letting go on the spot leaves the item on the pointer, which is the state
    // dropOn expects next.
    p.game.press(centreOf(*item));
    p.game.release(p.game.stage().pointer());
}

// The scoop's forms: a container poured into the box and held to mix first; then the tool from the bowl to
// each cell in turn (the box's portions, the one tin), handed back between; a tap on the bowl's toy fills the
// cell where the tool is never carried full; the tin is tapped full at the end.
void playScoop(RecipePlayer& p) {
    auto step = current<steps::ScoopStep>(p);
    ASSERT_TRUE(step);
    const steps::ScoopRow& row = step->row();
    if (row.mixFirst) {
        takeScoopItem(p, *step, row.mixFirst->container);
        // A failed ASSERT in a helper returns only from that helper, so the caller has to ask for
        // the failure itself or it would play on without the item.
        if (::testing::Test::HasFatalFailure()) return;
        dropOn(p, *step->item(row.mixFirst->container), *step->box());
        // The hold may start only after the step's own arming delay; 100 ms are added so that the
        // press does not fall right on its edge.
        p.game.wait(row.mixFirst->armMs + 100);
        p.game.press({640, 730});
        // Kept in a variable so that the finger is lifted before the assertion can leave the
        // function.
        const bool mixed =
            p.waitFor([&] { return step->box()->currentFrame() >= row.mixFirst->mixEndFrame; }, 8000);
        p.game.release({640, 730});
        ASSERT_TRUE(mixed) << "the box never mixed";
    }
    auto tool = step->tool();
    ASSERT_TRUE(tool);
    takeScoopItem(p, *step, 1);
    if (::testing::Test::HasFatalFailure()) return;
    // The tool counts as in hand only when it is the very object in dummy_mc, visible and
    // dragging. Its frame tells the load: 1 is empty, 2 is full.
    auto onPointer = [&](int frame) {
        return step->dummy_mc == tool && tool->visible() && tool->dragging() && tool->currentFrame() == frame;
    };
    // tapping() can become true before `cups` fills are done; from then on the tool is no longer
    // used and the loop must stop.
    for (int n = 1; n <= row.cups && !step->tapping(); ++n) {
        SCOPED_TRACE("fill " + std::to_string(n));
        ASSERT_TRUE(p.waitFor([&] { return onPointer(1); }, 4000)) << "the empty tool is not in hand";
        // The tool's own hit area is brought over the bowl's, not the middle of the whole tool,
        // whose bounds may have another centre.
        dropOn(p, *tool->child("hit"), *step->bowl()->child("bowlhit"));
        if (row.form == steps::ScoopForm::TapToFill) {
            auto toy = step->bowl()->child("clicktoy");
            ASSERT_TRUE(toy);
            // The toy is tapped only once it is in button mode. In this form the tool never
            // reaches frame 2, so count reaching n is the proof of the fill and the carry to a
            // cell is skipped.
            ASSERT_TRUE(p.waitFor([&] { return toy->buttonMode(); }, 4000)) << "the bowl's toy never waits";
            p.game.tap(centreOf(*toy));
            ASSERT_TRUE(p.waitFor([&] { return step->count == n; }, 4000)) << "the toy's tap filled nothing";
            continue;
        }
        ASSERT_TRUE(p.waitFor([&] { return onPointer(2); }, 4000)) << "the tool never came back full";
        // Box portions all go to the box and the single tin is always cup 1; in the remaining form
        // the third fill goes to cup 3.
        auto target = row.form == steps::ScoopForm::BoxPortions ? step->box()
                      : row.form == steps::ScoopForm::SingleTin ? step->cup(1)
                                                                : step->cup(n);
        ASSERT_TRUE(target && target->child("hit"));
        dropOn(p, *tool->child("hit"), *target->child("hit"));
    }
    if (row.form == steps::ScoopForm::SingleTin) {
        ASSERT_TRUE(step->tapping()) << "the tin never asked for taps";
        // The taps land on the box while progress is read from the tin's frame. The cap of 40 ends
        // the loop if the frame never gets to lastFrame, and the handover wait below then reports
        // it.
        for (int taps = 0; taps < 40 && !p.handedOver() && step->cup(1)->currentFrame() < row.tin.lastFrame;
             ++taps)
            p.game.tap(centreOf(*step->box()));
    }
    ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, kOfferMs)) << "every cell full, and no end";
}

// ---------------------------------------------------------------- oven

}  // namespace

const std::vector<OvenMove>& ovenMoves() {
    // The order is a priority: when several of these are offered at once, playOven takes the
    // earliest. The list is built once and lives until the program ends, so a pointer to an entry
    // stays valid.
    static const std::vector<OvenMove> kMoves = {{"ovan.item2", "ovan.place"},
                                                 {"item1", "ovan.bowlhit"},
                                                 {"ovan.hit", nullptr},
                                                 {"ovan.hit1", nullptr},
                                                 {"ovan.hit121", nullptr}};
    return kMoves;
}

namespace {

// Whatever the oven arms next: the door, the knob, the switch, the tray in and the finished tray out.
void playOven(RecipePlayer& p) {
    auto step = current<steps::OvenStep>(p);
    ASSERT_TRUE(step);
    // Each turn makes one move, and the cap stops an oven that keeps arming things without ever
    // handing over.
    for (int turns = 0; turns < 20; ++turns) {
        const OvenMove* next = nullptr;
        const bool ready = p.waitFor(
            [&] {
                if (p.handedOver()) return true;
                for (const OvenMove& m : ovenMoves()) {
                    if (p.offered(m.what)) {
                        next = &m;
                        return true;
                    }
                }
                return false;
            },
            kOfferMs);
        if (p.handedOver()) return;
        ASSERT_TRUE(ready && next) << "the oven offers nothing";
        SCOPED_TRACE(next->what);
        // An entry with a destination is dragged there; one with nullptr is tapped where it is.
        if (next->to) {
            ASSERT_TRUE(p.game.drag(p.path(next->what), p.path(next->to)));
        } else {
            ASSERT_TRUE(p.game.tap(p.path(next->what)));
        }
        // Until the oven has taken the move (it disarms what was used).
        p.waitFor([&] { return p.handedOver() || !p.offered(next->what); }, 3000);
    }
    ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, kOfferMs)) << "the oven is done, and no end";
}

// ---------------------------------------------------------------- piping cone

// The cone taken, then the finger put where the hint hand's fingertip points, cup after cup.
void playCone(RecipePlayer& p) {
    auto step = current<steps::ConeStep>(p);
    ASSERT_TRUE(step);
    ASSERT_TRUE(p.waitFor([&] { return p.offered("cone"); }, kOfferMs)) << "no cone offered";
    ASSERT_TRUE(p.game.tap(p.path("cone")));
    for (int cup = 1; cup <= step->row().cups; ++cup) {
        std::shared_ptr<stage::DisplayObject> hint;
        const bool ready = p.waitFor(
            [&] {
                if (p.handedOver()) return true;
                // Fetched anew at each poll, so the position used below belongs to the hint that
                // was showing when the wait succeeded.
                hint = step->hand();
                return step->cone() && step->cone()->visible() && hint && hint->visible();
            },
            kOfferMs);
        if (p.handedOver()) return;
        ASSERT_TRUE(ready) << "the cone is not offered over cup " << cup;
        // The target is the hint's own origin turned into stage coordinates, not the centre of its
        // bounds, which would lie somewhere in the hand.
        const auto at = hint->localToGlobal({0, 0});
        p.game.move(at);
        p.game.release(at);
        // The cone has to be seen disappearing before the next pass, which waits for it to be
        // visible; without this the next cup could be tried with the hint of the one before.
        ASSERT_TRUE(p.waitFor([&] { return p.handedOver() || !step->cone()->visible(); }, 1000))
            << "the finger at the hint pipes nothing";
    }
    ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, kOfferMs)) << "every cup piped, and no end";
}

// ---------------------------------------------------------------- decorate and eat

// A cake picked, one option changed, done; then bites until the end screen.
void playEat(RecipePlayer& p) {
    auto step = current<steps::EatStep>(p);
    ASSERT_TRUE(step);
    ASSERT_TRUE(p.waitFor([&] { return p.offered("cup2"); }, kOfferMs)) << "no cake to pick";
    ASSERT_TRUE(p.game.tap(p.path("cup2")));
    ASSERT_TRUE(p.waitFor([&] { return p.offered("panel1") && p.offered("done_bt"); }, kOfferMs))
        << "the panels never came";
    ASSERT_TRUE(p.game.tap(p.path("panel1")));
    // Done is asked for again after the option was tapped, so the tap on it does not depend on how
    // things stood before the change.
    ASSERT_TRUE(p.waitFor([&] { return p.offered("done_bt"); }, 3000));
    ASSERT_TRUE(p.game.tap(p.path("done_bt")));
    ASSERT_TRUE(p.waitFor([&] { return step->eating(); }, 4000)) << "done never starts the eating";
    p.game.wait(2300);  // the plate and the cakes back home
    const stage::Point bites[] = {{640, 470}, {600, 430}, {690, 500}};
    // The bites go round three spots, so the fourth lands on the first again. After each, the wait
    // is for a count above b (at least 1 after the first). A bite that does not register is not
    // repeated; the closing assertion reports the shortfall.
    for (int b = 0; b < step->row().eating.bites && !step->ended(); ++b) {
        p.game.tap(bites[b % 3]);
        p.waitFor([&] { return step->bitesTaken() > b || step->ended(); }, 1000);
    }
    ASSERT_TRUE(p.waitFor([&] { return step->ended(); }, 3000)) << "the bites never end the eating";
}

// A category opened, one choice dragged onto the middle cake, done; then bites on the cakes until the end.
void playDragEat(RecipePlayer& p) {
    auto step = current<steps::DragEatStep>(p);
    ASSERT_TRUE(step);
    // The row supplies the name of the button group, so a group called "tabs" would give
    // "tabs.c1".
    const std::string category = step->row().categoryButtons + ".c1";
    ASSERT_TRUE(p.waitFor([&] { return p.offered(category); }, kOfferMs)) << "no category to open";
    ASSERT_TRUE(p.game.tap(p.path(category)));
    ASSERT_TRUE(p.waitFor([&] { return p.offered("panel1.c2"); }, 3000)) << "the choices never came";
    const std::string cake = "plate." + step->row().cakePrefix + "2";
    ASSERT_TRUE(p.game.drag(p.path("panel1.c2"), p.path(cake)));
    ASSERT_TRUE(p.waitFor([&] { return p.offered("done_bt"); }, 3000)) << "done never came";
    ASSERT_TRUE(p.game.tap(p.path("done_bt")));
    ASSERT_TRUE(p.waitFor([&] { return step->eatingPhase().active(); }, 3000))
        << "done never starts the eating";
    for (int b = 0; b < step->row().eating.bites && !step->ended(); ++b) {
        // Bites go round the cakes, counted from 1: with three cakes the order is 1, 2, 3, 1.
        auto c = step->cake(1 + b % step->row().cakes);
        ASSERT_TRUE(c);
        p.game.tap(centreOf(*c));
        // The phase may end with this bite, so its going inactive ends the wait just as a higher
        // count does.
        p.waitFor([&] { return step->eatingPhase().bites() > b || !step->eatingPhase().active(); }, 1000);
    }
    ASSERT_TRUE(p.waitFor([&] { return step->ended(); }, 3000)) << "the bites never end the eating";
}

// ---------------------------------------------------------------- recipe 1's own templates

// The knife taken from the board, then cuts on the board until the step hands over.
void playKnife(RecipePlayer& p) {
    auto step = current<kessa::KnifeStep>(p);
    ASSERT_TRUE(step);
    ASSERT_TRUE(p.waitFor([&] { return p.offered("knife_mc"); }, kOfferMs)) << "no knife offered";
    ASSERT_TRUE(p.game.tap(p.path("knife_mc")));
    for (int cuts = 0; cuts < 40 && !p.handedOver(); ++cuts) {
        // A knife that is not armed in time ends the cutting without a failure here, because the
        // last cut may already be made; the handover wait below decides.
        if (!p.waitFor([&] { return p.handedOver() || step->armed(); }, 2500)) break;
        if (p.handedOver()) break;
        p.game.press({640, 600});
        // The finger stays down for four frames, so that the step sees a held press before the
        // release.
        for (int i = 1; i < 5; ++i) p.game.frame();
        p.game.release({640, 600});
    }
    ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, kOfferMs)) << "the cuts are made, and no end";
}

// The pin onto the dough, then strokes up and down until the dough is rolled.
void playRoll(RecipePlayer& p) {
    auto step = current<kessa::RollStep>(p);
    ASSERT_TRUE(step);
    ASSERT_TRUE(p.waitFor(
        [&] {
            // The tool and the hand are checked for null because the wait may poll before the step
            // has them.
            auto t = step->tool();
            auto h = step->hand();
            return t && h && h->visible() && p.offered("item2") && !step->dummy_mc;
        },
        kOfferMs))
        << "no pin offered";
    // Strokes up and down inside the box the pin rolls in, each faster than a slow stroke.
    const auto& row = step->row();
    const double x = (row.boxLeft + row.boxRight) / 2;
    // The stroke stays inside the box: with its top at 200 and its bottom at 700, the pin runs
    // between 280 and 660.
    const stage::Point top{x, row.boxTop + 80}, bottom{x, row.boxBottom - 40};
    p.game.press(*p.game.centre(p.path("item2")));
    p.game.move({250, 500});
    p.game.move(bottom);
    p.game.release(bottom);
    // The pin was let go at the bottom, so move 0 goes to the top and every move after it is a
    // full stroke. The cap of 200 ends the strokes if the dough never counts as finished.
    for (int moves = 0; !step->finished() && !p.handedOver() && moves < 200; ++moves)
        p.game.move(moves % 2 ? bottom : top);
    ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, kOfferMs)) << "the dough is rolled, and no end";
}

// Each topping from its plate onto the cake once offered; the cake takes it and calls for the next.
void playToppings(RecipePlayer& p) {
    auto step = current<kessa::ToppingStep>(p);
    ASSERT_TRUE(step);
    for (int n = 1; n <= step->row().toppings; ++n) {
        SCOPED_TRACE("topping " + std::to_string(n));
        const std::string name = "item" + std::to_string(n);
        ASSERT_TRUE(p.waitFor([&] { return p.offered(name) && !step->dummy_mc; }, kOfferMs)) << "not offered";
        const auto from = *p.game.centre(p.path(name));
        p.game.move(from);
        p.game.press(from);
        const auto to = *p.game.centre(p.path("bowl.cake.bowlhit"));
        p.game.move(to);
        p.game.release(to);
        // The last topping is left out because the step may hand over once it is on; the wait
        // after the loop covers it.
        if (n < step->row().toppings) {
            ASSERT_TRUE(p.waitFor([&] { return step->item(n)->visible() && !step->dummy_mc; }, 8000))
                << "the cake never takes it";
        }
    }
    ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, kOfferMs)) << "every topping on, and no end";
}

// Each cup to a station of the machine, a flavour picked and pressed, and back onto the tray; then next.
void playFrosting(RecipePlayer& p) {
    auto step = current<kessa::FrostingStep>(p);
    ASSERT_TRUE(step);
    ASSERT_TRUE(p.waitFor([&] { return step->started(); }, kOfferMs)) << "the machine never starts";
    // Cup n always goes to station n, so one number names the cup, the station's hit area, its
    // flavour button, its press and the filled cake.
    for (int n = 1; n <= kessa::FrostingStep::kCakes; ++n) {
        SCOPED_TRACE("cup " + std::to_string(n));
        const std::string station = std::to_string(n);
        p.game.press(*p.game.centre(p.path("cup" + station)));
        const auto at = *p.game.centre(p.path("machine.hit" + station));
        p.game.move(at);
        p.game.release(at);
        ASSERT_TRUE(p.game.tap(p.path("machine.cr" + station)));  // another flavour
        ASSERT_TRUE(p.game.tap(p.path("machine.press" + station)));
        // The filled cake must be showing before it is picked up in the next line.
        ASSERT_TRUE(p.waitFor([&] { return step->stationCake(n)->visible(); }, 3000)) << "nothing piped";
        p.game.press(*p.game.centre(p.path("machine.c" + station)));
        const auto tray = *p.game.centre(p.path("hitt"));
        p.game.move(tray);
        p.game.release(tray);
        // Checked at once, with no wait: the release over the tray has to end the carrying by
        // itself.
        ASSERT_FALSE(step->carrying()) << "the tray never took it back";
    }
    ASSERT_TRUE(p.waitFor([&] { return p.offered("next_bt"); }, kOfferMs)) << "no next button";
    ASSERT_TRUE(p.game.tap(p.path("next_bt")));
    ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, kOfferMs)) << "next, and no end";
}

// The pointer form of dynamic_cast gives nullptr for another class instead of throwing. It also
// accepts classes derived from Step, so one step may match several entries.
template <class Step>
bool is(const stage::DisplayObject& s) {
    return dynamic_cast<const Step*>(&s) != nullptr;
}

}  // namespace

const std::vector<SolverEntry>& stepSolvers() {
    // Order matters, since solverFor stops at the first match: a class derived from another one
    // listed here has to stand before it, or the base class's player would be used.
    static const std::vector<SolverEntry> solvers = {
        {"shopping list", is<steps::ShopStep>, playShop},
        {"bowl, first form", is<steps::BowlStep>, playBowl},
        {"bowl, second form", is<steps::Bowl2Step>, solveBowl2},
        {"three containers", is<steps::ThreeContainerStep>, solveThreeContainers},
        {"cup tray", is<steps::CupTrayStep>, playCupTray},
        {"scoop", is<steps::ScoopStep>, playScoop},
        {"oven", is<steps::OvenStep>, playOven},
        {"piping cone", is<steps::ConeStep>, playCone},
        {"decorate and eat", is<steps::EatStep>, playEat},
        {"drag-decorate-and-eat", is<steps::DragEatStep>, playDragEat},
        {"knife", is<kessa::KnifeStep>, playKnife},
        {"rolling pin", is<kessa::RollStep>, playRoll},
        {"toppings", is<kessa::ToppingStep>, playToppings},
        {"frosting machine", is<kessa::FrostingStep>, playFrosting},
    };
    return solvers;
}

// The result points into the static table, so it stays valid for the rest of the run and the
// caller does not own it.
const SolverEntry* solverFor(const stage::DisplayObject& step) {
    for (const auto& s : stepSolvers()) {
        if (s.matches(step)) return &s;
    }
    return nullptr;
}

}  // namespace testing_support
