// The bowls of recipes 5 and 6 show what was poured in: a child plays each bowl step through the real game, and after
// each item the colour of the bowl's contents on the screen (the heap in the middle, the pool beside it) is
// what that item makes of it.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bowl2_fixture.h"
#include "support/contents_colour.h"
#include "stage/stage.h"

namespace kessaup_tests {
namespace {

// The contents' colours and what a turn does to them.
using namespace testing_support::colours;

// Pink: red above green.
int pinkness(const Rgb& c) { return c[0] - c[1]; }

// Where in the bowl (its own px from its rim's middle) a turn is looked at: the middle, where the heap of
// dry things stands, or the left, where only what is wet shows (beside a small heap).
constexpr stage::Point kHeap{0, -4}, kPool{-75, -10};

const Expect kButter{"yellow as butter",
                     [](const Rgb&, const Rgb& c) { return sum(c) > 600 && c[1] > c[2] + 40; }};
const Expect kPale{"pale", [](const Rgb&, const Rgb& c) { return sum(c) > 650; }};
const Expect kMilk{"white milk over the bowl", [](const Rgb& b, const Rgb& c) {
                       return sum(c) > 700 && sum(c) > sum(b) + 40 && warmth(c) < 30;
                   }};
const Expect kYellower{"yellower than before", [](const Rgb& b, const Rgb& c) { return c[2] < b[2] - 15; }};
const Expect kYellow{"yellow as oil", [](const Rgb&, const Rgb& c) { return sum(c) > 520 && c[1] > c[2] + 70; }};
const Expect kYolk{"an egg's yolk", [](const Rgb&, const Rgb& c) { return c[0] > 230 && c[1] > c[2] + 90; }};
const Expect kPaler{"paler than before", [](const Rgb& b, const Rgb& c) { return sum(c) > sum(b) + 15; }};
const Expect kPinker{"pinker than before",
                     [](const Rgb& b, const Rgb& c) { return pinkness(c) > pinkness(b) + 15; }};

struct Turn {
    int item;
    stage::Point at;
    Expect expect;
};

struct ColourPlay {
    int recipe;
    int lev;
    std::vector<Turn> turns;
    // What the bowl holds before the first item, if anything (`item` unused).
    std::optional<Turn> before = std::nullopt;
};

void PrintTo(const ColourPlay& p, std::ostream* os) { *os << "recipe " << p.recipe << " level " << p.lev; }

const std::vector<ColourPlay>& plays() {
    static const std::vector<ColourPlay> kPlays = {
        // Flour and sugar, cocoa on the heap, the shaker's cocoa, mixed and stirred: a chocolate batter.
        {kessaup::kRecipe,
         3,
         {{1, kHeap, kWhite},
          {2, kHeap, kWhite},
          {3, kHeap, kBrowner},
          {4, kHeap, kStillBrown},
          {5, kHeap, kStillBrown},
          {6, kHeap, kStillBrown}}},
        // Butter and sugar heap up; milk, oil, vanilla, the pink syrup and the juice lie round them; mixed
        // and stirred, a cream batter.
        {kessaup::kRecipe,
         4,
         {{1, kHeap, kButter},
          {2, kHeap, kPale},
          {3, kPool, kMilk},
          {4, kPool, kYellower},
          {5, kPool, kPale},
          {6, kPool, kPinker},
          {7, kPool, kYellower},
          {8, kHeap, kCream},
          {9, kHeap, kCream}}},
        // The eggs of step 2 lie in the bowl; sugar on them, mixed: the yellow batter step 6 scoops.
        {kessaup::kRecipe, 5, {{1, kHeap, kWhite}, {2, kHeap, kYellow}}, Turn{0, kHeap, kYolk}},
        // Oil mixed: yellow from the pour on.
        {kessaup::kRecipe, 10, {{1, kPool, kYellow}, {2, kHeap, kYellow}}},
        // Flour and sugar, then milk round them, mixed.
        {kessaup::kRecipe, 11, {{1, kHeap, kWhite}, {2, kHeap, kWhite}, {3, kPool, kMilk}, {4, kHeap, kCream}}},
        // Recipe 6's step 11: butter, oil round it and its shakes, stirred; butter again and milk, which
        // pales the batter.
        {kessaup1::kRecipe,
         11,
         {{1, kHeap, kButter}, {2, kPool, kYellow}, {3, kHeap, kYellow}, {4, kHeap, kYellow}, {5, kHeap, kPaler}}},
    };
    return kPlays;
}

// The colours at the heap's and the pool's places as the screen shows them, with the items, the hint hand
// and the gesture card put aside for the look.
std::array<Rgb, 2> contents(Bowl2Game& g) {
    std::vector<stage::DisplayObjectPtr> aside{g.step->hand(), g.root().find("dis_screen")};
    for (int n = 1; n <= g.step->row().skeleton.itemCount; ++n) aside.push_back(g.item(n));
    const stage::Pixmap px = captureWithout(aside, [&] { return g.game.capture(); });
    return {colourAt(px, *g.step->bowl(), kHeap), colourAt(px, *g.step->bowl(), kPool)};
}

int place(stage::Point at) { return at.x == kHeap.x && at.y == kHeap.y ? 0 : 1; }

class SecondFormBowlColour : public ::testing::TestWithParam<ColourPlay> {};

TEST_P(SecondFormBowlColour, TheBowlShowsWhatWasPouredIn) {
    const ColourPlay& p = GetParam();
    Bowl2Game g;
    g.open(p.recipe, p.lev);
    ASSERT_TRUE(g.step);
    ASSERT_TRUE(g.waitOffered(1));
    const auto empty = contents(g);
    if (p.before) {
        const Rgb& c = empty[place(p.before->at)];
        EXPECT_TRUE(p.before->expect.holds(c, c))
            << "before the first item, not " << p.before->expect.what << ": rgb " << c[0] << "," << c[1] << ","
            << c[2];
    }
    auto before = empty;
    for (const auto& [item, at, expect] : p.turns) {
        SCOPED_TRACE(std::string("item ") + std::to_string(item) + ": " + expect.what);
        std::string why;
        ASSERT_TRUE(g.player->useItem(item, Gestures::Sensor, why)) << why;
        const auto after = contents(g);
        const Rgb &b = before[place(at)], &c = after[place(at)];
        EXPECT_TRUE(expect.holds(b, c)) << "rgb " << b[0] << "," << b[1] << "," << b[2] << " -> " << c[0] << ","
                                        << c[1] << "," << c[2];
        EXPECT_NE(c, empty[place(at)]) << "the bowl looks empty there";
        before = after;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, SecondFormBowlColour, ::testing::ValuesIn(plays()),
                         [](const ::testing::TestParamInfo<ColourPlay>& i) {
                             return "recipe" + std::to_string(i.param.recipe) + "_level" +
                                    std::to_string(i.param.lev);
                         });

}  // namespace
}  // namespace kessaup_tests
