// Recipe 3's step 13 pours the chocolate syrup alone into an empty bowl, and step 15 pours its six things
// into a bowl that holds it. A child plays them through the real game: the syrup must lie brown in the bowl
// (it grew a white heap, as flour does), and step 15's bowl start with it (it held a pink cream from nowhere).
#include <gtest/gtest.h>

#include "bowl/bowl_contents.h"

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

}  // namespace
}  // namespace bowl_tests
