// What sets recipe 2's bowl steps apart, played through the real game: the jug poured into two bowls (the
// second bowl counts only once it has taken the first one's place) and the closed bowls tapped open and shut
// (the item is offered only once it has arrived).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bowl_game.h"

namespace bowl_tests {
namespace {

using testing_support::BowlGame;
using testing_support::Turn;
using testing_support::Use;

constexpr int kCupcake = 2;

std::shared_ptr<stage::Clip> secondBowl(BowlGame& g) {
    return std::dynamic_pointer_cast<stage::Clip>(g.step->child("bowl1"));
}

// A second bowl waiting within reach before the swap must not take the jug: one pour into it would end the
// step with the first bowl never poured.
TEST(Recipe2Jug, TheSecondBowlTakesTheJugOnlyAfterTheSwap) {
    BowlGame g(kCupcake);
    g.startStep(3);
    ASSERT_TRUE(g.waitOffered(1));
    auto jug = g.item(1);
    auto bowl1 = secondBowl(g);
    bowl1->setPosition(900, 250);  // within reach, away from the first bowl
    g.game.drag(*g.game.centre(g.path("item1")), *g.game.centre(g.path("bowl1.bowlhit")));
    EXPECT_FALSE(g.step->dummy_mc) << "not held over the second bowl";
    EXPECT_FALSE(g.step->bbvar1);
    ASSERT_TRUE(g.waitOffered(1, 3000)) << "home again and offered";
    EXPECT_EQ(bowl1->currentFrame(), 1);

    bowl1->setPosition(-330, 509.2);
    std::string why;
    ASSERT_TRUE(playTurn(g, {1, Use::Tilt}, why)) << why;
    EXPECT_EQ(g.bowlFrame(), 10);
    EXPECT_EQ(bowl1->currentFrame(), 1);
    ASSERT_TRUE(g.waitOffered(1));
    EXPECT_FALSE(g.step->ending()) << "the first pour does not end the step";
    EXPECT_EQ(jug->currentFrame(), 2) << "half empty";
    EXPECT_FALSE(g.step->bowl()->visible()) << "the first bowl has gone";
    EXPECT_NEAR(bowl1->x(), 604.55, 0.5) << "the second took its place";

    // From the swap on every drop at the bowls' place lands in the second bowl.
    ASSERT_TRUE(playTurn(g, {1, Use::Tilt}, why)) << why;
    EXPECT_EQ(bowl1->currentFrame(), 10);
    EXPECT_EQ(g.bowlFrame(), 10) << "the first bowl poured once";
    g.game.wait(1100);
    EXPECT_EQ(jug->currentFrame(), 3) << "empty";
    EXPECT_TRUE(g.step->ending());
}

TEST(Recipe2Jug, EachPourStartsItsOwnProgressSegmentAndATiltBackCancelsOverEitherBowl) {
    BowlGame g(kCupcake);
    g.startStep(3);
    auto loader = g.step->loader();
    auto& acc = g.game.accelerometer();
    for (const int segment : {2, 21}) {
        SCOPED_TRACE("segment from " + std::to_string(segment));
        ASSERT_TRUE(g.waitOffered(1, 6000));
        g.dropOnBowl(1);
        auto target = g.step->pourBowl();
        const int loaderAt = loader->currentFrame();
        EXPECT_NEAR(g.item(1)->x(), target->x() + 50, 0.5);
        EXPECT_NEAR(g.item(1)->y(), target->y() - 200, 0.5);
        acc.push(0.5, 0, 0.8);
        g.game.wait(400);
        acc.push(0.1, 0, 1);
        g.game.frame();
        EXPECT_EQ(g.hintFrame(), 1) << "the tilt hint again";
        g.game.wait(1100);
        EXPECT_NEAR(g.item(1)->rotation(), 0, 1e-6);
        EXPECT_EQ(target->currentFrame(), 1) << "nothing poured";
        EXPECT_EQ(loader->currentFrame(), loaderAt) << "nor the progress moved";
        g.game.tilt(0.5, 0, 0.8, 1200);
        EXPECT_GE(loader->currentFrame(), segment);
        ASSERT_TRUE(g.game.waitUntil([&] { return target->currentFrame() == 10; }, 3000));
    }
}

class TapToPour : public ::testing::TestWithParam<int> {};

// The bowl takes its opening tap as soon as it shows, during its scale-in too; the item is offered once it
// has arrived, so a press on it while it slides in takes nothing.
TEST_P(TapToPour, AnOpeningTapDuringTheScaleInOffersTheItemOnlyOnArrival) {
    BowlGame g(kCupcake);
    g.startStep(GetParam());
    auto bowl = g.step->bowl();
    auto it = g.item(1);
    ASSERT_TRUE(g.game.waitUntil([&] { return bowl->scaleX() > 0.3; }, 3000));
    ASSERT_TRUE(g.game.stage().tweens().isTweening(bowl.get())) << "still scaling in";
    g.game.tap(g.path("bowl.bowlhit"));
    EXPECT_EQ(bowl->currentFrame(), 2) << "opened";
    bool armedOnTheWay = false, takenOnTheWay = false;
    ASSERT_TRUE(g.game.waitUntil(
        [&] {
            const bool sliding = g.game.stage().tweens().isTweening(it.get()) && it->x() < 1280;
            if (sliding) {
                armedOnTheWay |= it->buttonMode();
                if (!takenOnTheWay && it->x() < 1200) {
                    g.game.press(*g.game.centre(g.path("item1")));
                    takenOnTheWay = g.step->dummy_mc != nullptr;
                    g.game.release(*g.game.centre(g.path("item1")));
                }
            }
            return g.offered(1);
        },
        6000));
    EXPECT_FALSE(armedOnTheWay);
    EXPECT_FALSE(takenOnTheWay) << "a press mid-slide takes nothing";
    EXPECT_NEAR(it->x(), 924.35, 0.5);
}

TEST_P(TapToPour, TheItemWaitsForTheOpeningTapAndTheBowlForTheItemToBeHome) {
    BowlGame g(kCupcake);
    g.startStep(GetParam());
    auto bowl = g.step->bowl();
    auto it = g.item(1);
    auto hand = g.step->hand();
    ASSERT_TRUE(g.game.waitUntil(
        [&] { return !g.game.stage().tweens().isTweening(it.get()) && it->x() < 1280; }, 6000));
    EXPECT_TRUE(hand->visible());
    EXPECT_NEAR(hand->x(), 578, 1e-9) << "the hint is on the closed bowl";
    EXPECT_NEAR(hand->y(), 343, 1e-9);
    g.game.drag(*g.game.centre(g.path("item1")), *g.game.centre(g.path("bowl.bowlhit")));
    EXPECT_FALSE(g.step->dummy_mc) << "before the opening tap the item cannot be taken";

    std::string why;
    ASSERT_TRUE(playTurn(g, {0, Use::OpenBowl}, why)) << why;
    ASSERT_TRUE(g.waitOffered(1, 2000));
    EXPECT_TRUE(g.step->toyPointer().attentionRunning());
    g.dropOnBowl(1);
    EXPECT_NEAR(it->y(), bowl->y() - 150, 0.5);
    g.game.tilt(0.5, 0, 0.8, 1200);
    ASSERT_TRUE(g.game.waitUntil([&] { return bowl->currentFrame() == 20; }, 3000));
    EXPECT_TRUE(hand->visible()) << "the bowl points the hint at itself for the closing tap";
    g.game.tap(g.path("bowl.bowlhit"));  // while the item flies home
    EXPECT_EQ(bowl->currentFrame(), 20);
    EXPECT_FALSE(g.step->MMvar);
    ASSERT_TRUE(g.game.waitUntil([&] { return g.step->MMvar; }, 2000));
    EXPECT_EQ(it->currentFrame(), it->totalFrames()) << "home in its used look";
    EXPECT_FALSE(g.step->ending()) << "the pour alone does not end the step";
    g.game.tap(g.path("bowl.bowlhit"));
    EXPECT_EQ(bowl->currentFrame(), 21) << "shut";
    EXPECT_EQ(g.loaderFrame(), 21);
    EXPECT_FALSE(hand->visible());
    EXPECT_TRUE(g.step->ending());
}

// The lid lies on the counter while the bowl is open; a child taps it to put it back. Like a tap on the bowl,
// a tap on the lid shuts the bowl once the poured item is home, and not before.
TEST_P(TapToPour, ATapOnTheLidLyingOnTheCounterPutsItBack) {
    BowlGame g(kCupcake);
    g.startStep(GetParam());
    auto bowl = g.step->bowl();
    std::string why;
    ASSERT_TRUE(playTurn(g, {0, Use::OpenBowl}, why)) << why;
    ASSERT_TRUE(g.waitOffered(1, 2000));
    g.dropOnBowl(1);
    g.game.tilt(0.5, 0, 0.8, 1200);
    ASSERT_TRUE(g.game.waitUntil([&] { return bowl->currentFrame() == 20; }, 3000));
    auto lid = bowl->find("lid");
    ASSERT_TRUE(lid);
    const auto onLid = lid->stageBounds().centre();
    EXPECT_FALSE(bowl->find("bowlhit")->stageBounds().contains(onLid)) << "the lid lies beside the bowl";
    g.game.move(onLid);
    g.game.press(onLid);  // while the item flies home
    g.game.release(onLid);
    EXPECT_EQ(bowl->currentFrame(), 20);
    ASSERT_TRUE(g.game.waitUntil([&] { return g.step->MMvar; }, 2000));
    g.game.move(onLid);
    g.game.press(onLid);
    g.game.release(onLid);
    EXPECT_EQ(bowl->currentFrame(), 21) << "shut";
    EXPECT_TRUE(g.step->ending());
}

// The toy stands 200 px beside the jug and the mixer, further than its arrow reaches: what it draws still
// points right up to the item's edge.
TEST(Recipe2Toy, PointsUpToTheJugAndTheMixerFromTwoHundredPixelsAway) {
    const struct {
        int lev;
        std::vector<Turn> before;
        int item;
    } cases[] = {{3, {}, 1}, {4, {{1, Use::Tilt}, {2, Use::Tilt}}, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.lev));
        BowlGame g(kCupcake);
        g.startStep(c.lev);
        for (const Turn& t : c.before) {
            std::string why;
            ASSERT_TRUE(playTurn(g, t, why)) << why;
        }
        ASSERT_TRUE(g.waitOffered(c.item));
        auto toy = g.step->child("toy");
        ASSERT_TRUE(g.game.waitUntil([&] { return !g.game.stage().tweens().isTweening(toy.get()); }, 2000));
        const double gap = testing_support::toyTipGap(g, *g.item(c.item));
        EXPECT_TRUE(gap > -40 && gap < 25) << "the toy's tip stands " << gap << " px from the item's edge";
        // A short stick ends plain: with its own arrowhead right by the toy's, the two read as a double
        // arrow.
        EXPECT_GE(testing_support::toyHeadsApart(g), 40) << "the stick's arrowhead stands by the toy's own";
    }
}

INSTANTIATE_TEST_SUITE_P(Recipe2, TapToPour, ::testing::Values(6, 7),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace bowl_tests
