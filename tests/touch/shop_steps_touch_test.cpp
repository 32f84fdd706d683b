// The shopping lists and cup trays of recipes 3, 2 and 5, each reached as a player reaches it and left
// waiting for the player: every product on the shelf and every cup takes a whole finger.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/open_step.h"
#include "support/real_game.h"
#include "support/touch_targets.h"

namespace touch_tests {
namespace {

struct StepOf {
    int recipe, lev;
};

class ShopAndTraySteps : public ::testing::TestWithParam<StepOf> {
  protected:
    testing_support::CleanGameSingletons clean;
    testing_support::HeadlessGame game{testing_support::realStepsOptions()};
};

TEST_P(ShopAndTraySteps, EveryTargetTakesAFinger) {
    const auto [recipe, lev] = GetParam();
    std::string why;
    auto step = testing_support::openStep(game, recipe, lev, {}, why);
    ASSERT_TRUE(step) << why;
    game.wait(1500);  // the tiles go
    const auto found = testing_support::watchTouchOffers(game, *step, 8000);
    std::printf("%s:\n%s", step->className().c_str(), testing_support::touchReport(found).c_str());
    EXPECT_FALSE(found.empty()) << "nothing to press";
    EXPECT_EQ(testing_support::touchFailures(found), "");
}

INSTANTIATE_TEST_SUITE_P(Recipes, ShopAndTraySteps,
                         ::testing::Values(StepOf{3, 1}, StepOf{3, 3}, StepOf{2, 1}, StepOf{2, 8},
                                           StepOf{5, 1}),
                         [](const auto& info) {
                             return "recipe" + std::to_string(info.param.recipe) + "_step" +
                                    std::to_string(info.param.lev);
                         });

}  // namespace
}  // namespace touch_tests
