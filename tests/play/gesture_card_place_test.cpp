// Where the tilt and shake cards stand while a child pours or shakes: every recipe played whole by the
// scripted player on the desktop (the keys stand in for the sensor, so the key card shows beside the card),
// and at every frame on which the card asks for a tilt or a shake, what it draws is compared with what the
// child is asked to work with: the item waiting above the bowl, the bowl, and the step's own demonstration
// of the gesture (support/gesture_card.h). The card may cover none of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/gesture_card.h"
#include "support/real_game.h"
#include "support/recipe_player.h"
#include "support/recipe_sequences.h"

namespace play_tests {
namespace {

using testing_support::RecipePlayer;
using testing_support::Sequence;

class GestureCardPlace : public ::testing::TestWithParam<const Sequence*> {
  protected:
    testing_support::CleanGameSingletons clean;
};

TEST_P(GestureCardPlace, TheTiltAndShakeCardsCoverNothingTheChildWorksWith) {
    const Sequence& sequence = *GetParam();
    RecipePlayer p(sequence, testing_support::Advert::NoAdNetwork);
    p.game.accelerometer().setKeyboard(true);
    testing_support::GestureCardWatch watch(p.game, [&p](std::string& name) -> steps::DragStep* {
        if (!p.game.root() || p.tilesCrossing()) return nullptr;
        name = "step " + std::to_string(p.root().lev);
        return dynamic_cast<steps::DragStep*>(p.root().bgClip().get());
    });
    p.playFromTheMenu();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(p.missing().empty()) << p.missingReport();
    EXPECT_TRUE(p.reachedTheEnd());
    std::printf("%s", watch.report().c_str());
    EXPECT_FALSE(watch.byStep().empty()) << "no card ever asked for a tilt or a shake";
    for (const auto& [name, c] : watch.byStep()) EXPECT_EQ(c.area, 0) << name << ": " << c.worst;
}

const Sequence* const kAllRecipes[] = {&testing_support::kRecipe1, &testing_support::kRecipe2,
                                       &testing_support::kRecipe3, &testing_support::kRecipe5};

INSTANTIATE_TEST_SUITE_P(Recipes, GestureCardPlace, ::testing::ValuesIn(kAllRecipes),
                         [](const auto& info) { return "recipe" + std::to_string(info.param->recipe); });

}  // namespace
}  // namespace play_tests
