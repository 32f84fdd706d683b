// What recipe 5 shows a child playing with the mouse stays in view: nothing the root lays over the step (the
// gesture card with its key card, the more-games button) covers the hint hand or the gesture's demonstration.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bowl2_fixture.h"
#include "stage/picture.h"
#include "steps/hint_hand.h"
#include "steps/scoop_step.h"
#include "support/bowl_game.h"

namespace kessaup_tests {
namespace {

std::string describe(const stage::Rect& r) {
    return std::to_string(static_cast<int>(r.x)) + ".." + std::to_string(static_cast<int>(r.right())) +
           " x " + std::to_string(static_cast<int>(r.y)) + ".." +
           std::to_string(static_cast<int>(r.bottom()));
}

// Recipe 5's step `lev` in the whole game (its table's demonstrations too) on the desktop: the keys stand in
// for the sensor, so an item waiting over the bowl takes a tap, and the hint hand shows where.
struct OnTheDesktop {
    OnTheDesktop() : game(testing_support::realGameOptions()) { game.accelerometer().setKeyboard(true); }
    void open(int lev) {
        std::string why;
        auto clip = testing_support::openStep(game, kessaup::kRecipe, lev, {}, why);
        ASSERT_TRUE(clip) << why;
        step = std::dynamic_pointer_cast<Bowl2Step>(clip);
        ASSERT_TRUE(step);
        player = std::make_unique<testing_support::Bowl2Player>(game, *step);
    }
    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }
    std::shared_ptr<stage::Clip> item(int n) const { return step->item(n); }
    bool waitOffered(int n) { return player->waitOffered(n); }
    bool dropOnBowl(int n) { return game.drag(path("item" + std::to_string(n)), path("bowl.bowlhit")); }
    int hintFrame() { return player->hintFrame(); }
    int bowlFrame() const { return step->bowl()->currentFrame(); }
    stage::DisplayObjectPtr hand() const { return game.find(path("hand_mc")); }
    stage::DisplayObjectPtr card() const { return game.find("dis_screen"); }

    HeadlessGame game;
    std::shared_ptr<Bowl2Step> step;
    std::unique_ptr<testing_support::Bowl2Player> player;
};

// The first item of each bowl step (an egg, a tilt item), dropped on the bowl, waits there for the gesture or
// a tap; the hand that shows where to tap must not stand behind the card asking for the gesture (only its
// fingertip showed below it), and a tap where it points pours.
TEST(Recipe5InView, TheHandForATapInPlaceOfTheGestureStandsClearOfTheCard) {
    for (const int lev : {2, 3, 4, 5, 10, 11}) {
        SCOPED_TRACE("kessaup.level" + std::to_string(lev));
        OnTheDesktop g;
        g.open(lev);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(g.waitOffered(1));
        ASSERT_TRUE(g.dropOnBowl(1));
        ASSERT_EQ(g.hintFrame(), lev == 2 ? 2 : 1) << "the card asks for the shake or the tilt";
        auto hint = std::dynamic_pointer_cast<steps::HintHand>(g.hand());
        ASSERT_TRUE(hint && hint->visible()) << "no hint for the tap";
        auto tip = hint->fingertip();
        // The pose shown: the hand as drawn.
        auto pose = hint->child(hint->reach() == steps::HintHand::Reach::OnPlace ? "tip_on" : "tip");
        ASSERT_TRUE(tip && pose);
        const auto card = g.card()->stageBounds();
        EXPECT_FALSE(pose->stageBounds().intersects(card))
            << "the hand " << describe(pose->stageBounds()) << " stands behind the card " << describe(card);
        const auto at = tip->stageBounds();
        const stage::Point touch{at.x + at.w / 2, at.y + at.h / 2};
        const int from = g.bowlFrame();
        g.game.tap(touch);
        EXPECT_TRUE(g.game.waitUntil([&] { return g.bowlFrame() > from; }, 4000))
            << "a tap where the hand points (" << touch.x << "," << touch.y << ") did not pour";
    }
}

// Step 11 is the one step of the recipe with both: the more-games button slides in at the top right while
// the demonstrations of the tilt and of the held finger play beside the card.
TEST(Recipe5InView, Step11sDemonstrationsStandClearOfTheMoreGamesButton) {
    OnTheDesktop g;
    g.open(11);
    if (::testing::Test::HasFatalFailure()) return;
    auto more = g.game.find("mmore_btn");
    ASSERT_TRUE(more);
    std::string why;
    for (const int n : {1, 2, 3, 4}) {
        ASSERT_TRUE(g.waitOffered(n));
        ASSERT_TRUE(g.dropOnBowl(n));
        ASSERT_TRUE(g.game.waitUntil([&] { return !g.game.stage().tweens().isTweening(more.get()); }, 3000));
        ASSERT_TRUE(more->visible() && more->stageBounds().right() > 0 && more->stageBounds().x < 1280)
            << "the button is not in view on step 11";
        ASSERT_TRUE(g.game.waitUntil([&] { return g.step->shownDemo() != nullptr; }, 2000))
            << "no demonstration for item " << n;
        auto demo = g.step->shownDemo();
        EXPECT_FALSE(demo->stageBounds().intersects(more->stageBounds()))
            << "the button " << describe(more->stageBounds()) << " covers the demonstration "
            << describe(demo->stageBounds()) << " of item " << n;
        if (n == 4) break;
        // Poured by a tap on it, the item comes home and the next is offered.
        const auto at = g.item(n)->stageBounds();
        g.game.tap(stage::Point{at.x + at.w / 2, at.y + at.h / 2});
    }
}

// The scoop steps' first offers: the ladle (step 6) and the box mix (step 8) stand on the counter beside the
// bowl, as the bowl and the tray do (the ladle hung in the air with its shadow on the wall, the box mix stood
// in front of the cupboard doors), and the hint's finger rests on the item's upper half, leaving it in view.
TEST(Recipe5InView, TheScoopStepsItemsStandOnTheCounterAndTheHintLeavesThemInView) {
    for (const auto& [lev, offered] : {std::pair{6, 1}, std::pair{8, 2}}) {
        SCOPED_TRACE("kessaup.level" + std::to_string(lev));
        HeadlessGame game(testing_support::realGameOptions());
        std::string why;
        auto step = std::dynamic_pointer_cast<steps::ScoopStep>(
            testing_support::openStep(game, kessaup::kRecipe, lev, {}, why));
        ASSERT_TRUE(step) << why;
        auto it = step->item(offered);
        auto hint = std::dynamic_pointer_cast<steps::HintHand>(step->child("hand_mc"));
        ASSERT_TRUE(it && hint);
        ASSERT_TRUE(game.waitUntil([&] { return it->buttonMode() && hint->visible(); }, 5000))
            << "not offered";
        const auto item = it->stageBounds();
        const auto bowl = step->bowl()->stageBounds();
        EXPECT_NEAR(item.bottom(), bowl.bottom(), 40)
            << "the item " << describe(item) << " does not stand on the counter with the bowl "
            << describe(bowl);
        const auto at = hint->fingertip()->stageBounds();
        const stage::Point tip{at.x + at.w / 2, at.y + at.h / 2};
        EXPECT_TRUE(item.contains(tip))
            << "the fingertip " << tip.x << "," << tip.y << " is off " << describe(item);
        EXPECT_LE(tip.y, item.y + item.h / 2 + 5) << "the hand covers the item's lower half";
    }
}

// The mixer of each of recipe 5's bowl steps, at its place, stands with the items that slide in with it: its
// shadow (under the beaters' tips) no lower than theirs (in steps 10 and 11, tall on its beaters, it stood
// lower, in front of the cupboard doors, and its beaters floated above their shadow).
TEST(Recipe5InView, EveryMixerStandsWithTheItemsBesideIt) {
    HeadlessGame game(testing_support::realGameOptions());
    for (const auto& c : allBowl2Rows()) {
        if (c.recipe != kessaup::kRecipe) continue;
        SCOPED_TRACE(c.className);
        auto step = std::dynamic_pointer_cast<stage::Container>(game.library().create(c.className));
        ASSERT_TRUE(step);
        // Where an item's shadow lies at its place.
        auto shadowAt = [&](const steps::Slide& p) {
            auto it = std::dynamic_pointer_cast<stage::Container>(step->child("item" + std::to_string(p.item)));
            auto shadow = it ? it->child("shadowobj") : nullptr;
            EXPECT_TRUE(shadow) << "item" << p.item;
            if (!shadow) return 0.0;
            it->setPosition(p.x, p.y);
            return shadow->stageBounds().centre().y;
        };
        std::vector<std::vector<steps::Slide>> groups = {c.row->skeleton.introSlides};
        for (const auto& g : c.row->skeleton.groups) groups.push_back(g.slides);
        for (const auto& slides : groups) {
            for (const auto& m : slides) {
                if (c.row->items[static_cast<size_t>(m.item - 1)].use != Use::Mixer) continue;
                const double mixer = shadowAt(m);
                for (const auto& other : slides) {
                    if (other.item == m.item) continue;
                    EXPECT_LE(mixer, shadowAt(other) + 10)
                        << "the mixer at " << m.x << "," << m.y << " stands below item" << other.item;
                }
            }
        }
    }
}

// The kitchen's wall ends in a narrow counter top above the cupboard doors; recipe 5's steps place their
// bowls, trays and cakes lower than that, so the page stands them on a deep table (they stood in front of
// the doors, floating). Each step in play, once its things are in: whatever of it reaches below the counter
// top stands on the table the page shows.
TEST(Recipe5InView, WhatStandsBelowTheCounterTopStandsOnTheTable) {
    constexpr double kCounterFront = 565;  // the wall's counter top ends here; its doors begin below
    for (const int lev : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14}) {
        SCOPED_TRACE("kessaup.level" + std::to_string(lev));
        HeadlessGame game(testing_support::realGameOptions());
        std::string why;
        auto step = std::dynamic_pointer_cast<stage::Container>(
            testing_support::openStep(game, kessaup::kRecipe, lev, {}, why));
        ASSERT_TRUE(step) << why;
        game.wait(3500);
        std::optional<stage::Rect> table;
        auto root = std::dynamic_pointer_cast<stage::Container>(game.root());
        ASSERT_TRUE(root);
        for (size_t i = 0; i < root->numChildren(); ++i) {
            auto pic = std::dynamic_pointer_cast<stage::Picture>(root->childAt(i));
            if (pic && pic->visible() && pic->pictureId() == "kitchen_table") table = pic->stageBounds();
        }
        // A step may bring a counter of its own (the oven's), on which its things stand.
        auto own = step->child("counter");
        std::optional<stage::Rect> counter;
        if (own && own->visible()) counter = own->stageBounds();
        const auto on = [](const std::optional<stage::Rect>& surface, double y) {
            if (!surface) return false;
            const stage::Rect r = *surface;
            return y >= r.y && y <= r.y + r.h;
        };
        int standing = 0;
        for (size_t i = 0; i < step->numChildren(); ++i) {
            const auto thing = step->childAt(i);
            if (!thing->visible() || thing == own || thing->name() == "hand_mc" || thing->name() == "stop_mc")
                continue;
            const auto b = thing->stageBounds();
            if (b.w <= 0 || b.right() < 0 || b.x > 1280 || b.bottom() <= kCounterFront) continue;
            ++standing;
            EXPECT_TRUE(on(table, b.bottom()) || on(counter, b.bottom()))
                << thing->name() << " " << describe(b) << " stands in front of the cupboard doors";
        }
        EXPECT_GT(standing, 0) << "nothing of the step reaches below the counter top";
    }
}

}  // namespace
}  // namespace kessaup_tests
