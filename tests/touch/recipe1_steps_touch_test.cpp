// Recipe 1's steps and what a finger can hit on them, two ways:
// - each step reached as a player reaches it (start page, menu, recipe button) with every real step class
//   and left waiting for the player: every pressable target it offers meanwhile (the first thing to press
//   or drag, and what a step offers by itself after a while) is measured the way a touch reaches it;
// - the whole recipe played by the scripted player, every target measured at each moment the player acts
//   (the knife in the hand, the oven's knob and stop, the later bowl items, the second topping, the
//   frosting machine, the eating panels and done).
//
// Steps listed in kHeldToSize must pass the check; the others are measured and their undersized targets
// printed, until their art gets press areas of a finger's size and they join the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "kessa/recipe1_player.h"
#include "shell/game_services.h"
#include "support/real_game.h"
#include "support/recipe_player.h"
#include "support/recipe_sequences.h"
#include "support/touch_targets.h"

namespace touch_tests {
namespace {

const std::set<int> kHeldToSize = {};
constexpr int kLastStep = 23;

// Holds a step in kHeldToSize to the size; records the others' failures.
void judge(int lev, const std::string& what, const std::vector<testing_support::TouchMeasure>& found) {
    const std::string failures = testing_support::touchFailures(found);
    std::printf("step %d (%s):\n%s", lev, what.c_str(), testing_support::touchReport(found).c_str());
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
