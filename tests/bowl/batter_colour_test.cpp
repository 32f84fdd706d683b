// The bowls of recipes 1 and 3 show what was poured in: a child plays each bowl step through the real game,
// and after each item the colour of the bowl's contents on the screen is what that item makes of it.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "bowl/bowl_contents.h"
#include "support/bowl_game.h"
#include "support/contents_colour.h"

namespace bowl_tests {
namespace {

using testing_support::BowlGame;
using testing_support::Turn;
using testing_support::Use;

// The contents' colours and what a turn does to them.
using namespace testing_support::colours;

const Expect kPale{"pale as milk", [](const Rgb&, const Rgb& c) { return sum(c) > 700 && c[2] > 215; }};

struct ColourPlay {
    int recipe;
    int lev;
    std::vector<std::pair<Turn, Expect>> turns;
};

void PrintTo(const ColourPlay& p, std::ostream* os) { *os << "recipe " << p.recipe << " level " << p.lev; }

const std::vector<ColourPlay>& plays() {
    static const std::vector<ColourPlay> kPlays = {
        // Flour and sugar, a spoon of cocoa, milk, cocoa shaken in: a chocolate batter.
        {1,
         6,
         {{{1, Use::Tilt}, kWhite},
          {{2, Use::Tilt}, kWhite},
          {{0, Use::JarAndSpoon}, kBrowner},
          {{3, Use::Tilt}, kStillBrown},
          {{4, Use::Shake}, kStillBrown},
          {{5, Use::Mixer}, kStillBrown}}},
        // Flour mixed: a cream batter.
        {1, 8, {{{1, Use::Tilt}, kWhite}, {{2, Use::Mixer}, kCream}}},
        // Milk whisked: it stays pale, and shows in the bowl as soon as it is poured.
        {1, 10, {{{1, Use::Tilt}, kPale}, {{2, Use::Mixer}, kPale}}},
        // Recipe 3: flour and sugar, then cocoa on the heap.
        {3, 5, {{{1, Use::Tilt}, kWhite}, {{2, Use::Tilt}, kWhite}, {{3, Use::Tilt}, kBrowner}}},
        // Recipe 3: flour and butter, then cocoa shaken in; mixed, it is a chocolate batter.
        {3,
         11,
         {{{1, Use::Tilt}, kWhite},
          {{2, Use::Tilt}, kWhite},
          {{3, Use::Shake}, kBrowner},
          {{4, Use::Tilt}, kStillBrown},
          {{5, Use::Tilt}, kStillBrown},
          {{6, Use::Tilt}, kStillBrown},
          {{7, Use::Tilt}, kStillBrown},
          {{8, Use::Mixer}, kStillBrown}}},
    };
    return kPlays;
}

// The colour of the bowl's contents as the screen shows it, the hint hand put aside for the look.
Rgb contents(BowlGame& g) {
    auto hand = g.step->hand();
    const bool handShown = hand && hand->visible();
    if (hand) hand->setVisible(false);
    const stage::Pixmap px = g.game.capture();
    if (hand) hand->setVisible(handShown);
    const stage::Point p = g.step->bowl()->localToGlobal({0, -4});
    return rgbOf(px.at(static_cast<int>(p.x * px.width / 1280.0), static_cast<int>(p.y * px.height / 768.0)));
}

class BatterColour : public ::testing::TestWithParam<ColourPlay> {};

TEST_P(BatterColour, TheBowlShowsWhatWasPouredIn) {
    const ColourPlay& p = GetParam();
    BowlGame g(p.recipe);
    g.startStep(p.lev);
    ASSERT_TRUE(g.step);
    ASSERT_TRUE(g.waitOffered(1));
    const Rgb empty = contents(g);
    Rgb before = empty;
    for (const auto& [turn, expect] : p.turns) {
        SCOPED_TRACE(std::string("item ") + std::to_string(turn.item) + ": " + expect.what);
        std::string why;
        ASSERT_TRUE(playTurn(g, turn, why)) << why;
        const Rgb after = contents(g);
        EXPECT_TRUE(expect.holds(before, after))
            << "rgb " << before[0] << "," << before[1] << "," << before[2] << " -> " << after[0] << ","
            << after[1] << "," << after[2];
        EXPECT_NE(after, empty) << "the bowl looks empty";
        before = after;
    }
}

INSTANTIATE_TEST_SUITE_P(Recipes, BatterColour, ::testing::ValuesIn(plays()), RecipeAndLevel());

}  // namespace
}  // namespace bowl_tests
