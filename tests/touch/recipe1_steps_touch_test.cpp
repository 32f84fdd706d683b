// Recipe 1's steps and what a finger can hit on them, two ways:
// - each step reached as a player reaches it (start page, menu, recipe button) with every real step class
//   and left waiting for the player: every pressable target it offers meanwhile (the first thing to press
//   or drag, and what a step offers by itself after a while) is measured the way a touch reaches it;
// - the whole recipe played by the scripted player, every target measured at each moment the player acts
//   (the knife in the hand, the oven's knob and stop, the later bowl items, the second topping, the
//   frosting machine, the eating panels and done).
//
// Steps listed in kHeldToSize (all of them) must pass the check; a step taken out of it would only be
// measured and its undersized targets printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "kessa/recipe1_player.h"
#include "props/press_area.h"
#include "shell/game_services.h"
#include "support/real_game.h"
#include "support/recipe_player.h"
#include "support/recipe_sequences.h"
#include "steps/shop_step.h"
#include "support/touch_targets.h"

namespace touch_tests {
namespace {

constexpr int kLastStep = 23;
const std::set<int> kHeldToSize = [] {
    std::set<int> all;
    for (int lev = 1; lev <= kLastStep; ++lev) all.insert(lev);
    return all;
}();

// The shop's shelf holds more products than cells of a finger's size allow (13 by 6 on some 910 by 560
// px): each product is held to its whole cell instead, and the cells to meeting edge to edge
// (ShelfCellsMeetEdgeToEdge below).
constexpr int kShopStep = 1;
constexpr double kShelfCell = 70;
bool onTheShelf(const testing_support::TouchMeasure& m) { return m.path.find(".store.it") != std::string::npos; }

std::string failuresOf(int lev, std::vector<testing_support::TouchMeasure> found) {
    if (lev != kShopStep) return testing_support::touchFailures(found);
    std::vector<testing_support::TouchMeasure> shelf;
    std::erase_if(found, [&](const auto& m) {
        if (onTheShelf(m)) shelf.push_back(m);
        return onTheShelf(m);
    });
    return testing_support::touchFailures(found) + testing_support::touchFailures(shelf, kShelfCell - 1);
}

// Holds a step in kHeldToSize to the size; records the others' failures.
void judge(int lev, const std::string& what, const std::vector<testing_support::TouchMeasure>& found) {
    const std::string failures = failuresOf(lev, found);
    std::printf("step %d (%s)%s:\n%s", lev, what.c_str(),
                lev == kShopStep ? ", the shelf's products held to their cells" : "",
                testing_support::touchReport(found).c_str());
    if (kHeldToSize.count(lev)) {
        EXPECT_EQ(failures, "") << "step " << lev << ", " << what;
    } else if (!failures.empty()) {
        ::testing::Test::RecordProperty("undersized" + std::to_string(lev), failures);
    }
}

class RecipeOneSteps : public ::testing::TestWithParam<int> {
  protected:
    testing_support::CleanGameSingletons clean;
    testing_support::HeadlessGame game{testing_support::realStepsOptions()};
};

TEST_P(RecipeOneSteps, EveryTargetTakesAFingerWhileTheStepWaitsForThePlayer) {
    const int lev = GetParam();
    auto step = kessa_tests::openStep<stage::DisplayObject>(game, lev);
    ASSERT_TRUE(step);
    game.wait(1500);  // the tiles go
    const auto found = testing_support::watchTouchOffers(game, *step, 15000);
    EXPECT_FALSE(found.empty()) << "nothing to press";
    judge(lev, step->className() + ", while it waits", found);
}

INSTANTIATE_TEST_SUITE_P(Recipe1, RecipeOneSteps, ::testing::Range(1, kLastStep + 1),
                         [](const auto& info) { return "step" + std::to_string(info.param); });

// Every press on the shelf, wherever it lands between the boards' ends, takes a product: the cells of the
// products meet edge to edge, each product's picture well inside its own.
TEST(RecipeOneShelf, ShelfCellsMeetEdgeToEdge) {
    testing_support::CleanGameSingletons clean;
    testing_support::HeadlessGame game{testing_support::realStepsOptions()};
    auto step = kessa_tests::openStep<steps::ShopStep>(game, kShopStep);
    ASSERT_TRUE(step);
    ASSERT_TRUE(game.waitUntil([&] { return step->product(78)->buttonMode(); }, 10000));
    stage::Rect shelf;
    double cells = 0;
    std::map<const stage::DisplayObject*, int> products;
    for (int n = 1; n <= step->row().products; ++n) {
        auto it = step->product(n);
        auto area = it ? it->child(props::PressArea::kAreaName) : nullptr;
        ASSERT_TRUE(area) << "product " << n << " has no press area";
        const auto cell = area->stageBounds();
        EXPECT_NEAR(cell.w, kShelfCell, 0.5) << "product " << n;
        EXPECT_GE(cell.h, kShelfCell) << "product " << n;
        shelf = n == 1 ? cell : shelf.united(cell);
        cells += cell.w * cell.h;
        products[it.get()] = n;
    }
    EXPECT_NEAR(shelf.w * shelf.h, cells, 1) << "the cells overlap, or leave gaps on the shelf";
    int misses = 0;
    std::string where;
    for (double y = shelf.y + 1; y < shelf.bottom(); y += 5) {
        for (double x = shelf.x + 1; x < shelf.right(); x += 5) {
            const stage::DisplayObject* hit = game.stage().objectUnder(x, y).get();
            while (hit && !products.count(hit)) hit = hit->parent();
            if (!hit && misses++ < 5)
                where += " (" + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + ")";
        }
    }
    EXPECT_EQ(misses, 0) << "presses on the shelf that take no product:" << where;
}

TEST(RecipeOneActs, EveryTargetTakesAFingerAtEachMomentThePlayerActs) {
    testing_support::CleanGameSingletons clean;
    testing_support::RecipePlayer p(testing_support::kRecipe1, testing_support::Advert::NoAdNetwork);
    p.measureTouchTargetsAtEachAct();
    p.playFromTheMenu();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(p.missing().empty()) << p.missingReport();
    EXPECT_TRUE(p.reachedTheEnd());
    for (int lev = 1; lev <= kLastStep; ++lev) {
        SCOPED_TRACE("step " + std::to_string(lev));
        const auto acts = p.actsByStep().find(lev);
        ASSERT_NE(acts, p.actsByStep().end()) << "the player never pressed on it";
        const auto& found = p.touchTargetsByStep().at(lev);
        EXPECT_FALSE(found.empty()) << "nothing to press when the player acts";
        judge(lev, "at the player's " + std::to_string(acts->second) + " acts", found);
    }
}

}  // namespace
}  // namespace touch_tests
