// A player cooks recipe 1's bowl steps through the real root clip, on virtual time (every bowl step of every
// recipe is played to its end in tests/bowl).
#include <algorithm>
#include <cmath>

#include "bowl_fixture.h"

namespace kessa_tests {
namespace {

// The step's own timeline: 1000 ms first delay, 2 s bowl scale-in, 1 s slide of the first item.
constexpr double kFirstOfferMs = 1000 + 2000 + 1000;

TEST(BowlPlay, Level8FromItsStartToTheStepEnd) {
    BowlGame g;
    g.startStep(8);
    auto& game = g.game;
    std::weak_ptr<kessa::BowlStep> step = g.step;

    // The bowl pops in, then the flour slides in and is offered.
    EXPECT_DOUBLE_EQ(g.step->bowl()->scaleX(), 0);
    ASSERT_TRUE(g.waitOffered(1));
    EXPECT_NEAR(game.now() - g.madeAt, kFirstOfferMs, 100);
    EXPECT_NEAR(g.item(1)->x(), 896, 0.5);
    EXPECT_NEAR(g.step->bowl()->scaleX(), g.step->bx, 1e-9);

    // Flour onto the bowl: it waits above it and the tilt hint shows.
    g.dropOnBowl(1);
    EXPECT_EQ(g.step->dummy_mc, g.item(1));
    EXPECT_NEAR(g.item(1)->x(), g.step->bowl()->x() + 50, 0.5);
    EXPECT_EQ(g.hintFrame(), 1);
    EXPECT_EQ(g.bowlFrame(), 1);

    // Tilting pours it: the bag turns for 1 s, then the bowl plays its pour to frame 40.
    game.tilt(0.5, 0, 0.8, 1200);
    EXPECT_FALSE(g.item(1)->visible());
    const auto played = game.sound().played();
    EXPECT_NE(std::find(played.begin(), played.end(), "powder2"), played.end()) << "the bowl sounds its pour";
    ASSERT_TRUE(game.waitUntil([&] { return g.bowlFrame() == 40; }, 3000));
    // The used bag comes back showing its used look, the group changes, the mixer slides in.
    EXPECT_EQ(g.item(1)->currentFrame(), 2);
    ASSERT_TRUE(g.waitOffered(2, 4000));
    EXPECT_FALSE(g.item(1)->visible());
    EXPECT_NEAR(g.item(2)->x(), 910, 0.5);

    // The mixer goes in; the bowl moves one frame and asks for hold to mix.
    g.dropOnBowl(2);
    EXPECT_FALSE(g.item(2)->visible());
    ASSERT_TRUE(game.waitUntil([&] { return g.bowlFrame() == 41; }, 500));
    EXPECT_EQ(g.hintFrame(), 3);
    game.wait(150);
    const size_t before = game.sound().calls().size();
    ASSERT_TRUE(g.holdUntilFrame(101));
    bool looped = false;
    for (size_t i = before; i < game.sound().calls().size(); ++i) {
        looped |= game.sound().calls()[i].id == "mixer" && game.sound().calls()[i].loops != 0;
    }
    EXPECT_TRUE(looped) << "the mixer loops while the finger is held";
    const double lastSegmentEnd = game.now();
    EXPECT_EQ(g.loaderFrame(), 101);

    // 1 s return of the mixer, 500 ms, the tiles, 800 ms, the step end.
    double tilesAt = 0, endAt = 0;
    auto tile = std::dynamic_pointer_cast<stage::Clip>(g.root().find("screen_mc.mc.s16"));
    ASSERT_TRUE(tile);
    const int tileRest = tile->currentFrame();
    ASSERT_TRUE(game.waitUntil(
        [&] {
            if (!tilesAt && tile->currentFrame() != tileRest) tilesAt = game.now();
            if (!endAt && g.root().bgClip() != step.lock()) endAt = game.now();
            return endAt > 0;
        },
        4000));
    EXPECT_EQ(g.step->nxtVar, 2) << "the end offers nothing more";
    EXPECT_FALSE(g.step->hand()->visible());
    g.step.reset();
    EXPECT_NEAR(tilesAt - lastSegmentEnd, 1500, 70);
    EXPECT_NEAR(endAt - tilesAt, 800, 70);
    EXPECT_EQ(g.root().lev, 9);
    game.wait(100);
    EXPECT_TRUE(step.expired()) << "the root let the finished step go";
}

}  // namespace
}  // namespace kessa_tests
