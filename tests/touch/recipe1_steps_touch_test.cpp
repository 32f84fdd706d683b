// Recipe 1's steps, each reached as a player reaches it (start page, menu, recipe button) with every real
// step class and left waiting for the player: every pressable target it offers meanwhile (the first thing
// to press or drag, and what a step offers by itself after a while) is measured the way a touch reaches it.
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
#include "support/touch_targets.h"

namespace touch_tests {
namespace {

const std::set<int> kHeldToSize = {};
constexpr int kLastStep = 23;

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
    const std::string failures = testing_support::touchFailures(found);
    std::printf("step %d (%s):\n%s", lev, step->className().c_str(),
                testing_support::touchReport(found).c_str());
    EXPECT_FALSE(found.empty()) << "nothing to press";
    if (kHeldToSize.count(lev)) {
        EXPECT_EQ(failures, "");
    } else if (!failures.empty()) {
        RecordProperty("undersized", failures);
    }
}

INSTANTIATE_TEST_SUITE_P(Recipe1, RecipeOneSteps, ::testing::Range(1, kLastStep + 1),
                         [](const auto& info) { return "step" + std::to_string(info.param); });

}  // namespace
}  // namespace touch_tests
