// The first form's bowls of recipes 1, 2 and 3 show what was poured in as it lies: a child plays each bowl step
// through the real game, and after every liquid the bowl's opening shows that liquid in its own colour (it
// went into the heap, which stayed as it was), still there after the pours that follow, until the mixer
// mixes it. And an item home from its pour looks used, as the other poured items do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "bowl/bowl_contents.h"
#include "stage/stage.h"

namespace bowl_tests {
namespace {

using namespace testing_support::colours;

struct Liquid {
    const char* what;
    std::function<bool(const Rgb&)> is;
};
const Liquid kMilk{"milk, white", [](const Rgb& c) { return sum(c) > 700 && c[2] > 215; }};
const Liquid kCream{"cream, ivory", [](const Rgb& c) { return sum(c) > 620 && c[0] > 235 && c[0] - c[2] > 40; }};
const Liquid kOil{"oil, yellow", [](const Rgb& c) { return c[0] > 200 && c[1] > 170 && c[1] - c[2] > 70; }};
const Liquid kDark{"vanilla or syrup, dark brown", [](const Rgb& c) { return warmth(c) > 40 && sum(c) < 450; }};

struct Pour {
    Turn turn;
    const Liquid* liquid = nullptr;  // none: a dry thing, the jar's spoonful or the mixer
};
struct PourPlay {
    int recipe;
    int lev;
    std::vector<Pour> pours;
};
void PrintTo(const PourPlay& p, std::ostream* os) { *os << "recipe " << p.recipe << " level " << p.lev; }

const std::vector<PourPlay>& plays() {
    static const std::vector<PourPlay> kPlays = {
        {1,
         6,
         {{{1, Use::Tilt}},
          {{2, Use::Tilt}},
          {{0, Use::JarAndSpoon}},
          {{3, Use::Tilt}, &kMilk},
          {{4, Use::Shake}},
          {{5, Use::Mixer}}}},
        // Milk and oil go onto the batter the first mixing made.
        {1,
         7,
         {{{1, Use::Tilt}},
          {{2, Use::Mixer}},
          {{3, Use::Tilt}},
          {{4, Use::TapOpenThenTilt}, &kMilk},
          {{5, Use::TapOpenThenTilt}, &kOil},
          {{2, Use::Mixer}}}},
        {1,
         9,
         {{{1, Use::Tilt}},
          {{2, Use::Tilt}},
          {{3, Use::TapOpenThenTilt}, &kMilk},
          {{4, Use::TapOpenThenTilt}, &kOil},
          {{5, Use::Mixer}}}},
        {1, 10, {{{1, Use::Tilt}, &kMilk}, {{2, Use::Mixer}}}},
        {2,
         2,
         {{{1, Use::Tilt}},
          {{2, Use::Tilt}},
          {{3, Use::Tilt}, &kOil},
          {{4, Use::Tilt}, &kDark},
          {{5, Use::Tilt}, &kMilk},
          {{6, Use::Mixer}}}},
        {3, 2, {{{1, Use::Tilt}}, {{2, Use::Tilt}, &kOil}, {{3, Use::Tilt}, &kMilk}, {{4, Use::Mixer}}}},
        {3,
         6,
         {{{1, Use::Tilt}, &kMilk},
          {{2, Use::Tilt}, &kCream},
          {{3, Use::Tilt}, &kOil},
          {{4, Use::Tilt}, &kDark},
          {{5, Use::Tilt}},
          {{6, Use::Mixer}}}},
        {3,
         11,
         {{{1, Use::Tilt}},
          {{2, Use::Tilt}},
          {{3, Use::Shake}},
          {{4, Use::Tilt}, &kDark},
          {{5, Use::Tilt}, &kMilk},
          {{6, Use::Tilt}, &kCream},
          {{7, Use::Tilt}, &kDark},
          {{8, Use::Mixer}}}},
        // The syrup alone in the empty bowl.
        {3, 13, {{{1, Use::Tilt}, &kDark}}},
    };
    return kPlays;
}

// Calls `each` with every screen pixel inside the bowl's opening (the bowl's own px round its rim's middle).
template <class Each>
void overTheOpening(const stage::Pixmap& px, const stage::DisplayObject& bowl, Each each) {
    const stage::Point a = bowl.localToGlobal({-116, -32}), b = bowl.localToGlobal({116, 14});
    const double sx = px.width / stage::Stage::kWidth, sy = px.height / stage::Stage::kHeight;
    for (int y = std::max(0, int(a.y * sy)); y < std::min(px.height, int(b.y * sy)); ++y)
        for (int x = std::max(0, int(a.x * sx)); x < std::min(px.width, int(b.x * sx)); ++x) each(x, y);
}

// The pixels of the opening that show the liquid now and did not, to a child's eye, before it was poured.
int newlyShowing(const stage::Pixmap& was, const stage::Pixmap& now, const stage::DisplayObject& bowl,
                 const Liquid& l) {
    int n = 0;
    overTheOpening(now, bowl, [&](int x, int y) {
        const Rgb c = rgbOf(now.at(x, y));
        n += l.is(c) && !same(rgbOf(was.at(x, y)), c) ? 1 : 0;
    });
    return n;
}

// At least this many stage px of a liquid's colour: a pool a child sees.
constexpr double kPoolPx = 600;

class WhatLies : public ::testing::TestWithParam<PourPlay> {};

TEST_P(WhatLies, EachLiquidPouredShowsInItsColourUntilItIsMixed) {
    const PourPlay& p = GetParam();
    BowlGame g(p.recipe);
    ASSERT_NO_FATAL_FAILURE(open(g, p.lev));
    const auto& bowl = *g.step->pourBowl();
    // The liquids lying in the bowl, each with the bowl as it looked before it was poured.
    std::vector<std::pair<const Liquid*, stage::Pixmap>> lying;
    for (const Pour& pour : p.pours) {
        const stage::Pixmap before = bowlOnly(g);
        ASSERT_NO_FATAL_FAILURE(play(g, {pour.turn}));
        const stage::Pixmap now = bowlOnly(g);
        const double px = double(now.width) * now.height / (stage::Stage::kWidth * stage::Stage::kHeight);
        if (pour.turn.use == Use::Mixer) {
            lying.clear();
            continue;
        }
        if (pour.liquid) lying.emplace_back(pour.liquid, before);
        for (const auto& [liquid, was] : lying) {
            EXPECT_GT(newlyShowing(was, now, bowl, *liquid), kPoolPx * px)
                << liquid->what << " does not show in the bowl after item " << pour.turn.item << "'s turn";
        }
    }
}

// How much `thing` stands out on the screen where it is: the colour it adds over what lies behind it, summed
// over its box (the hint hand and the gesture card put aside).
double inkOf(BowlGame& g, const stage::DisplayObjectPtr& thing) {
    const std::vector<stage::DisplayObjectPtr> aside{g.step->hand(), g.root().find("dis_screen")};
    const auto capture = [&] { return g.game.capture(); };
    const stage::Pixmap with = testing_support::colours::captureWithout(aside, capture);
    auto also = aside;
    also.push_back(thing);
    const stage::Pixmap without = testing_support::colours::captureWithout(also, capture);
    const stage::Rect box = thing->stageBounds();
    const double sx = with.width / stage::Stage::kWidth, sy = with.height / stage::Stage::kHeight;
    double ink = 0;
    for (int y = std::max(0, int(box.y * sy)); y < std::min(with.height, int(box.bottom() * sy)); ++y) {
        for (int x = std::max(0, int(box.x * sx)); x < std::min(with.width, int(box.right() * sx)); ++x) {
            const Rgb a = rgbOf(with.at(x, y)), b = rgbOf(without.at(x, y));
            for (int c = 0; c < 3; ++c) ink += std::abs(a[c] - b[c]);
        }
    }
    return ink;
}

// Every item poured in comes home looking used, faded beside what is still to pour, for as long as it stays
// in sight (the syrup's bottle, opened to pour, stood at full colour beside the mixer).
TEST_P(WhatLies, EveryItemHomeFromItsPourLooksUsed) {
    const PourPlay& p = GetParam();
    BowlGame g(p.recipe);
    ASSERT_NO_FATAL_FAILURE(open(g, p.lev));
    std::vector<std::pair<int, double>> poured;  // each poured item and its ink as it was offered
    for (size_t k = 0; k < p.pours.size(); ++k) {
        const Turn& t = p.pours[k].turn;
        if (t.item > 0 && t.use != Use::Mixer) {
            ASSERT_TRUE(g.waitOffered(t.item));
            poured.emplace_back(t.item, inkOf(g, g.item(t.item)));
        }
        ASSERT_NO_FATAL_FAILURE(play(g, {t}));
        // Looked at when the next thing is offered, or, after the last turn, once everything is home.
        if (k + 1 < p.pours.size() && p.pours[k + 1].turn.item > 0) {
            ASSERT_TRUE(g.waitOffered(p.pours[k + 1].turn.item));
        } else if (k + 1 == p.pours.size()) {
            ASSERT_TRUE(g.game.waitUntil(
                [&] {
                    for (int n = 1; n <= g.step->row().skeleton.itemCount; ++n)
                        if (g.game.stage().tweens().isTweening(g.item(n).get())) return false;
                    return true;
                },
                3000));
        } else {
            continue;
        }
        for (const auto& [n, fresh] : poured) {
            auto it = g.item(n);
            if (!it->visible() || it->alpha() < 0.05) continue;
            EXPECT_LT(inkOf(g, it), 0.75 * fresh)
                << "item " << n << " stands at home after its pour as it stood before (after item " << t.item
                << "'s turn)";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Recipes, WhatLies, ::testing::ValuesIn(plays()), RecipeAndLevel());

}  // namespace
}  // namespace bowl_tests
