// The bowl step's scripted player over every first-form row of every recipe: each step played through the
// real game from its start to its step end, on a device with an accelerometer, on one without, and on the
// desktop where keys stand for the sensor and the mouse alone must do.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kessa/rows.h"
#include "kessaCake/bowl_rows.h"
#include "kessaCup/bowl_rows.h"
#include "support/bowl_game.h"
#include "support/step_end_watch.h"

namespace bowl_tests {
namespace {

using testing_support::BowlGame;
using testing_support::Turn;
using testing_support::Use;

struct LevelPlay {
    int recipe;
    int lev;
    std::vector<Turn> turns;
    int endFrame;
    bool accelerometer = true;
};

const std::vector<LevelPlay>& levels() {
    static const std::vector<LevelPlay> kLevels = {
        // Recipe 1.
        {1,
         6,
         {{1, Use::Tilt},
          {2, Use::Tilt},
          {0, Use::JarAndSpoon},
          {3, Use::Tilt},
          {4, Use::Shake},
          {5, Use::Mixer}},
         196},
        {1,
         7,
         {{1, Use::Tilt},
          {2, Use::Mixer},
          {3, Use::Tilt},
          {4, Use::TapOpenThenTilt},
          {5, Use::TapOpenThenTilt},
          {2, Use::Mixer}},
         181},
        {1, 8, {{1, Use::Tilt}, {2, Use::Mixer}}, 101},
        {1,
         9,
         {{1, Use::Tilt},
          {2, Use::Tilt},
          {3, Use::TapOpenThenTilt},
          {4, Use::TapOpenThenTilt},
          {5, Use::Mixer}},
         151},
        {1, 10, {{1, Use::Tilt}, {2, Use::Mixer}}, 81},
        // Recipe 3.
        {3, 2, {{1, Use::Tilt}, {2, Use::Tilt}, {3, Use::Tilt}, {4, Use::Mixer}}, 101},
        {3,
         5,
         {{1, Use::Tilt},
          {2, Use::Tilt},
          {3, Use::Tilt},
          {0, Use::JarAndSpoon},
          {4, Use::Shake},
          {5, Use::Tilt},
          {6, Use::Mixer}},
         161},
        {3,
         6,
         {{1, Use::Tilt}, {2, Use::Tilt}, {3, Use::Tilt}, {4, Use::Tilt}, {5, Use::Tilt}, {6, Use::Mixer}},
         121},
        {3,
         11,
         {{1, Use::Tilt},
          {2, Use::Tilt},
          {3, Use::Shake},
          {4, Use::Tilt},
          {5, Use::Tilt},
          {6, Use::Tilt},
          {7, Use::Tilt},
          {8, Use::Mixer}},
         181},
        {3, 13, {{1, Use::Tilt}}, 20},
        // Any order: here from the back.
        {3,
         15,
         {{6, Use::Tilt}, {3, Use::Tilt}, {5, Use::Tilt}, {1, Use::Tilt}, {4, Use::Tilt}, {2, Use::Tilt}},
         30},
        // Recipe 2.
        {2,
         2,
         {{1, Use::Tilt}, {2, Use::Tilt}, {3, Use::Tilt}, {4, Use::Tilt}, {5, Use::Tilt}, {6, Use::Mixer}},
         151},
        // The jug: into the first bowl, then into the second.
        {2, 3, {{1, Use::Tilt}, {1, Use::Tilt}}, 10},
        {2, 4, {{1, Use::Tilt}, {2, Use::Tilt}, {3, Use::Mixer}}, 51},
        {2, 5, {{1, Use::Tilt}, {2, Use::Tilt}, {3, Use::Mixer}}, 51},
        {2, 6, {{0, Use::OpenBowl}, {1, Use::Tilt}, {0, Use::ShutBowl}}, 21},
        {2, 7, {{0, Use::OpenBowl}, {1, Use::Tilt}, {0, Use::ShutBowl}}, 21},
    };
    return kLevels;
}

void PrintTo(const LevelPlay& p, std::ostream* os) {
    *os << testing_support::stepClassName(p.recipe, p.lev) << (p.accelerometer ? "" : " by touch");
}

// The same plays on a device without an accelerometer, where taps stand for tilts and shakes.
std::vector<LevelPlay> withAndWithoutAccelerometer() {
    std::vector<LevelPlay> all = levels();
    for (LevelPlay p : levels()) {
        p.accelerometer = false;
        all.push_back(p);
    }
    return all;
}

void playAll(BowlGame& g, const LevelPlay& p) {
    for (const Turn& t : p.turns) {
        std::string why;
        ASSERT_TRUE(playTurn(g, t, why)) << why;
    }
}

// The play's step opened on a device with or without an accelerometer.
void openOnItsDevice(BowlGame& g, const LevelPlay& p) {
    g.game.accelerometer().setSupported(p.accelerometer);
    g.startStep(p.lev);
}

class EveryBowlStep : public ::testing::TestWithParam<LevelPlay> {};

TEST_P(EveryBowlStep, PlaysToTheStepEndWithItsEndTimings) {
    const LevelPlay& p = GetParam();
    BowlGame g(p.recipe);
    openOnItsDevice(g, p);
    ASSERT_TRUE(g.step);
    ASSERT_EQ(g.step->isSupported, p.accelerometer);
    std::weak_ptr<steps::BowlStep> step = g.step;
    // When the bowl last came to its end frame: a short last pour may end before the player's tilt is over.
    double lastSegmentEnd = 0;
    int frameBefore = 0;
    auto watch = std::make_shared<int>(0);
    g.game.stage().addListener(stage::events::ENTER_FRAME, watch, "endWatch", [&](stage::Event&) {
        if (auto s = step.lock()) {
            const int f = s->pourBowl()->currentFrame();
            if (f == p.endFrame && frameBefore != f) lastSegmentEnd = g.game.now();
            frameBefore = f;
        }
    });
    playAll(g, p);
    ASSERT_EQ(g.pourFrame(), p.endFrame);
    const auto& row = g.step->skeleton();
    const bool endsOnTap = p.turns.back().use == Use::ShutBowl;
    // The used item flies home, then the end: the tiles, a wait, the recipe's step end, once. (The last pour
    // may still run when the player's move is over.)
    const auto seen = testing_support::watchStepEnd(g.game, step, 5000, 1500);
    const double endBegins = lastSegmentEnd + (endsOnTap ? 0 : row.returnSeconds * 1000);
    testing_support::expectStepEnd(seen, row.end, endBegins, p.lev);
}

// An item is armed only where it rests: never while it slides in (it would be pulled away from the finger),
// and the mixer that comes back for its second use looks fresh, not used.
TEST_P(EveryBowlStep, ArmsItemsOnlyOnArrivalAndTheReturningMixerLooksFresh) {
    const LevelPlay& p = GetParam();
    BowlGame g(p.recipe);
    openOnItsDevice(g, p);
    ASSERT_TRUE(g.step);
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
    playAll(g, p);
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
    if (!p.accelerometer) return;  // the touch-only device: the tests above
    BowlGame g(p.recipe);
    g.game.accelerometer().setSupported(true);
    g.game.accelerometer().setKeyboard(true);
    g.byTouch = true;
    g.startStep(p.lev);
    ASSERT_TRUE(g.step);
    ASSERT_TRUE(g.step->isSupported);
    playAll(g, p);
    EXPECT_EQ(g.pourFrame(), p.endFrame);
}

INSTANTIATE_TEST_SUITE_P(FirstForm, EveryBowlStep, ::testing::ValuesIn(withAndWithoutAccelerometer()),
                         [](const auto& info) {
                             return "recipe" + std::to_string(info.param.recipe) + "_level" +
                                    std::to_string(info.param.lev) +
                                    (info.param.accelerometer ? "" : "_byTouch");
                         });

// How much of the offered item `n` the hint hand covers, once it rests at its place (not sliding its drag),
// where all are on offer of the lowest-numbered one left; `pointedAt` is the item it points at (0: none).
double coveredByTheHint(BowlGame& g, int n, int& pointedAt) {
    pointedAt = 0;
    for (int m = 1; m <= g.step->skeleton().itemCount && g.anyOrder() && !pointedAt; ++m)
        if (g.item(m)->currentFrame() == 1) pointedAt = m;
    if (!g.anyOrder()) pointedAt = n;
    if (!pointedAt || !g.handPointsAt(pointedAt)) {
        pointedAt = 0;
        return 1;
    }
    auto hand = g.step->hand();
    auto it = g.item(pointedAt);
    const auto shown = g.game.capture();
    hand->setVisible(false);
    const auto bare = g.game.capture();
    it->setVisible(false);
    const auto gone = g.game.capture();
    it->setVisible(true);
    hand->setVisible(true);
    int drawn = 0, covered = 0;
    for (size_t i = 0; i < bare.pixels.size(); ++i) {
        if (bare.pixels[i] == gone.pixels[i]) continue;
        ++drawn;
        covered += shown.pixels[i] != bare.pixels[i] ? 1 : 0;
    }
    return drawn ? static_cast<double>(covered) / drawn : 1;
}

// The hint over an offered item leaves the item in sight: a hand whose palm lies over a small bottle or a
// whisk hides what the child is to take. Its finger still comes down on the item, where a press takes it.
TEST_P(EveryBowlStep, TheOffersHintLeavesTheItemInSight) {
    const LevelPlay& p = GetParam();
    BowlGame g(p.recipe);
    openOnItsDevice(g, p);
    ASSERT_TRUE(g.step);
    for (const Turn& t : p.turns) {
        if (t.item) {
            SCOPED_TRACE("item " + std::to_string(t.item));
            auto hint = std::dynamic_pointer_cast<steps::HintHand>(g.step->hand());
            ASSERT_TRUE(hint);
            ASSERT_TRUE(g.game.waitUntil(
                [&] {
                    auto tip = hint->fingertip();
                    return g.offered(t.item) && tip && tip->parent() && tip->parent()->x() == 0 &&
                           tip->parent()->y() == 0;
                },
                8000));
            int n = 0;
            const double covered = coveredByTheHint(g, t.item, n);
            ASSERT_GT(n, 0) << "the hint points at no item on offer";
            EXPECT_LT(covered, 0.25) << "the hand covers " << static_cast<int>(covered * 100) << "% of item " << n;
            const auto tip = hint->fingertip()->stageBounds().centre();
            EXPECT_TRUE(g.touchesInView(tip, "item" + std::to_string(n)))
                << "the finger at " << tip.x << "," << tip.y << " is off item " << n;
        }
        std::string why;
        ASSERT_TRUE(playTurn(g, t, why)) << why;
    }
}

// Every first-form row of every recipe has its play here.
TEST(EveryBowlStep, CoversEveryRow) {
    std::vector<std::string> rows;
    for (const auto& [name, row] : kessa::bowlRows()) rows.push_back(name);
    for (const auto& [name, row] : kessaCake::bowlRows()) rows.push_back(name);
    for (const auto& [name, row] : kessaCup::bowlRows()) rows.push_back(name);
    for (const std::string& name : rows) {
        bool played = false;
        for (const LevelPlay& p : levels()) played |= testing_support::stepClassName(p.recipe, p.lev) == name;
        EXPECT_TRUE(played) << name << " has no play";
    }
}

}  // namespace
}  // namespace bowl_tests
