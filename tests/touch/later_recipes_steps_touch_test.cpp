// Every step of recipes 3, 2 and 5 the step loop plays, and what a finger can hit on it, two ways:
// - each step reached as a player reaches it (start page, menu, recipe button) with every real step class
//   and left waiting for the player: every pressable target it offers meanwhile (the first thing to press
//   or drag, and what the step offers by itself after a while) is measured the way a touch reaches it;
// - each recipe played whole by the scripted player, every target measured at each moment the player acts
//   (the items offered after the first, the oven's knob and switch, the cups to eat, the panels).
// Every target must take a whole finger.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/open_step.h"
#include "support/real_game.h"
#include "support/recipe_player.h"
#include "support/recipe_sequences.h"
#include "support/touch_targets.h"

namespace touch_tests {
namespace {

struct StepOf {
    int recipe, lev;
};

std::vector<StepOf> playedSteps() {
    std::vector<StepOf> v;
    for (const auto* s : testing_support::kSequences)
        for (int lev : s->played) v.push_back({s->recipe, lev});
    return v;
}

class LaterRecipeSteps : public ::testing::TestWithParam<StepOf> {
  protected:
    testing_support::CleanGameSingletons clean;
    testing_support::HeadlessGame game{testing_support::realStepsOptions()};
};

TEST_P(LaterRecipeSteps, EveryTargetTakesAFingerWhileTheStepWaitsForThePlayer) {
    const auto [recipe, lev] = GetParam();
    std::string why;
    auto step = testing_support::openStep(game, recipe, lev, {}, why);
    ASSERT_TRUE(step) << why;
    game.wait(1500);  // the tiles go
    const auto found = testing_support::watchTouchOffers(game, *step, 15000);
    std::printf("%s:\n%s", step->className().c_str(), testing_support::touchReport(found).c_str());
    EXPECT_FALSE(found.empty()) << "nothing to press";
    EXPECT_EQ(testing_support::touchFailures(found), "");
}

INSTANTIATE_TEST_SUITE_P(Recipes, LaterRecipeSteps, ::testing::ValuesIn(playedSteps()),
                         [](const auto& info) {
                             return "recipe" + std::to_string(info.param.recipe) + "_step" +
                                    std::to_string(info.param.lev);
                         });

class LaterRecipeActs : public ::testing::TestWithParam<const testing_support::Sequence*> {
  protected:
    testing_support::CleanGameSingletons clean;
};

TEST_P(LaterRecipeActs, EveryTargetTakesAFingerAtEachMomentThePlayerActs) {
    const auto& sequence = *GetParam();
    testing_support::RecipePlayer p(sequence, testing_support::Advert::NoAdNetwork);
    p.measureTouchTargetsAtEachAct();
    p.playFromTheMenu();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(p.missing().empty()) << p.missingReport();
    EXPECT_TRUE(p.reachedTheEnd());
    for (int lev : sequence.played) {
        const auto name = testing_support::stepClassName(sequence.recipe, lev);
        SCOPED_TRACE(name);
        const auto acts = p.actsByStep().find(lev);
        ASSERT_NE(acts, p.actsByStep().end()) << "the player never pressed on it";
        const auto& found = p.touchTargetsByStep().at(lev);
        std::printf("%s at the player's %d acts:\n%s", name.c_str(), acts->second,
                    testing_support::touchReport(found).c_str());
        EXPECT_FALSE(found.empty()) << "nothing to press when the player acts";
        EXPECT_EQ(testing_support::touchFailures(found), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Recipes, LaterRecipeActs, ::testing::ValuesIn(testing_support::kSequences),
                         [](const auto& info) { return "recipe" + std::to_string(info.param->recipe); });

}  // namespace
}  // namespace touch_tests
