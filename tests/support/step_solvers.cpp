#include "support/step_solvers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "stage/stage.h"
#include "steps/bowl2_step.h"
#include "steps/bowl_step.h"
#include "steps/cone_step.h"
#include "steps/cup_tray_step.h"
#include "steps/eat_step.h"
#include "steps/oven_step.h"
#include "steps/scoop_step.h"
#include "steps/shop_step.h"
#include "steps/three_container_step.h"
#include "support/recipe_player.h"

namespace testing_support {
namespace {

constexpr double kOfferMs = 12000;  // the longest a step takes to offer its next thing

template <class Step>
std::shared_ptr<Step> current(RecipePlayer& p) {
    return std::dynamic_pointer_cast<Step>(p.step());
}

stage::Point centreOf(const stage::DisplayObject& o) {
    const auto b = o.stageBounds();
    return {b.x + b.w / 2, b.y + b.h / 2};
}

// Moves what is on the pointer so that its `part` lands on `target`, and lets go there.
void dropOn(RecipePlayer& p, const stage::DisplayObject& part, const stage::DisplayObject& target) {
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
    for (int taps = 0; taps <= static_cast<int>(step->row().entries.size()); ++taps) {
        int buy = 0;
        const bool ready = p.waitFor(
            [&] {
                if (p.handedOver()) return true;
                auto blocker = step->child("stop_mc");
                if (blocker && blocker->visible()) return false;
                for (int n = 1; n <= products; ++n) {
                    auto it = step->product(n);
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
    auto rests = [&] { return !bowl->isPlaying(); };
    for (int turns = 0; turns < 4 * items + 4; ++turns) {
        int n = 0;
        bool jar = false;
        const bool ready = p.waitFor(
            [&] {
                if (p.handedOver()) return true;
                if (step->dummy_mc) return false;
                if (p.offered("coco1")) {
                    jar = true;
                    return true;
                }
                for (int i = 1; i <= items; ++i) {
                    auto it = step->item(i);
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
            ASSERT_TRUE(p.waitFor([&] { return step->child("spoon")->visible(); }, 4000)) << "the spoon";
            const auto bowlAt = *p.game.centre(p.path("bowl.bowlhit"));
            p.game.move(bowlAt);
            p.game.press(bowlAt);
            p.game.release(bowlAt);
            ASSERT_TRUE(p.waitFor([&] { return rests() && !step->child("spoon")->visible(); }, 5000));
            continue;
        }
        SCOPED_TRACE("item " + std::to_string(n));
        const std::string item = p.path("item" + std::to_string(n));
        const auto kind = step->kindOf(n);
        if (kind == steps::ItemKind::TapToOpen) {
            ASSERT_TRUE(p.game.tap(item));
        }
        const int from = bowl->currentFrame();
        ASSERT_TRUE(p.game.drag(item, p.path("bowl.bowlhit")));
        switch (kind) {
            case steps::ItemKind::Tilt:
            case steps::ItemKind::TapToOpen:
                p.game.tilt(0.5, 0, 0.8, 1200);
                break;
            case steps::ItemKind::Shake:
                for (int i = 0; i < 8 && !step->myvar; ++i) {
                    p.game.shake();
                    p.waitFor(rests, 2000);
                }
                break;
            case steps::ItemKind::Mixer:
                p.game.wait(150);
                p.game.press({640, 700});
                p.waitFor([&] { return bowl->currentFrame() > from + 1 && rests() && !step->mixVar; }, 8000);
                p.game.release({640, 700});
                break;
        }
        ASSERT_TRUE(
            p.waitFor([&] { return p.handedOver() || (bowl->currentFrame() > from && rests()); }, 8000))
            << "the bowl never took it";
    }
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
        for (int i = 1; i <= steps::CupTrayStep::kCups && !slot; ++i) {
            auto s = step->slot(i);
            if (s && s->currentFrame() == 1) slot = i;
        }
        ASSERT_TRUE(slot) << "a cup offered and no free slot";
        p.game.press(*p.game.centre(p.path("cup" + std::to_string(n))));
        p.game.release(p.game.stage().pointer());
        const auto at = *p.game.centre(p.path("muffin_mc.cup" + std::to_string(slot)));
        p.game.move(at);
        p.game.press(at);
        p.game.release(at);
        ASSERT_TRUE(p.waitFor([&] { return !step->dummy_mc; }, 2000)) << "slot " << slot << " never took it";
    }
    ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, kOfferMs)) << "six cups in, and no end";
}

// ---------------------------------------------------------------- scoop

// The container into the box first where the row mixes it there; then the tool from the bowl to each cell in
// turn (tapping the bowl's toy where the bowl fills them itself), handed back between; the tin tapped full.
void playScoop(RecipePlayer& p) {
    auto step = current<steps::ScoopStep>(p);
    ASSERT_TRUE(step);
    const steps::ScoopRow& row = step->row();
    auto tool = step->tool();
    ASSERT_TRUE(tool);
    auto inHand = [&](const std::shared_ptr<stage::Clip>& it) {
        return step->dummy_mc == it && it->visible() && it->dragging();
    };
    // Moves what is in hand so that its test part lands on `target`; a first small move settles a
    // handed-back tool at the distance its drag keeps from the finger.
    auto carryTo = [&](const std::shared_ptr<stage::Clip>& it, const stage::DisplayObject& target) {
        const auto at = p.game.stage().pointer();
        p.game.move({at.x + 1, at.y});
        auto part = it->child("hit");
        dropOn(p, part ? *part : *it, target);
    };
    auto pickUp = [&](const std::shared_ptr<stage::Clip>& it) {
        p.game.press(centreOf(*it));
        p.game.release(p.game.stage().pointer());
    };
    if (row.mixFirst) {
        auto container = step->item(row.mixFirst->container);
        ASSERT_TRUE(container);
        ASSERT_TRUE(
            p.waitFor([&] { return p.offered("item" + std::to_string(row.mixFirst->container)); }, kOfferMs))
            << "the container is never offered";
        pickUp(container);
        ASSERT_TRUE(inHand(container));
        carryTo(container, *step->box());
        p.game.wait(200);
        p.game.press({640, 730});
        const bool mixed =
            p.waitFor([&] { return step->box()->currentFrame() >= row.mixFirst->mixEndFrame; }, 10000);
        p.game.release({640, 730});
        ASSERT_TRUE(mixed) << "holding never mixed the box";
    }
    ASSERT_TRUE(p.waitFor([&] { return p.offered("item1"); }, kOfferMs)) << "the tool is never offered";
    pickUp(tool);
    const bool tin = row.form == steps::ScoopForm::SingleTin;
    for (int turns = 0; turns < 3 * row.cups + 6 && !p.handedOver() && !step->tapping(); ++turns) {
        if (step->count >= row.cups) break;
        SCOPED_TRACE("fill " + std::to_string(step->count + 1));
        ASSERT_TRUE(
            p.waitFor([&] { return p.handedOver() || (inHand(tool) && tool->currentFrame() == 1); }, 4000))
            << "the empty tool is not in hand";
        if (p.handedOver()) return;
        const int before = step->count;
        carryTo(tool, *step->bowl()->child("bowlhit"));
        if (row.form == steps::ScoopForm::TapToFill) {
            auto toy = step->bowl()->child("clicktoy");
            ASSERT_TRUE(toy);
            ASSERT_TRUE(p.waitFor([&] { return toy->buttonMode(); }, 4000)) << "the toy never waits";
            p.game.tap(centreOf(*toy));
            ASSERT_TRUE(p.waitFor([&] { return step->count > before; }, 4000)) << "a tap fills no cell";
            continue;
        }
        ASSERT_TRUE(p.waitFor([&] { return inHand(tool) && tool->currentFrame() == 2; }, 4000))
            << "the tool never came back full";
        std::shared_ptr<stage::DisplayObject> target;
        if (row.form == steps::ScoopForm::BoxPortions) {
            target = step->box()->child("hit");
        } else {
            for (int c = 1; c <= (tin ? 1 : row.cups) && !target; ++c) {
                auto cell = step->cup(c);
                if (cell && (tin || cell->currentFrame() == 1)) target = cell->child("hit");
            }
        }
        ASSERT_TRUE(target) << "a full tool and nowhere to empty it";
        carryTo(tool, *target);
    }
    if (tin) {
        ASSERT_TRUE(p.waitFor([&] { return step->tapping() || p.handedOver(); }, 4000))
            << "the tin never asks for taps";
        auto t = step->cup(1);
        for (int taps = 0; taps < 40 && !p.handedOver() && t->currentFrame() < row.tin.lastFrame; ++taps) {
            p.game.tap(centreOf(*step->box()));
            p.game.wait(50);
        }
    }
    ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, kOfferMs)) << "every cell full, and no end";
}

// ---------------------------------------------------------------- oven

// Whatever the oven arms next: the door, the knob, the switch, the tray in and the finished tray out.
void playOven(RecipePlayer& p) {
    auto step = current<steps::OvenStep>(p);
    ASSERT_TRUE(step);
    struct Move {
        const char* what;
        const char* to;  // nullptr: a tap
    };
    const Move moves[] = {{"ovan.item2", "ovan.place"},
                          {"item1", "ovan.bowlhit"},
                          {"ovan.hit", nullptr},
                          {"ovan.hit1", nullptr},
                          {"ovan.hit121", nullptr}};
    for (int turns = 0; turns < 20; ++turns) {
        const Move* next = nullptr;
        const bool ready = p.waitFor(
            [&] {
                if (p.handedOver()) return true;
                for (const Move& m : moves) {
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
    ASSERT_TRUE(p.waitFor([&] { return p.offered("done_bt"); }, 3000));
    ASSERT_TRUE(p.game.tap(p.path("done_bt")));
    ASSERT_TRUE(p.waitFor([&] { return step->eating(); }, 4000)) << "done never starts the eating";
    p.game.wait(2300);  // the plate and the cakes back home
    const stage::Point bites[] = {{640, 470}, {600, 430}, {690, 500}};
    for (int b = 0; b < step->row().eating.bites && !step->ended(); ++b) {
        p.game.tap(bites[b % 3]);
        p.waitFor([&] { return step->bitesTaken() > b || step->ended(); }, 1000);
    }
    ASSERT_TRUE(p.waitFor([&] { return step->ended(); }, 3000)) << "the bites never end the eating";
}

// ---------------------------------------------------------------- bowl, second form

// The gesture-hint overlay's frame while it shows; 0 while hidden.
int hintFrame(RecipePlayer& p) {
    auto c = std::dynamic_pointer_cast<stage::Clip>(p.root().find("dis_screen"));
    return c && c->visible() ? c->currentFrame() : 0;
}

void playBowl2(RecipePlayer& p) {
    auto step = current<steps::Bowl2Step>(p);
    ASSERT_TRUE(step);
    const steps::Bowl2Row& row = step->row();
    auto bowl = step->bowl();
    ASSERT_TRUE(bowl);
    auto rests = [&] { return !bowl->isPlaying(); };
    const bool eggs = !row.dispensed.empty();
    const int items = row.skeleton.itemCount;
    for (int turns = 0; turns < 4 * items + 12; ++turns) {
        int n = 0;
        const bool ready = p.waitFor(
            [&] {
                if (p.handedOver()) return true;
                if (step->dummy_mc) return false;
                for (int i = 1; i <= items; ++i) {
                    auto it = step->item(i);
                    if (p.offered("item" + std::to_string(i)) && it->x() > 0 && it->x() < 1280) {
                        n = i;
                        return true;
                    }
                }
                return false;
            },
            kOfferMs);
        if (p.handedOver()) return;
        ASSERT_TRUE(ready && n) << "nothing is offered over the bowl";
        SCOPED_TRACE("item " + std::to_string(n));
        const steps::Bowl2Item& use = step->use(n);
        const int from = bowl->currentFrame();
        ASSERT_TRUE(p.game.drag(p.path("item" + std::to_string(n)), p.path("bowl.bowlhit")));
        switch (use.use) {
            case steps::Use::Tilt:
                ASSERT_TRUE(step->held()) << "not waiting above the bowl";
                p.game.tilt(0.5, 0, 0.8, 1200);
                break;
            case steps::Use::Shake:
                ASSERT_TRUE(step->held()) << "not held above the bowl";
                for (int i = 0; i < 12 && step->held(); ++i) {
                    p.game.shake();
                    p.waitFor(rests, 3000);
                }
                break;
            case steps::Use::Mixer: {
                ASSERT_TRUE(p.waitFor([&] { return hintFrame(p) == row.mixHint; }, 3000))
                    << "no hold-to-mix hint";
                p.game.wait(150);
                int end = from;
                for (int f : row.mixEnds) {
                    if (f > from) {
                        end = f;
                        break;
                    }
                }
                p.game.press({640, 720});
                const bool mixed = p.waitFor([&] { return bowl->currentFrame() >= end; }, 10000);
                p.game.release({640, 720});
                ASSERT_TRUE(mixed) << "holding never mixed to " << end;
                break;
            }
            case steps::Use::Stir: {
                ASSERT_EQ(step->held(), step->item(n)) << "the spoon is not on the pointer";
                const auto c = *p.game.centre(p.path("bowl"));
                for (int r = 0; r < 20 && step->held(); ++r) {
                    for (int i = 0; i < 40; ++i) {
                        const double a = i * 0.5;
                        p.game.move({c.x + 40 * std::cos(a), c.y - 20 + 20 * std::sin(a)});
                    }
                }
                ASSERT_FALSE(step->held()) << "stirring never ends";
                break;
            }
            case steps::Use::Drop:
                break;
        }
        ASSERT_TRUE(p.waitFor(
            [&] { return p.handedOver() || (bowl->currentFrame() > from && rests() && !step->dummy_mc); },
            10000))
            << "the bowl never took it";
        if (eggs && bowl->currentFrame() == row.skeleton.endFrame) break;
    }
    ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, kOfferMs)) << "the bowl is done, and no end";
}

// ---------------------------------------------------------------- piping cone

// The cone taken as the pointer, and let go with its nozzle over each cup in turn.
void playCone(RecipePlayer& p) {
    auto step = current<steps::ConeStep>(p);
    ASSERT_TRUE(step);
    auto cone = step->cone();
    ASSERT_TRUE(cone);
    ASSERT_TRUE(p.waitFor(
        [&] {
            return cone->buttonMode() && cone->visible() && !p.game.stage().tweens().isTweening(cone.get()) &&
                   p.reachable(*cone);
        },
        kOfferMs))
        << "the cone is never offered";
    const auto at = centreOf(*cone);
    p.game.press(at);
    p.game.release(at);
    const steps::ConeRow& row = step->row();
    for (int n = 1; n <= row.cups; ++n) {
        SCOPED_TRACE("cup " + std::to_string(n));
        auto cup = step->cup(n);
        ASSERT_TRUE(cup);
        auto area = row.cupHit.empty() ? cup : cup->child(row.cupHit);
        ASSERT_TRUE(area && cone->child("hit"));
        // The nozzle over the cup's tested area.
        const auto target = centreOf(*area);
        const auto nozzle = centreOf(*cone->child("hit"));
        const auto origin = cone->localToGlobal({0, 0});
        const stage::Point finger{target.x - (nozzle.x - origin.x), target.y - (nozzle.y - origin.y)};
        p.game.move(finger);
        p.game.release(finger);
        ASSERT_TRUE(p.waitFor([&] { return p.handedOver() || step->nxtVar > n; }, 5000))
            << "the cup never filled";
    }
    ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, kOfferMs)) << "every cup filled, and no end";
}

// ---------------------------------------------------------------- three containers

// Each topping onto every cake that lacks it, as the toppings come.
void playThreeContainers(RecipePlayer& p) {
    auto step = current<steps::ThreeContainerStep>(p);
    ASSERT_TRUE(step);
    const auto& row = step->row();
    for (int drops = 0; drops < row.toppings * 3 + 2; ++drops) {
        int n = 0;
        const bool ready = p.waitFor(
            [&] {
                if (p.handedOver()) return true;
                if (step->dummy_mc && step->dummy_mc->dragging()) return true;
                for (int i = 1; i <= row.toppings; ++i) {
                    if (p.offered("item" + std::to_string(i))) {
                        n = i;
                        return true;
                    }
                }
                return false;
            },
            kOfferMs);
        if (p.handedOver()) return;
        ASSERT_TRUE(ready) << "no topping is offered";
        std::string cake;
        for (const auto& c : row.cakes) {
            if (step->lacks(c)) {
                cake = c;
                break;
            }
        }
        ASSERT_FALSE(cake.empty()) << "a topping offered and every cake has it";
        SCOPED_TRACE("onto " + cake);
        if (!(step->dummy_mc && step->dummy_mc->dragging())) {
            const auto at = *p.game.centre(p.path("item" + std::to_string(n)));
            p.game.move(at);
            p.game.press(at);
        }
        auto held = step->dummy_mc;
        ASSERT_TRUE(held) << "the topping is not on the pointer";
        auto part = held->child("hit") ? held->child("hit") : held;
        dropOn(p, *part, *step->cake(cake)->child("bowlhit"));
        ASSERT_TRUE(p.waitFor([&] { return p.handedOver() || !step->lacks(cake); }, 3000))
            << "the cake never took it";
    }
    ASSERT_TRUE(p.waitFor([&] { return p.handedOver(); }, kOfferMs)) << "every cake topped, and no end";
}

template <class Step>
bool is(const stage::DisplayObject& s) {
    return dynamic_cast<const Step*>(&s) != nullptr;
}

}  // namespace

const std::vector<SolverEntry>& stepSolvers() {
    static const std::vector<SolverEntry> solvers = {
        {"shopping list", is<steps::ShopStep>, playShop},
        {"bowl, second form", is<steps::Bowl2Step>, playBowl2},
        {"piping cone", is<steps::ConeStep>, playCone},
        {"three containers", is<steps::ThreeContainerStep>, playThreeContainers},
        {"bowl, first form", is<steps::BowlStep>, playBowl},
        {"cup tray", is<steps::CupTrayStep>, playCupTray},
        {"scoop", is<steps::ScoopStep>, playScoop},
        {"oven", is<steps::OvenStep>, playOven},
        {"decorate and eat", is<steps::EatStep>, playEat},
    };
    return solvers;
}

const SolverEntry* solverFor(const stage::DisplayObject& step) {
    for (const auto& s : stepSolvers()) {
        if (s.matches(step)) return &s;
    }
    return nullptr;
}

}  // namespace testing_support
