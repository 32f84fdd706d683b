// The decorate-and-eat template played through every row that binds it (recipes 1, 3 and 2), on the real
// root clip with virtual time and synthetic touches: choosing, decorating, done, the three bites (real holes
// in the cakes, only inside the bite area), the end screen with its calls to the ad wrapper and the kit, and
// again back to the start page. Then the moves that broke it: done while next's cakes are still on their way
// home, and each recipe's option rules tap by tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "eat_fixture.h"
#include "support/step_end_watch.h"
#include "kessa/recipe.h"
#include "kessa/rows.h"
#include "kessaCake/eat_rows.h"
#include "kessaCake/recipe.h"
#include "kessaCup/eat_rows.h"
#include "kessaCup/recipe.h"
#include "steps/hint_hand.h"

namespace steps_tests {

std::vector<EatCase> eatCases() {
    std::vector<EatCase> cases;
    auto add = [&](int recipe, const auto& rows) {
        for (const auto& [name, row] : rows) {
            const int lev = std::stoi(name.substr(name.rfind("level") + 5));
            cases.push_back({recipe, lev, name, row});
        }
    };
    add(kessa::kRecipe, kessa::eatRows());
    add(kessaCake::kRecipe, kessaCake::eatRows());
    add(kessaCup::kRecipe, kessaCup::eatRows());
    return cases;
}

void PrintTo(const EatCase& c, std::ostream* os) { *os << c.className; }

std::string eatCaseName(const testing::TestParamInfo<EatCase>& info) {
    std::string s = info.param.className;
    for (char& c : s) {
        if (c == '.') c = '_';
    }
    return s;
}

namespace {

class EatTemplate : public testing::TestWithParam<EatCase> {};

bool finite(const steps::BiteArea& a) { return a.left > -1e8 && a.right < 1e8; }

TEST_P(EatTemplate, PlaysFromChoosingToTheEndScreenAndBackToTheStartPage) {
    EatStepGame g(GetParam());
    g.open();
    auto& game = g.game;
    auto& s = *g.step;
    const auto& row = g.row();

    // Choosing: the cakes at home and armed under the choose hint, the panels not yet there.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_NEAR(s.cake(n)->x(), row.homes[n - 1].x, 0.01) << n;
        EXPECT_TRUE(s.cake(n)->buttonMode()) << n;
    }
    EXPECT_TRUE(s.child("hint_ani1")->visible());
    EXPECT_FALSE(s.child("hint_ani")->visible());
    EXPECT_FALSE(s.panel(1)->visible());

    // The first pick: the panels grow in 2 s later, one a second, and only then take taps.
    const double pickedAt = game.now();
    g.pick(3);
    EXPECT_EQ(s.str1, 3);
    EXPECT_FALSE(s.child("hint_ani1")->visible());
    EXPECT_FALSE(g.anyCakeArmed());
    game.wait(row.firstPanelsMs + 4500);
    EXPECT_FALSE(g.panelsReady()) << "the fifth panel is still growing";
    ASSERT_TRUE(game.waitUntil([&] { return g.panelsReady(); }, 2000));
    EXPECT_NEAR(game.now() - pickedAt, row.firstPanelsMs + 5000, 100);
    EXPECT_NEAR(s.cake(3)->x(), row.chosenAt.x, 0.5);
    EXPECT_EQ(s.cake(1)->alpha(), 0);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(g.display(n), row.panels[n - 1].startFrame) << "panel " << n;

    // A tap on each panel dresses the chosen cake; next and done slide in.
    const int clicks = g.sounds("click");
    std::vector<int> untouched;
    for (int n = 1; n <= 5; ++n) untouched.push_back(g.layer(1, "c" + std::to_string(n)));
    for (int n = 1; n <= 5; ++n) g.tapPanel(n);
    EXPECT_EQ(g.sounds("click"), clicks + 5);
    for (int n = 2; n <= 5; ++n) {
        const auto& p = row.panels[n - 1];
        EXPECT_EQ(g.layer(3, "c" + std::to_string(n)), p.showsNext ? p.startFrame : p.startFrame + 1) << n;
        EXPECT_EQ(g.layer(1, "c" + std::to_string(n)), untouched[n - 1]) << "only the chosen cake changes";
    }
    EXPECT_EQ(g.layer(3, "c1"), 2);
    EXPECT_EQ(g.layer(3, "cc1"), 2);
    game.wait(1100);
    EXPECT_NEAR(s.child("done_bt")->x(), row.doneAt.x, 0.5);
    EXPECT_NEAR(s.child("next_bt")->y(), row.nextAt.y, 0.5);

    // Done: the panels leave, the cakes come home whole, and 100 ms after the tap the bites count.
    ASSERT_TRUE(game.tap(g.path("done_bt")));
    EXPECT_FALSE(s.eating());
    EXPECT_FALSE(g.armed("done_bt"));
    game.wait(150);
    ASSERT_TRUE(s.eating());
    game.wait(2100);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(s.cake(n)->alpha(), 1) << n;
        EXPECT_NEAR(game.find(g.path("mc.cup" + std::to_string(n)))->x(), row.homes[n - 1].x, 0.01) << n;
    }
    EXPECT_NEAR(s.child("panel1")->x(), row.panelsOut[0].x.value_or(0), 0.5);
    EXPECT_TRUE(g.armed("again_btn"));

    // Taps on the bite area's edges and beside it are no bites.
    const int cuts = g.sounds("cut");
    if (finite(row.eating.area)) {
        const auto& a = row.eating.area;
        const double midX = (a.left + a.right) / 2, midY = (a.top + a.bottom) / 2;
        for (const stage::Point p : {stage::Point{a.left, midY}, {a.right, midY}, {midX, a.top}, {midX, a.bottom},
                                     {a.left - 1, midY}, {60, 740}}) {
            game.tap(p);
            EXPECT_EQ(s.bitesTaken(), 0) << p.x << "," << p.y;
        }
        EXPECT_EQ(g.sounds("cut"), cuts);
    }

    // A bite is a hole: where it fell the screen shows what lies under the cakes, elsewhere the cakes.
    // (The bite hint out of the way: after a bite it moves on to a cake still there.)
    auto hint = std::dynamic_pointer_cast<steps::HintHand>(s.child("hint_ani"));
    ASSERT_TRUE(hint && hint->visible() && hint->fingertip());
    auto cakesShown = [&] {
        hint->setVisible(false);
        stage::Pixmap shot = game.capture();
        hint->setVisible(true);
        return shot;
    };
    const stage::Point hole = g.biteAt(3), kept = {724, 500};
    const stage::Pixmap before = cakesShown();
    auto group = game.find(g.path("mc"));
    ASSERT_TRUE(group);

    // The bite hint's fingertip rests on a cake: the bite it asks for takes a piece of one.
    const auto tb = hint->fingertip()->stageBounds();
    const stage::Point tip{tb.x + tb.w / 2, tb.y + tb.h / 2};
    hint->setVisible(false);
    const stage::Pixmap cakesAtTip = game.capture();
    group->setVisible(false);
    const stage::Pixmap underAtTip = game.capture();
    group->setVisible(true);
    hint->setVisible(true);
    EXPECT_NE(cakesAtTip.at(tip.x, tip.y), underAtTip.at(tip.x, tip.y))
        << "the bite hint points at " << tip.x << "," << tip.y << ", beside the cakes";
    group->setVisible(false);
    const stage::Pixmap beneath = cakesShown();
    group->setVisible(true);
    ASSERT_NE(before.at(hole.x, hole.y), beneath.at(hole.x, hole.y)) << "a cake stands at the bite";
    // Each bite fills one more dot of the eat hint's bar.
    const auto eatHint = s.child("eat_mc");
    ASSERT_TRUE(eatHint);
    std::vector<int> red{eatHintRed(game.capture(), *eatHint)};
    game.tap(hole);
    EXPECT_EQ(s.bitesTaken(), 1);
    red.push_back(eatHintRed(game.capture(), *eatHint));
    game.frame();
    const stage::Pixmap bitten = cakesShown();
    EXPECT_EQ(bitten.at(hole.x, hole.y), beneath.at(hole.x, hole.y));
    EXPECT_EQ(bitten.at(kept.x, kept.y), before.at(kept.x, kept.y));
    EXPECT_EQ(s.biteMask()->alphaAt(hole.x, hole.y), 0);
    EXPECT_EQ(group->mask(), s.eatingPhase().maskBitmap());

    testing_support::EndWatch ends(game);
    // Two bites more end the eating; a fourth tap is nothing; the end screen follows 800 ms later.
    game.tap(g.biteAt(0));
    EXPECT_EQ(s.biteMask()->alphaAt(hole.x, hole.y), 0) << "bites add up";
    red.push_back(eatHintRed(game.capture(), *eatHint));
    game.tap(g.biteAt(1));
    red.push_back(eatHintRed(game.capture(), *eatHint));
    for (size_t k = 1; k < red.size(); ++k) EXPECT_GT(red[k], red[k - 1] + 300) << "bite " << k;
    const double lastBiteAt = game.now();
    EXPECT_EQ(g.sounds("cut"), cuts + 3);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(s.cake(n)->alpha(), 0) << n;
    // The cakes are eaten: no bite hint points at the empty plate while the end screen comes.
    EXPECT_FALSE(hint->visible()) << "the bite hint stays over the empty plate";
    game.tap(g.biteAt(2));
    EXPECT_EQ(g.sounds("cut"), cuts + 3);
    EXPECT_EQ(g.kitInterstitials(), 0);
    ASSERT_TRUE(game.waitUntil([&] { return s.ended(); }, 2000));
    EXPECT_NEAR(game.now() - lastBiteAt, row.endScreenMs, 70);

    // The end screen: the mask gone, the cakes (or their copies) whole again, its calls and buttons.
    EXPECT_EQ(group->mask(), nullptr);
    EXPECT_EQ(s.child("erasableBitmap"), nullptr);
    game.wait(1100);
    for (int n = 1; n <= 4; ++n) {
        auto shown = row.endShowsCopies ? s.copy(n) : s.cake(n);
        ASSERT_TRUE(shown) << n;
        EXPECT_EQ(shown->alpha(), 1) << n;
        const stage::Point at = shown->localToGlobal({0, 0});
        EXPECT_NEAR(at.x, row.homes[n - 1].x, 0.01) << n;
    }
    EXPECT_EQ(g.layer(3, "c1"), 2) << "eaten as decorated, shown as decorated";
    g.expectEndScreen(row.end);
    // The last step ends by its end screen alone, shown once: the root is asked for no step end, and no
    // tiles cross it.
    EXPECT_EQ(ends.stepEnds(), 0);
    EXPECT_EQ(ends.tileStarts(), 0);

    // Again goes to the start page and leaves `lev` as it was.
    const int lev = g.root().lev;
    ASSERT_TRUE(game.tap(g.path("again_btn")));
    EXPECT_EQ(g.root().currentLabel(), "startpage");
    EXPECT_EQ(g.root().lev, lev);
}

// Done while next's cakes are still sliding home: the slide's end must not offer the cakes (and the choose
// hint) during the eating, and nothing may take done a second time.
TEST_P(EatTemplate, DoneTakenWhileNextsCakesComeHomeIsTheOnlyDone) {
    for (const double afterPlateMs : {50.0, 500.0, 880.0}) {
        SCOPED_TRACE(afterPlateMs);
        EatStepGame g(GetParam());
        g.open();
        auto& game = g.game;
        auto& s = *g.step;
        g.pickAndWaitForPanels(2);
        g.tapPanel(3);
        game.wait(1100);
        ASSERT_TRUE(game.tap(g.path("next_bt")));
        // The plate is back when the other cakes begin to come home.
        ASSERT_TRUE(game.waitUntil([&] { return s.cake(1)->alpha() > 0; }, 2000));
        EXPECT_TRUE(g.armed("done_bt"));
        game.wait(afterPlateMs);
        ASSERT_TRUE(game.tap(g.path("done_bt")));
        game.wait(3000);
        EXPECT_TRUE(s.eating());
        EXPECT_FALSE(g.anyCakeArmed());
        EXPECT_FALSE(s.child("hint_ani1")->visible());
        EXPECT_FALSE(g.armed("done_bt"));
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(s.cake(n)->alpha(), 1) << n;
            EXPECT_NEAR(s.cake(n)->localToGlobal({0, 0}).x, g.row().homes[n - 1].x, 0.01) << n;
        }

        // A tap on a cake is a bite, not a pick; done's place takes no second done.
        ASSERT_TRUE(game.tap(g.path("mc.cup2")));
        EXPECT_EQ(s.bitesTaken(), 1);
        game.wait(1500);
        game.tap(stage::Point{g.row().doneAt.x, g.row().doneAt.y});
        game.wait(500);
        EXPECT_FALSE(g.armed("done_bt"));
        ASSERT_TRUE(s.biteMask());
        EXPECT_GE(s.bitesTaken(), 1);
        EXPECT_EQ(s.biteMask()->eraser().size(), static_cast<size_t>(s.bitesTaken())) << "one eating, its bites kept";
        int masks = 0;
        for (size_t k = 0; k < s.numChildren(); ++k) masks += s.childAt(k)->name() == "erasableBitmap";
        EXPECT_EQ(masks, 1);
    }
}

// Each look a panel shows stays on its card, whatever it puts on the cake (a topper over the cake, a cake on
// its board).
TEST_P(EatTemplate, EveryPanelsLooksStayOnItsCard) {
    EatStepGame g(GetParam());
    g.open();
    g.pickAndWaitForPanels(1);
    for (int n = 1; n <= 5; ++n) {
        auto panel = g.step->panel(n);
        ASSERT_TRUE(panel) << n;
        auto cc = std::dynamic_pointer_cast<stage::Clip>(panel->child("cc"));
        ASSERT_TRUE(cc && panel->numChildren() > 0) << n;
        const auto card = panel->childAt(0)->stageBounds();
        for (int f = 1; f <= cc->totalFrames(); ++f) {
            cc->gotoAndStop(f);
            const auto look = cc->stageBounds();
            if (look.empty()) continue;
            EXPECT_TRUE(look.x >= card.x - 1 && look.right() <= card.right() + 1 && look.y >= card.y - 1 &&
                        look.bottom() <= card.bottom() + 1)
                << "panel" << n << " frame " << f << ": look from y " << look.y << " to " << look.bottom()
                << ", card from y " << card.y << " to " << card.bottom();
        }
    }
}

// Where the hint hand's finger touches, on the screen.
stage::Point fingertipOf(const steps::HintHand& hand) { return hand.fingertip()->stageBounds().centre(); }

// The screen with `hidden` hidden for the shot.
stage::Pixmap captureWithout(testing_support::HeadlessGame& game, std::initializer_list<stage::DisplayObject*> hidden) {
    std::vector<std::pair<stage::DisplayObject*, bool>> was;
    for (auto* o : hidden) {
        was.emplace_back(o, o->visible());
        o->setVisible(false);
    }
    stage::Pixmap shot = game.capture();
    for (const auto& [o, visible] : was) o->setVisible(visible);
    return shot;
}

// Whether the screen shows `obj` at `p` with the hand aside: the pixel there changes when `obj` is hidden.
bool shownAt(testing_support::HeadlessGame& game, stage::DisplayObject& hand, stage::DisplayObject& obj,
             stage::Point p) {
    return captureWithout(game, {&hand}).at(p.x, p.y) != captureWithout(game, {&hand, &obj}).at(p.x, p.y);
}

// The share of `obj`'s drawn pixels the shown hand hides.
double coveredShare(testing_support::HeadlessGame& game, stage::DisplayObject& hand, stage::DisplayObject& obj) {
    const stage::Pixmap handed = game.capture(), bare = captureWithout(game, {&hand}),
                        without = captureWithout(game, {&hand, &obj});
    const stage::Rect b = obj.stageBounds();
    int drawn = 0, covered = 0;
    for (int y = std::max(0, static_cast<int>(b.y)); y < std::min(bare.height, static_cast<int>(b.bottom())); ++y) {
        for (int x = std::max(0, static_cast<int>(b.x)); x < std::min(bare.width, static_cast<int>(b.right())); ++x) {
            if (bare.at(x, y) == without.at(x, y)) continue;
            ++drawn;
            covered += handed.at(x, y) != bare.at(x, y);
        }
    }
    return drawn ? static_cast<double>(covered) / drawn : 1;
}

// A child who only follows the decorate hint: its finger stands on each panel the cake has had no tap from,
// panel 1 first, the hand beside the card, and a tap where the finger touches changes that panel; then on
// done. Next hides it; another cake starts again from panel 1; done where the finger touches goes to eating.
TEST_P(EatTemplate, TheDecorateHintLeadsFromPanelToPanelAndThenToDone) {
    EatStepGame g(GetParam());
    g.open();
    auto hand = std::dynamic_pointer_cast<steps::HintHand>(g.step->child("hint_ani2"));
    ASSERT_TRUE(hand && hand->fingertip()) << "no decorate hint";
    EXPECT_FALSE(hand->visible()) << "a decorate hint before a cake is picked";
    g.pickAndWaitForPanels(2);
    auto& game = g.game;
    auto& s = *g.step;

    auto followToPanels = [&](int cake) {
        for (int n = 1; n <= 5; ++n) {
            SCOPED_TRACE("cake " + std::to_string(cake) + ", panel " + std::to_string(n));
            ASSERT_TRUE(hand->visible());
            const stage::Point tip = fingertipOf(*hand);
            auto panel = s.panel(n);
            EXPECT_TRUE(shownAt(game, *hand, *panel, tip)) << "the finger is not on panel " << n;
            EXPECT_LT(coveredShare(game, *hand, *panel), 0.2) << "the hand hides panel " << n;
            const int before = g.display(n);
            game.tap(tip);
            EXPECT_NE(g.display(n), before) << "a tap at the finger leaves panel " << n << " as it was";
            EXPECT_EQ(s.str1, cake);
        }
    };
    auto fingerOnDone = [&] {
        ASSERT_TRUE(hand->visible());
        auto done = s.child("done_bt");
        EXPECT_TRUE(shownAt(game, *hand, *done, fingertipOf(*hand))) << "the finger is not on done";
        EXPECT_LT(coveredShare(game, *hand, *done), 0.25) << "the hand hides done";
    };
    followToPanels(2);
    // Done comes in after a tap; the finger waits where it comes to rest.
    game.wait(1100);
    fingerOnDone();

    // Next: back to choosing, where the choose hint leads; another cake starts again from panel 1.
    ASSERT_TRUE(game.tap(g.path("next_bt")));
    EXPECT_FALSE(hand->visible()) << "the decorate hint stays while a cake is chosen";
    ASSERT_TRUE(game.waitUntil([&] { return g.anyCakeArmed(); }, 3000));
    EXPECT_FALSE(hand->visible());
    g.pick(4);
    game.wait(1100);
    followToPanels(4);
    fingerOnDone();
    game.tap(fingertipOf(*hand));
    game.wait(150);
    EXPECT_TRUE(s.eating()) << "a tap where the finger touches done does not start the eating";
    EXPECT_FALSE(hand->visible()) << "the decorate hint stays while the cakes are eaten";
}

// A child taps the panels in an order of their own: after each tap the finger leaves what was just done for
// the next panel still untried after it (round to the first), and once every panel has had a tap, done. It
// stood on panel 1 while the child went on with the others.
TEST_P(EatTemplate, TheDecorateHintGoesOnFromThePanelTappedLast) {
    struct Order {
        std::vector<int> taps;
        std::vector<int> fingerOn;  // after each tap: the panel the finger touches, 0 for done
    };
    const Order orders[] = {
        {{2, 3, 4, 5, 1}, {3, 4, 5, 1, 0}},
        {{5, 1, 2, 3, 4}, {1, 2, 3, 4, 0}},
        {{3, 3, 1, 2, 4, 5}, {4, 4, 2, 4, 5, 0}},
        {{4, 2, 5, 1, 3}, {5, 3, 1, 3, 0}},
    };
    for (const Order& order : orders) {
        EatStepGame g(GetParam());
        g.open();
        auto hand = std::dynamic_pointer_cast<steps::HintHand>(g.step->child("hint_ani2"));
        ASSERT_TRUE(hand && hand->fingertip()) << "no decorate hint";
        g.pickAndWaitForPanels(3);
        auto& game = g.game;
        auto& s = *g.step;
        for (size_t k = 0; k < order.taps.size(); ++k) {
            SCOPED_TRACE("tap " + std::to_string(k + 1) + " on panel " + std::to_string(order.taps[k]));
            g.tapPanel(order.taps[k]);
            game.wait(1100);  // done has slid in
            ASSERT_TRUE(hand->visible());
            const int on = order.fingerOn[k];
            auto target = on ? s.panel(on) : s.child("done_bt");
            EXPECT_TRUE(shownAt(game, *hand, *target, fingertipOf(*hand)))
                << "the finger is not on " << (on ? "panel " + std::to_string(on) : std::string("done"));
        }
    }
}

// The step opened, cake `cake` picked and decorated, done, and the eating begun: its bite hint.
void eatAfterDecorating(EatStepGame& g, int cake, std::shared_ptr<steps::HintHand>& hand) {
    g.open();
    g.pickAndWaitForPanels(cake);
    g.decorateAndDone();
    g.game.wait(2300);
    ASSERT_TRUE(g.step->eating());
    hand = std::dynamic_pointer_cast<steps::HintHand>(g.step->child("hint_ani"));
    ASSERT_TRUE(hand && hand->fingertip());
}

// The bite hint's finger touches the cake decorated last, wherever it stands, and a bite there takes a
// piece of it (it used to stand on the back right cake whichever cake was decorated).
TEST_P(EatTemplate, TheBiteHintTouchesTheCakeDecoratedLast) {
    for (int cake = 1; cake <= 4; ++cake) {
        SCOPED_TRACE("cake " + std::to_string(cake));
        EatStepGame g(GetParam());
        std::shared_ptr<steps::HintHand> hand;
        ASSERT_NO_FATAL_FAILURE(eatAfterDecorating(g, cake, hand));
        auto& game = g.game;
        auto& s = *g.step;
        ASSERT_TRUE(hand->visible());
        const stage::Point tip = fingertipOf(*hand);
        EXPECT_TRUE(shownAt(game, *hand, *s.cake(cake), tip)) << "the bite hint is not on cake " << cake;
        EXPECT_TRUE(g.row().eating.area.contains(tip));
        game.tap(tip);
        EXPECT_EQ(s.bitesTaken(), 1);
        game.frame();
        EXPECT_FALSE(shownAt(game, *hand, *s.cake(cake), tip)) << "the bite left cake " << cake << " whole there";
    }
}

// A child who bites where the bite hint's finger touches: before every bite the finger is on a piece of cake
// still there, never in the hole of a bite before, and all three bites count. It stayed on the first bite's
// hole, so a child tapped into nothing twice.
TEST_P(EatTemplate, TheBiteHintLeavesEachBiteForCakeStillThere) {
    for (int cake = 1; cake <= 4; ++cake) {
        SCOPED_TRACE("cake " + std::to_string(cake) + " decorated");
        EatStepGame g(GetParam());
        std::shared_ptr<steps::HintHand> hand;
        ASSERT_NO_FATAL_FAILURE(eatAfterDecorating(g, cake, hand));
        auto& game = g.game;
        auto& s = *g.step;
        std::vector<stage::Point> bitten;
        for (int bite = 1; bite <= 3; ++bite) {
            SCOPED_TRACE("bite " + std::to_string(bite));
            ASSERT_TRUE(hand->visible());
            const stage::Point tip = fingertipOf(*hand);
            bool onCake = false;
            for (int n = 1; n <= 4 && !onCake; ++n) onCake = shownAt(game, *hand, *s.cake(n), tip);
            EXPECT_TRUE(onCake) << "the finger at (" << tip.x << ", " << tip.y << ") is on no cake";
            for (const stage::Point b : bitten) {
                EXPECT_GT(std::hypot(tip.x - b.x, tip.y - b.y), g.row().eating.biteRadius)
                    << "the finger is in the hole of the bite at (" << b.x << ", " << b.y << ")";
            }
            EXPECT_TRUE(g.row().eating.area.contains(tip));
            game.tap(tip);
            EXPECT_EQ(s.bitesTaken(), bite);
            bitten.push_back(tip);
            game.frame();
            if (bite < 3) continue;
            EXPECT_FALSE(hand->visible()) << "a bite hint with nothing left to bite";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRow, EatTemplate, testing::ValuesIn(eatCases()), eatCaseName);

// Each recipe's option rules, tap by tap from the panels' entrance: the frames the cake's layer shows.
TEST(EatOptions, EachPanelCyclesAsItsRecipeSays) {
    struct Case {
        int recipe;
        int panel;
        std::vector<int> layer;      // the layer's frame after each tap
        std::vector<int> secondary;  // cc1's, for panel 1
    };
    auto upTo = [](int from, int to, std::vector<int> tail) {
        std::vector<int> v;
        for (int f = from; f <= to; ++f) v.push_back(f);
        v.insert(v.end(), tail.begin(), tail.end());
        return v;
    };
    const std::vector<Case> cases = {
        {3, 1, {2, 3, 4, 5, 6, 2}, {2, 3, 4, 5, 5, 2}},
        {3, 2, upTo(2, 19, {20, 1, 2}), {}},
        {3, 3, upTo(2, 20, {21, 2}), {}},
        {3, 5, {2, 3, 4, 5, 6, 2}, {}},
        {2, 2, upTo(2, 20, {21, 2}), {}},
        {2, 4, upTo(2, 20, {21, 2}), {}},
        {2, 1, {2, 3, 4, 5, 6}, {2, 3, 4, 5, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("recipe " + std::to_string(c.recipe) + " panel " + std::to_string(c.panel));
        EatCase param{};
        for (const auto& e : eatCases()) {
            if (e.recipe == c.recipe) param = e;
        }
        ASSERT_TRUE(param.row);
        EatStepGame g(param);
        g.open();
        g.pickAndWaitForPanels(4);
        const std::string layer = "c" + std::to_string(c.panel);
        for (size_t k = 0; k < c.layer.size(); ++k) {
            g.tapPanel(c.panel);
            EXPECT_EQ(g.layer(4, layer), c.layer[k]) << "tap " << k + 1;
            if (k < c.secondary.size()) {
                EXPECT_EQ(g.layer(4, "cc1"), c.secondary[k]) << "tap " << k + 1;
            }
        }
    }
}

EatCase recipeCase(int recipe) {
    for (const auto& e : eatCases()) {
        if (e.recipe == recipe) return e;
    }
    ADD_FAILURE() << "recipe " << recipe << " binds no decorate-and-eat row";
    return {};
}

// Recipe 2's sprinkles, fruit and topper sit on the cupcake's cream, also on a cupcake whose cream was never
// chosen or has wrapped round: they never hang in the air over a bare top.
TEST(EatOptions, RecipeTwosToppingsRestOnTheCreamWhateverItsColour) {
    const EatCase param = recipeCase(kessaCup::kRecipe);
    ASSERT_TRUE(param.row);
    EatStepGame g(param);
    g.open();
    g.pickAndWaitForPanels(4);
    for (int panel : {3, 4, 5}) g.tapPanel(panel);
    const auto box = [&](const char* layer) { return g.step->cake(4)->child(layer)->stageBounds(); };
    struct Case {
        const char* what;
        int taps;  // on panel 2 first
        int creamFrame;
    };
    for (const Case c : {Case{"no cream chosen", 0, 1}, Case{"the cream wrapped round", 20, 21}}) {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < c.taps; ++k) g.tapPanel(2);
        ASSERT_EQ(g.layer(4, "c2"), c.creamFrame);
        const double creamTop = box("c2").y;
        // Sprinkles and fruit lie within the cream's height; the topper stands in its peak.
        EXPECT_GE(box("c3").y, creamTop) << "the sprinkles start above the cream";
        EXPECT_GE(box("c4").y, creamTop) << "the fruit starts above the cream";
        EXPECT_GT(box("c5").bottom(), creamTop + 5) << "the topper stands above the cream";
    }
}

// Where a cake on the plate draws each of some colours: the rows of its own pixels (those that change when it
// is hidden, the choose hint aside) within 14 of the colour in every channel, and the cake's first drawn row
// and its box's bottom.
struct CakeColours {
    std::vector<std::vector<int>> rows;  // per colour, one entry a pixel
    int top = -1;
    double bottom = 0;
    int pixels(size_t k) const { return static_cast<int>(rows[k].size()); }
    double meanRow(size_t k) const {
        double sum = 0;
        for (int y : rows[k]) sum += y;
        return rows[k].empty() ? 0 : sum / static_cast<double>(rows[k].size());
    }
};

CakeColours cakeColours(EatStepGame& g, int n, const std::vector<uint32_t>& colours) {
    const auto close = [](uint32_t p, uint32_t want) {
        for (int shift = 0; shift <= 16; shift += 8) {
            if (std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((want >> shift) & 0xff)) >
                14)
                return false;
        }
        return true;
    };
    auto cake = g.step->cake(n);
    auto hint = g.step->child("hint_ani1");  // the choose hint's finger rests on a cake
    const auto with = captureWithout(g.game, {hint.get()}), without = captureWithout(g.game, {hint.get(), cake.get()});
    const auto box = cake->stageBounds();
    CakeColours out;
    out.rows.resize(colours.size());
    out.bottom = box.bottom();
    for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(with.height, static_cast<int>(box.bottom()));
         ++y) {
        for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(with.width, static_cast<int>(box.right()));
             ++x) {
            if (with.at(x, y) == without.at(x, y)) continue;
            if (out.top < 0) out.top = y;
            for (size_t k = 0; k < colours.size(); ++k) {
                if (close(with.at(x, y), colours[k])) out.rows[k].push_back(y);
            }
        }
    }
    return out;
}

// Recipe 2's cupcakes come to the plate as its oven baked them, before any decoration: in the orange paper
// cups, wearing the swirl its cone steps piped (its pink lines) with the cherry on top. A red cup with a
// plain cream and no cherry reads as somebody else's cakes.
TEST(EatLooks, RecipeTwosCupcakesComeAsTheOvenBakedThem) {
    const EatCase param = recipeCase(kessaCup::kRecipe);
    ASSERT_TRUE(param.row);
    EatStepGame g(param);
    g.open();
    struct Colour {
        const char* what;
        uint32_t rgb;
        bool onTop;  // within the top fifth of the cake's drawing
    };
    const Colour colours[] = {{"the orange paper cup", 0xf4a261, false},
                              {"the swirl's pink lines", 0xf7c6d0, false},
                              {"the cherry", 0xe76f51, true}};
    std::vector<uint32_t> rgbs;
    for (const auto& c : colours) rgbs.push_back(c.rgb);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("cake " + std::to_string(n));
        const CakeColours found = cakeColours(g, n, rgbs);
        for (size_t k = 0; k < std::size(colours); ++k) {
            const int high = static_cast<int>(std::count_if(found.rows[k].begin(), found.rows[k].end(), [&](int y) {
                return y < found.top + (found.bottom - found.top) / 5;
            }));
            EXPECT_GE(colours[k].onTop ? high : found.pixels(k), 12) << "no " << colours[k].what;
        }
    }
}

// Recipe 3's cakes come to the plate as its cone steps creamed them and its second oven baked them, before
// any decoration: the chocolate-topped cake in its orange paper cup, under the white, the pink and the
// chocolate cream, each tier above the one piped before it. Round layer cakes on boards are not the cakes the
// child made.
TEST(EatLooks, RecipeThreesCupcakesComeWithTheCreamsOfTheConeSteps) {
    const EatCase param = recipeCase(kessaCake::kRecipe);
    ASSERT_TRUE(param.row);
    EatStepGame g(param);
    g.open();
    // Bottom up; the creams are the cone cups' cream picture (#fff6ec) and its pink and chocolate tints. (The
    // cake's chocolate top between the cup and the creams is the outlines' brown.)
    const std::pair<const char*, uint32_t> parts[] = {{"the orange paper cup", 0xf4a261},
                                                      {"the white cream", 0xfff6ec},
                                                      {"the pink cream", 0xffb0ba},
                                                      {"the chocolate cream", 0xb0714a}};
    std::vector<uint32_t> rgbs;
    for (const auto& [what, rgb] : parts) rgbs.push_back(rgb);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("cake " + std::to_string(n));
        const CakeColours found = cakeColours(g, n, rgbs);
        for (size_t k = 0; k < std::size(parts); ++k) {
            EXPECT_GE(found.pixels(k), 30) << "no " << parts[k].first;
            if (k == 0 || found.pixels(k) == 0 || found.pixels(k - 1) == 0) continue;
            EXPECT_LT(found.meanRow(k), found.meanRow(k - 1))
                << parts[k].first << " is not above " << parts[k - 1].first;
        }
    }
}

// Recipe 3's sprinkles and fruit lie on the cupcake's cream and its topper stands in the cream's peak, on the
// creams the cone steps piped and on every icing: nothing hangs beside the cake or in the air over it.
TEST(EatOptions, RecipeThreesToppingsSitOnTheCreamWhateverItsColour) {
    const EatCase param = recipeCase(kessaCake::kRecipe);
    ASSERT_TRUE(param.row);
    EatStepGame g(param);
    g.open();
    g.pickAndWaitForPanels(4);
    const auto box = [&](const char* layer) { return g.step->cake(4)->child(layer)->stageBounds(); };
    // Panel 2 comes in showing the first icing; its 19th tap gives the last and its 20th the creams again.
    struct Case {
        const char* what;
        int icingTaps;
        int creamFrame;
    };
    for (const Case c : {Case{"the creams of the cone steps", 0, 1}, Case{"the first icing", 1, 2},
                         Case{"the last icing", 18, 20}, Case{"the creams again", 1, 1}}) {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < c.icingTaps; ++k) g.tapPanel(2);
        ASSERT_EQ(g.layer(4, "c2"), c.creamFrame);
        const stage::Rect cream = box("c2");
        ASSERT_FALSE(cream.empty()) << "a cake with no cream";
        // Every sprinkles and fruit look, and every topper, on this cream.
        for (int look = 1; look <= 19; ++look) {
            SCOPED_TRACE("decoration " + std::to_string(look));
            for (const char* layer : {"c3", "c4"}) {
                g.tapPanel(layer[1] - '0');
                const stage::Rect on = box(layer);
                EXPECT_TRUE(on.x >= cream.x && on.right() <= cream.right() && on.y >= cream.y &&
                            on.bottom() <= cream.bottom())
                    << layer << " from (" << on.x << ", " << on.y << ") to (" << on.right() << ", " << on.bottom()
                    << "), the cream from (" << cream.x << ", " << cream.y << ") to (" << cream.right() << ", "
                    << cream.bottom() << ")";
            }
            if (look > 4) continue;
            g.tapPanel(5);
            const stage::Rect topper = box("c5");
            EXPECT_GT(topper.bottom(), cream.y) << "the topper stands above the cream";
            EXPECT_LT(topper.bottom(), cream.y + cream.h / 4) << "the topper sinks into the cream";
            const double peak = cream.centre().x;
            EXPECT_TRUE(topper.x <= peak && topper.right() >= peak) << "the topper stands beside the peak";
        }
        // Round to no sprinkles, no fruit and no topper again, each display back at its first option.
        for (int panel : {3, 4, 5}) g.tapPanel(panel);
        ASSERT_EQ(g.layer(4, "c3"), 21);
        ASSERT_EQ(g.layer(4, "c5"), 6);
    }
}

}  // namespace
}  // namespace steps_tests
