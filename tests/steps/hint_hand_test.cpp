// The hint hand as a player meets it, through the real steps of recipe 1: placed where each step's row says,
// its fingertip touches the thing the hint is for; the press there reaches that thing through the hand; and a
// hint for a carry shows the carry, the fingertip sliding from the item to its drop area. Every oven of every
// recipe is baked through with the fingertip checked at each hint, the knob and switch ones included.
#include "steps/hint_hand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "stage/stage.h"
#include "steps/oven_step.h"
#include "support/headless_game.h"
#include "support/open_step.h"
#include "support/step_solvers.h"

namespace {

using testing_support::HeadlessGame;

stage::Point centreOf(const stage::Rect& b) { return {b.x + b.w / 2, b.y + b.h / 2}; }
bool inside(stage::Point p, stage::Rect b, double margin) {
    return p.x >= b.x - margin && p.x <= b.x + b.w + margin && p.y >= b.y - margin &&
           p.y <= b.y + b.h + margin;
}

struct Fixture {
    explicit Fixture(int lev, int recipe = 1) : game({.startGame = true}) {
        std::string why;
        step = testing_support::openStep(game, recipe, lev, {}, why);
        EXPECT_TRUE(step) << why;
    }
    std::shared_ptr<steps::HintHand> hand() const {
        return std::dynamic_pointer_cast<steps::HintHand>(game.find("cont_mc.bgClip.hand_mc"));
    }
    std::optional<stage::Point> fingertip() const {
        auto h = hand();
        auto tip = h ? h->fingertip() : nullptr;
        if (!tip) return std::nullopt;
        return centreOf(tip->stageBounds());
    }
    stage::Rect bounds(const std::string& child) const {
        return game.find("cont_mc.bgClip." + child)->stageBounds();
    }
    // Until the hand shows over `child` and that is armed.
    bool offered(const std::string& child, double ms) {
        return game.waitUntil(
            [&] {
                auto h = hand();
                auto c = game.find("cont_mc.bgClip." + child);
                return h && h->visible() && h->x() > 0 && c && c->visible() && c->buttonMode() &&
                       !game.stage().tweens().isTweening(c.get());
            },
            ms);
    }

    HeadlessGame game;
    stage::ClipPtr step;
};

TEST(HintHand, ItsFingertipTouchesWhatTheHintIsFor) {
    const struct {
        int lev;
        const char* what;  // the child of the step the first hint is for
    } cases[] = {
        {6, "item1"},   // a bowl step's first ingredient
        {8, "item1"},   //
        {11, "cup2"},   // the cup tray: the hint stands over the cups
        {12, "item1"},  // the scoop's ladle
        {19, "item1"},  // a topping
        {3, "ovan.hit"},  // the oven's door
        {16, "item2"},    // the rolling pin
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kessa.level" + std::to_string(c.lev) + " " + c.what);
        Fixture f(c.lev);
        if (!f.step) continue;
        ASSERT_TRUE(f.hand()) << "the step's hand is the game's hint hand";
        ASSERT_TRUE(f.offered(c.what, 8000));
        const auto tip = f.fingertip();
        ASSERT_TRUE(tip);
        EXPECT_TRUE(inside(*tip, f.bounds(c.what), 10))
            << "the fingertip at " << tip->x << "," << tip->y << " is off what it points at";
    }
}

// The parts of the oven a tap area is for: the door, the knob (or push button) or the switch whose middle lies
// in it, each as far as the screen shows it. A door's tap area also covers the oven's mouth, so a fingertip inside the
// area may still lie in the open oven, off the door.
std::vector<stage::Rect> partsTappedAt(const steps::OvenStep& step, const stage::Rect& area) {
    std::vector<stage::Rect> parts;
    const stage::Rect screen{0, 0, stage::Stage::kWidth, stage::Stage::kHeight};
    for (const char* name : {"door", "button1", "switch"}) {
        auto part = step.oven() ? step.oven()->child(name) : nullptr;
        if (!part || !part->visible()) continue;
        // A lit push button holds the oven's glow too: the button is its art.
        if (auto clip = std::dynamic_pointer_cast<stage::Clip>(part); clip && clip->child("art")) {
            part = clip->child("art");
        }
        const auto b = part->stageBounds();
        if (!area.contains(centreOf(b))) continue;
        const double l = std::max(b.x, screen.x), t = std::max(b.y, screen.y);
        const double r = std::min(b.right(), screen.right()), btm = std::min(b.bottom(), screen.bottom());
        if (r > l && btm > t) parts.push_back({l, t, r - l, btm - t});
    }
    return parts;
}

// Whatever the oven arms next, with the control, door or tray each hint is for: a tap's hint touches the part
// it is for, a carry's hint (once the tray is taken) its drop area; a hint after a drop touches the door that
// is armed next.
TEST(HintHand, EveryOvenHintsFingertipTouchesWhatItIsFor) {
    const struct { int recipe, lev; } ovens[] = {{1, 3}, {1, 15}, {3, 8}, {3, 14}, {2, 12}, {5, 7}, {5, 9}};
    for (const auto& o : ovens) {
        SCOPED_TRACE("recipe " + std::to_string(o.recipe) + " level " + std::to_string(o.lev));
        HeadlessGame game({.startGame = true});
        std::string why;
        auto step = std::dynamic_pointer_cast<steps::OvenStep>(
            testing_support::openStep(game, o.recipe, o.lev, {.menuMs = 9000}, why));
        ASSERT_TRUE(step) << why;
        const std::string at = "cont_mc.bgClip.";
        auto offered = [&](const std::string& what) {
            auto c = game.find(at + what);
            auto blocker = step->child("stop_mc");
            auto oven = step->oven();
            auto& tweens = game.stage().tweens();
            return c && c->visible() && c->buttonMode() && !tweens.isTweening(c.get()) &&
                   !(blocker && blocker->visible()) && oven && oven->visible() && oven->mouseChildren() &&
                   !tweens.isTweening(oven.get());
        };
        int checked = 0, onControl = 0;  // hints looked at; of them, at the knob or the switch
        int carries = 0;                 // hints looked at while a tray is carried
        bool ended = false;
        for (int turns = 0; turns < 20 && !ended; ++turns) {
            const testing_support::OvenMove* next = nullptr;
            ASSERT_TRUE(game.waitUntil(
                [&] {
                    ended = step->parent() == nullptr || !step->oven();
                    for (const auto& m : testing_support::ovenMoves()) {
                        if (!next && offered(m.what)) next = &m;
                    }
                    return ended || next;
                },
                12000))
                << "the oven offers nothing";
            if (ended) break;
            SCOPED_TRACE(next->what);
            auto hand = std::dynamic_pointer_cast<steps::HintHand>(step->hand());
            ASSERT_TRUE(hand);
            EXPECT_TRUE(hand->visible()) << "nothing hints at what is armed";
            if (hand->visible()) {
                // The hand settles on the frame the thing is armed.
                game.frame();
                auto tip = centreOf(hand->fingertip()->stageBounds());
                const auto area = game.find(at + next->what)->stageBounds();
                if (next->to) {
                    // Before it is taken, the hint shows the carry: over and over the fingertip touches the
                    // thing, then slides to where it goes.
                    EXPECT_TRUE(hand->showingDrag()) << "the hint for a carry only taps";
                    const auto goesTo = game.find(at + next->to)->stageBounds();
                    bool onIt = inside(tip, area, 10), reached = false;
                    for (int i = 0; i < 2 * (steps::HintHand::kRestFrames + steps::HintHand::kSlideFrames +
                                             steps::HintHand::kEndFrames);
                         ++i) {
                        game.frame();
                        const auto p = centreOf(hand->fingertip()->stageBounds());
                        if (inside(p, area, 10)) onIt = true, tip = p;
                        if (onIt && inside(p, goesTo, 10)) reached = true;
                    }
                    EXPECT_TRUE(reached) << "the fingertip never slides from " << next->what << " to "
                                         << next->to;
                }
                EXPECT_TRUE(inside(tip, area, 10))
                    << "the fingertip at " << tip.x << "," << tip.y << " is off what it points at";
                if (!next->to) {
                    const auto parts = partsTappedAt(*step, area);
                    EXPECT_FALSE(parts.empty()) << "the tap area holds no door, knob or switch";
                    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(),
                                            [&](const stage::Rect& b) { return inside(tip, b, 10); }))
                        << "the fingertip at " << tip.x << "," << tip.y << " is off the door or control tapped";
                }
                ++checked;
                const std::string what = next->what;
                if (what == "ovan.hit1" || what == "ovan.hit121") ++onControl;
            }
            if (next->to) {
                // Taken, the thing is hinted to where it goes.
                const auto from = *game.centre(at + next->what), to = *game.centre(at + next->to);
                game.move(from);
                game.press(from);
                game.move({from.x + 4, from.y + 4});
                game.frame();
                if (hand->visible()) {
                    const auto tip = centreOf(hand->fingertip()->stageBounds());
                    EXPECT_TRUE(inside(tip, game.find(at + next->to)->stageBounds(), 10))
                        << "the fingertip at " << tip.x << "," << tip.y << " is off where " << next->what
                        << " goes";
                    ++carries;
                }
                for (int i = 1; i <= 20; ++i) {
                    game.move({from.x + (to.x - from.x) * i / 20, from.y + (to.y - from.y) * i / 20});
                }
                game.release(to);
            } else {
                ASSERT_TRUE(game.tap(at + next->what));
            }
            game.waitUntil([&] { return !offered(next->what); }, 3000);
        }
        EXPECT_GE(checked, 7) << "door, tray, door, knob, switch, door, baked tray";
        EXPECT_GE(onControl, 2) << "the knob and the switch were hinted";
        EXPECT_GE(carries, 2) << "the tray in and the baked tray out were hinted while carried";
    }
}

// Recipe 5's hints stand 100 px above the item they offer: the finger rests on the item's upper half, so the
// hand above it leaves the item in view (a hand reaching further down hid a flour bag or a topping whole).
TEST(HintHand, InRecipeFiveItTouchesTheItemOfferedAndLeavesItInView) {
    const struct {
        int lev;
        const char* what;
    } cases[] = {
        {2, "item1"},   // the egg box
        {3, "item1"},   // a stirred bowl's first ingredient
        {4, "item1"},   //
        {5, "item1"},   // a plain bowl's
        {10, "item1"},  // a bottle
        {11, "item1"},  //
        {14, "item1"},  // the first topping of the three cakes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kessaup.level" + std::to_string(c.lev) + " " + c.what);
        Fixture f(c.lev, 5);
        if (!f.step) continue;
        ASSERT_TRUE(f.offered(c.what, 8000));
        const auto tip = f.fingertip();
        ASSERT_TRUE(tip);
        const auto item = f.bounds(c.what);
        EXPECT_TRUE(inside(*tip, item, 10)) << "the fingertip at " << tip->x << "," << tip->y << " is off "
                                            << item.x << "," << item.y << " " << item.w << "x" << item.h;
        EXPECT_LE(tip->y, item.y + item.h / 2) << "the hand covers the item's middle";
    }
}

TEST(HintHand, APressOnWhatItPointsAtGoesThroughTheHand) {
    Fixture f(8);
    ASSERT_TRUE(f.step);
    ASSERT_TRUE(f.offered("item1", 8000));
    const auto tip = *f.fingertip();
    const auto item = f.game.find("cont_mc.bgClip.item1");
    EXPECT_EQ(f.game.stage().objectUnder(tip.x, tip.y) == nullptr, false);
    f.game.move(tip);
    f.game.press(tip);
    EXPECT_TRUE(item->dragging()) << "the press under the fingertip took the item";
    f.game.release(tip);
}

TEST(HintHand, AHintForACarryShowsTheCarryFromTheItemToTheBowl) {
    Fixture f(8);
    ASSERT_TRUE(f.step);
    ASSERT_TRUE(f.offered("item1", 8000));
    const auto item = f.bounds("item1");
    const auto bowl = f.bounds("bowl.bowlhit");
    bool onItem = false, onBowl = false, backOnItem = false;
    for (int i = 0;
         i < 3 * (steps::HintHand::kRestFrames + steps::HintHand::kSlideFrames + steps::HintHand::kEndFrames);
         ++i) {
        const auto tip = *f.fingertip();
        if (inside(tip, item, 10)) {
            backOnItem = onBowl;
            onItem = true;
        }
        if (onItem && inside(tip, bowl, 10)) onBowl = true;
        f.game.frame();
    }
    EXPECT_TRUE(onItem) << "the carry starts at the item";
    EXPECT_TRUE(onBowl) << "and the fingertip reaches the bowl";
    EXPECT_TRUE(backOnItem) << "over and over";
    // Taken, the item leaves the hint; placed elsewhere, the hand is a plain pointing hand again.
    f.game.press(centreOf(item));
    f.game.frame();
    EXPECT_FALSE(f.hand()->visible() && f.hand()->showingDrag());
    f.game.release(f.game.stage().pointer());
}

}  // namespace

// Whatever picture a step's content gives its hint hand, the step base makes it take no press from the
// moment the step exists: a tap on the hand reaches what lies under it, before any hint is placed.
TEST(HintHand, EveryTemplatesHandTakesNoPressFromTheStart) {
    const struct {
        int recipe, lev;
        const char* what;
    } cases[] = {
        {3, 3, "a cup tray with a hand of its own"},
        {2, 8, "a cup tray with a hand of its own"},
        {3, 4, "the scoop"},
        {3, 9, "the piping cone"},
        {1, 16, "the roll"},
        {1, 22, "the frosting"},
        {1, 6, "a bowl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.recipe) + "/" + std::to_string(c.lev) + " " + c.what);
        HeadlessGame game({.startGame = true});
        std::string why;
        auto step = testing_support::openStep(game, c.recipe, c.lev, {}, why);
        ASSERT_TRUE(step) << why;
        auto h = step->child("hand_mc");
        ASSERT_TRUE(h);
        EXPECT_FALSE(h->mouseEnabled());
        EXPECT_FALSE(h->mouseChildren());
    }
}
