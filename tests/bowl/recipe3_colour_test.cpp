// Recipe 3's step 13 pours the chocolate syrup alone into an empty bowl, and step 15 pours its six things
// into a bowl that holds it. A child plays them through the real game: the syrup must lie brown in the bowl
// (it grew a white heap, as flour does), and step 15's bowl start with it (it held a pink cream from nowhere).
#include <gtest/gtest.h>

#include <string>

#include "bowl/bowl_contents.h"
#include "stage/stage.h"

namespace bowl_tests {
namespace {

using namespace testing_support::colours;
constexpr int kCake = 3;

TEST(Recipe3Syrup, TheSyrupLiesBrownInTheBowlAndTheAnyOrderBowlHoldsIt) {
    std::array<Rgb, 2> syrup;
    {
        BowlGame g(kCake);
        ASSERT_NO_FATAL_FAILURE(open(g, 13));
        const auto empty = contents(g);
        ASSERT_NO_FATAL_FAILURE(play(g, {{1, Use::Tilt}}));
        syrup = contents(g);
        for (const Rgb& c : syrup) {
            EXPECT_TRUE(kStillBrown.holds(c, c)) << "the syrup poured, rgb " << str(c);
            EXPECT_TRUE(kBrowner.holds(empty[0], c)) << "the bowl was " << str(empty[0]) << ", now " << str(c);
        }
    }
    BowlGame g(kCake);
    ASSERT_NO_FATAL_FAILURE(open(g, 15));
    const auto before = contents(g);
    EXPECT_SAME(before[0], syrup[0], "step 15's bowl, in the middle");
    EXPECT_SAME(before[1], syrup[1], "and at the edge");
}

// How many pixels inside `box` (stage px) differ, to a child's eye, between two screens.
int changed(const stage::Pixmap& a, const stage::Pixmap& b, const stage::Rect& box) {
    const double scale = a.width / stage::Stage::kWidth;
    int n = 0;
    for (int y = static_cast<int>(box.y * scale); y < static_cast<int>(box.bottom() * scale); ++y) {
        for (int x = static_cast<int>(box.x * scale); x < static_cast<int>(box.right() * scale); ++x) {
            if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
            if (!same(testing_support::colours::rgbOf(a.at(x, y)), testing_support::colours::rgbOf(b.at(x, y)))) ++n;
        }
    }
    return n;
}

// Step 15's bowl goes back to its first frame after every pour: what each of the six items poured must still
// lie in it after the pours that came later (it showed the bare syrup again after every pour).
TEST(Recipe3AnyOrderBowl, WhatEachItemPouredStaysLyingInTheBowl) {
    BowlGame g(kCake);
    ASSERT_NO_FATAL_FAILURE(open(g, 15));
    const stage::Pixmap bare = bowlOnly(g);
    const int items = g.step->row().skeleton.itemCount;
    ASSERT_EQ(items, 6);
    for (int n = 1; n <= items; ++n) {
        ASSERT_NO_FATAL_FAILURE(play(g, {{n, Use::Tilt}}));
        const stage::Pixmap now = bowlOnly(g);
        for (int k = 1; k <= n; ++k) {
            auto mark = g.step->bowl()->child("poured" + std::to_string(k));
            ASSERT_TRUE(mark) << "the bowl has nothing to show for item " << k;
            EXPECT_GT(changed(bare, now, mark->stageBounds()), 40)
                << "after item " << n << "'s pour, nothing of item " << k << " lies in the bowl";
        }
    }
}

}  // namespace
}  // namespace bowl_tests
