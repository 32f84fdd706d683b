// A player cooks recipe 1's bowl steps through the real root clip, on virtual time.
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

namespace kessa_tests {
namespace {

struct LevelPlay {
    int lev;
    std::vector<Turn> turns;
    int endFrame;
    bool accelerometer = true;
};

const std::vector<LevelPlay> kLevels = {
    {6,
     {{1, Use::Tilt},
      {2, Use::Tilt},
      {0, Use::JarAndSpoon},
      {3, Use::Tilt},
      {4, Use::Shake},
      {5, Use::Mixer}},
     196},
    {7,
     {{1, Use::Tilt},
      {2, Use::Mixer},
      {3, Use::Tilt},
      {4, Use::TapOpenThenTilt},
      {5, Use::TapOpenThenTilt},
      {2, Use::Mixer}},
     181},
    {8, {{1, Use::Tilt}, {2, Use::Mixer}}, 101},
    {9,
     {{1, Use::Tilt}, {2, Use::Tilt}, {3, Use::TapOpenThenTilt}, {4, Use::TapOpenThenTilt}, {5, Use::Mixer}},
     151},
    {10, {{1, Use::Tilt}, {2, Use::Mixer}}, 81},
};

// The same plays on a device without an accelerometer, where taps stand for tilts and shakes.
std::vector<LevelPlay> withAndWithoutAccelerometer() {
    std::vector<LevelPlay> all = kLevels;
    for (LevelPlay p : kLevels) {
        p.accelerometer = false;
        all.push_back(p);
    }
    return all;
}

class EveryBowlStep : public ::testing::TestWithParam<LevelPlay> {};

TEST_P(EveryBowlStep, PlaysToTheStepEndWithItsEndTimings) {
    const LevelPlay& p = GetParam();
    BowlGame g;
    g.game.accelerometer().setSupported(p.accelerometer);
    g.startStep(p.lev);
    ASSERT_EQ(g.step->isSupported, p.accelerometer);
    std::weak_ptr<kessa::BowlStep> step = g.step;
    for (const Turn& t : p.turns) {
        std::string why;
        ASSERT_TRUE(playTurn(g, t, why)) << why;
    }
    ASSERT_EQ(g.bowlFrame(), p.endFrame);
    const double lastSegmentEnd = g.game.now();
    const auto [tilesAt, endAt] = watchStepEnd(g.game, step, 4000);
    ASSERT_GT(endAt, 0) << "the step never ended";
    EXPECT_NEAR(tilesAt - lastSegmentEnd, 1500, 70);
    EXPECT_NEAR(endAt - tilesAt, 800, 70);
    EXPECT_EQ(g.root().lev, p.lev + 1);
}

// An item is armed only where it rests: never while it slides in (it would be pulled away from the finger),
// and the mixer that comes back for its second use looks fresh, not used.
TEST_P(EveryBowlStep, ArmsItemsOnlyOnArrivalAndTheReturningMixerLooksFresh) {
    const LevelPlay& p = GetParam();
    BowlGame g;
    g.game.accelerometer().setSupported(p.accelerometer);
    g.startStep(p.lev);
    std::vector<std::string> armedOnTheWay;
    int mixerBackFrame = 0;
    double mixerBackAlpha = 0;
    auto watch = std::make_shared<int>(0);
    g.game.stage().addListener(stage::events::ENTER_FRAME, watch, "armWatch", [&](stage::Event&) {
        auto step = g.step;
        if (!step) return;
        for (int n = 1; n <= step->skeleton().itemCount; ++n) {
            auto it = step->item(n);
            if (it && it->buttonMode() && g.game.stage().tweens().isTweening(it.get()) && !step->dummy_mc)
                armedOnTheWay.push_back("item" + std::to_string(n) + " at x " + std::to_string(it->x()));
        }
        if (step->fr5 && !mixerBackFrame) {
            auto mixer = step->item(2);
            mixerBackFrame = mixer->currentFrame();
            mixerBackAlpha = mixer->alpha();
        }
    });
    for (const Turn& t : p.turns) {
        std::string why;
        ASSERT_TRUE(playTurn(g, t, why)) << why;
    }
    EXPECT_TRUE(armedOnTheWay.empty()) << armedOnTheWay.front();
    if (g.step->row().mixerTwice) {
        EXPECT_EQ(mixerBackFrame, 1) << "the mixer offered again shows its fresh look";
        EXPECT_EQ(mixerBackAlpha, 1);
    }
}

// On the desktop the accelerometer is keys (the Left arrow, S); a player with only a mouse finishes every
// bowl step by touch all the same, as on a device without one.
TEST_P(EveryBowlStep, WithKeysForTheSensorTheMouseAloneFinishesIt) {
    const LevelPlay& p = GetParam();
    if (!p.accelerometer) return;  // the touch-only device: the test above
    BowlGame g;
    g.game.accelerometer().setSupported(true);
    g.game.accelerometer().setKeyboard(true);
    g.byTouch = true;
    g.startStep(p.lev);
    ASSERT_TRUE(g.step->isSupported);
    for (const Turn& t : p.turns) {
        std::string why;
        ASSERT_TRUE(playTurn(g, t, why)) << why;
    }
    EXPECT_EQ(g.bowlFrame(), p.endFrame);
}

INSTANTIATE_TEST_SUITE_P(Recipe1, EveryBowlStep, ::testing::ValuesIn(withAndWithoutAccelerometer()),
                         [](const auto& info) {
                             return "level" + std::to_string(info.param.lev) +
                                    (info.param.accelerometer ? "" : "_byTouch");
                         });

}  // namespace
}  // namespace kessa_tests
