// Recipe 2's batter goes from bowl to bowl: step 2 mixes it, step 3's jug shares it out between two bowls,
// steps 4 and 5 brown each with cocoa and syrup, steps 6 and 7 pour cream and the pink syrup on the
// chocolate. A child plays the steps one after the other through the real game; each bowl must start as the
// step before left it, and show what goes in.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "bowl/bowl_contents.h"

namespace bowl_tests {
namespace {

using namespace testing_support::colours;
using testing_support::BowlGame, testing_support::Use;
constexpr int kCupcake = 2;

TEST(Recipe2Batter, EachBowlStartsAsTheStepBeforeLeftItAndShowsWhatGoesIn) {
    // Step 2: flour, sugar, oil, vanilla and milk mixed, a cream batter.
    Rgb batter;
    {
        BowlGame g(kCupcake);
        ASSERT_NO_FATAL_FAILURE(open(g, 2));
        ASSERT_NO_FATAL_FAILURE(play(g, {{1, Use::Tilt},
                                         {2, Use::Tilt},
                                         {3, Use::Tilt},
                                         {4, Use::Tilt},
                                         {5, Use::Tilt},
                                         {6, Use::Mixer}}));
        batter = contents(g)[0];
        ASSERT_TRUE(kCream.holds(batter, batter)) << "step 2 mixes a cream batter, not rgb " << str(batter);
    }
    // Step 3: the jug pours that batter into each of the two bowls.
    {
        BowlGame g(kCupcake);
        ASSERT_NO_FATAL_FAILURE(open(g, 3));
        for (const char* which : {"the first bowl", "the second bowl"}) {
            SCOPED_TRACE(which);
            const stage::DisplayObjectPtr bowl =
                g.step->nVvar ? g.step->child("bowl1") : stage::DisplayObjectPtr(g.step->bowl());
            const Rgb empty = contents(g, *bowl)[0];
            ASSERT_NO_FATAL_FAILURE(play(g, {{1, Use::Tilt}}));
            const Rgb poured = contents(g, *bowl)[0];
            EXPECT_NE(poured, empty) << "the bowl looks empty after the pour";
            EXPECT_SAME(poured, batter, "the jug's batter");
            if (g.step->nVvar) continue;
            // The first bowl goes and the second takes its place.
            ASSERT_TRUE(g.waitOffered(1));
        }
    }
    // Steps 4 and 5: each bowl holds the jug's batter; cocoa heaps up on it, the syrup pools round the heap,
    // and mixing makes a chocolate batter of all of it, to the bowl's edge.
    Rgb chocolate;
    for (const int lev : {4, 5}) {
        SCOPED_TRACE("level " + std::to_string(lev));
        BowlGame g(kCupcake);
        ASSERT_NO_FATAL_FAILURE(open(g, lev));
        auto before = contents(g);
        EXPECT_SAME(before[0], batter, "before the first item, the jug's batter in the middle");
        EXPECT_SAME(before[1], batter, "and at the edge");
        ASSERT_NO_FATAL_FAILURE(play(g, {{1, Use::Tilt}}));
        auto after = contents(g);
        EXPECT_TRUE(kBrowner.holds(before[0], after[0])) << "the cocoa's heap: rgb " << str(after[0]);
        EXPECT_SAME(after[1], batter, "the batter round the cocoa");
        ASSERT_NO_FATAL_FAILURE(play(g, {{2, Use::Tilt}}));
        after = contents(g);
        EXPECT_TRUE(kStillBrown.holds(after[0], after[0])) << "rgb " << str(after[0]);
        EXPECT_SAME(after[1], batter, "the batter round the syrup");
        ASSERT_NO_FATAL_FAILURE(play(g, {{3, Use::Mixer}}));
        after = contents(g);
        for (const Rgb& c : after) EXPECT_TRUE(kStillBrown.holds(c, c)) << "mixed, rgb " << str(c);
        EXPECT_SAME(after[0], after[1], "mixed all through");
        chocolate = after[1];
    }
    // Steps 6 and 7: the bowl opens on that chocolate batter; what is poured lies in its middle in its own
    // colour, and the chocolate stays round it.
    const struct {
        int lev;
        Expect poured;
    } taps[] = {
        {6,
         {"the cream, paler than the chocolate",
          [](const Rgb& b, const Rgb& c) { return sum(c) > sum(b) + 150 && warmth(c) < warmth(b); }}},
        {7,
         {"the pink syrup, pinker than the chocolate",
          [](const Rgb& b, const Rgb& c) { return c[0] - c[1] > b[0] - b[1] + 40 && c[2] > b[2] + 40; }}},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE("level " + std::to_string(t.lev));
        BowlGame g(kCupcake);
        ASSERT_NO_FATAL_FAILURE(open(g, t.lev));
        const auto before = contents(g);
        EXPECT_SAME(before[0], chocolate, "opened, the chocolate batter of steps 4 and 5");
        EXPECT_SAME(before[1], chocolate, "to the edge");
        ASSERT_NO_FATAL_FAILURE(play(g, {{1, Use::Tilt}}));
        const auto after = contents(g);
        EXPECT_TRUE(t.poured.holds(before[0], after[0])) << t.poured.what << ": rgb " << str(after[0]);
        EXPECT_SAME(after[1], chocolate, "the chocolate round it");
        ASSERT_NO_FATAL_FAILURE(play(g, {{0, Use::ShutBowl}}));
    }
}

}  // namespace
}  // namespace bowl_tests
