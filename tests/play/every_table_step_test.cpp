// Every step of every recipe table, opened directly and played by its template's solver (the one the
// whole-recipe players use), to the end its row gives it: its one step end with the row's waits, tiles and
// `lev`, or the end screen with its again button. The cases are read from the tables, so a row a recipe
// gains is played here without a line more.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/recipes.h"
#include "steps/recipe_table.h"
#include "steps/step.h"
#include "support/open_step.h"
#include "support/recipe_player.h"
#include "support/step_end_watch.h"

namespace play_tests {
namespace {

using testing_support::Advert;
using testing_support::RecipePlayer;

struct TableRow {
    int recipe = 0;
    int lev = 0;
};

void PrintTo(const TableRow& r, std::ostream* os) { *os << "recipe " << r.recipe << " step " << r.lev; }

std::vector<TableRow> tableRows() {
    std::vector<TableRow> rows;
    for (const steps::RecipeTable* table : game::recipeTables()) {
        for (const steps::StepBinding& binding : table->steps)
            rows.push_back({table->number, testing_support::stepLevOf(binding.className)});
    }
    return rows;
}

class EveryTableStep : public ::testing::TestWithParam<TableRow> {};

TEST_P(EveryTableStep, PlaysToItsRowsEnd) {
    const TableRow r = GetParam();
    // Without an ad network the interstitial's wait is the row's own.
    RecipePlayer p({.recipe = r.recipe}, Advert::NoAdNetwork);
    std::string why;
    auto clip = testing_support::openStep(p.game, r.recipe, r.lev, {}, why);
    ASSERT_TRUE(clip) << why;
    const auto* step = dynamic_cast<const steps::Step*>(clip.get());
    ASSERT_TRUE(step) << clip->className() << " is not a step";
    const steps::RowEnding ending = step->rowEnding();
    ASSERT_TRUE(ending.stepEnd || ending.endScreen) << clip->className() << ": its row gives it no end";
    if (ending.endScreen) p.sequence.levAfterAgain = ending.endScreen->againLev.value_or(r.lev);
    testing_support::EndWatch watch(p.game, clip);
    p.playOpened(clip, r.lev);
    clip.reset();  // the root alone holds the step now, as in play
    ASSERT_FALSE(HasFatalFailure());
    if (ending.endScreen) {
        EXPECT_EQ(watch.stepEnds(), 0) << "the end screen asks for no step end";
        EXPECT_EQ(watch.tileStarts(), 0) << "nor plays the tiles";
        return;
    }
    const auto seen = watch.waitEnd(8000, 1500);
    ASSERT_GT(seen.endingAt, 0) << "the step never told the root it ends";
    testing_support::expectStepEnd(seen, *ending.stepEnd, seen.endingAt, r.lev);
}

INSTANTIATE_TEST_SUITE_P(Tables, EveryTableStep, ::testing::ValuesIn(tableRows()), [](const auto& info) {
    return "recipe" + std::to_string(info.param.recipe) + "_step" + std::to_string(info.param.lev);
});

}  // namespace
}  // namespace play_tests
