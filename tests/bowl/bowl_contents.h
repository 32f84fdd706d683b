// What the bowl colour tests read and do: the colours of a bowl's contents on the screen, where a heap or a
// pour lies and round it, and a step opened and played turn by turn as a child plays it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/bowl_game.h"
#include "support/contents_colour.h"

namespace bowl_tests {

using testing_support::BowlGame, testing_support::Turn, testing_support::Use;
using testing_support::colours::Rgb;

// Where in the bowl (its own px from its rim's middle) the contents are looked at: the middle, where a heap
// or what is poured on a batter lies, and the batter's edge, round what is poured on it.
constexpr stage::Point kMiddle{0, -10}, kRound{-95, -12};

// The screen with the items, the hint hand and the gesture card put aside for the look.
inline stage::Pixmap bowlOnly(BowlGame& g) {
    std::vector<stage::DisplayObjectPtr> aside{g.step->hand(), g.root().find("dis_screen")};
    for (int n = 1; n <= g.step->row().skeleton.itemCount; ++n) aside.push_back(g.item(n));
    return testing_support::colours::captureWithout(aside, [&] { return g.game.capture(); });
}

// The colours at both places, on that screen.
inline std::array<Rgb, 2> contents(BowlGame& g, const stage::DisplayObject& bowl) {
    const stage::Pixmap px = bowlOnly(g);
    return {testing_support::colours::colourAt(px, bowl, kMiddle), testing_support::colours::colourAt(px, bowl, kRound)};
}
inline std::array<Rgb, 2> contents(BowlGame& g) { return contents(g, *g.step->pourBowl()); }

inline std::string str(const Rgb& c) {
    return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
}
// The same colour to a child's eye.
inline bool same(const Rgb& a, const Rgb& b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 24) return false;
    return true;
}
#define EXPECT_SAME(a, b, what) EXPECT_TRUE(same(a, b)) << what << ": rgb " << str(a) << " is not " << str(b)

inline void play(BowlGame& g, const std::vector<Turn>& turns) {
    for (const Turn& t : turns) {
        std::string why;
        ASSERT_TRUE(playTurn(g, t, why)) << why;
    }
}

// Opens the recipe's step `lev` and waits until a child can start on it (the closed bowls are opened first).
inline void open(BowlGame& g, int lev) {
    g.startStep(lev);
    ASSERT_TRUE(g.step);
    if (g.step->row().form == steps::BowlForm::TapToPour) {
        ASSERT_NO_FATAL_FAILURE(play(g, {{0, Use::OpenBowl}}));
        ASSERT_TRUE(g.game.waitUntil([&] { return !g.step->bowl()->isPlaying(); }, 2000));
    }
    ASSERT_TRUE(g.waitOffered(1));
}

// A case's name from its recipe and level, for plays that carry both.
struct RecipeAndLevel {
    template <class Play>
    std::string operator()(const ::testing::TestParamInfo<Play>& i) const {
        return "recipe" + std::to_string(i.param.recipe) + "_level" + std::to_string(i.param.lev);
    }
};

}  // namespace bowl_tests
