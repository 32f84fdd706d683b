// The shell's step loop of recipes 3, 2 and 5 walked through their whole sequences with stub steps that the
// test ends through the root, as each real step ends itself: the menu button starts at step 1 whatever `lev`
// was left, each step end makes the next class, recipe 5's step 11 skips 12 and 13 by the `lev` it writes,
// the more-games button is in view exactly on the sequence's steps, and the last step's move to the start
// page leaves `lev` alone. And the recipe tables: each binds only its own sequence's classes, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kessaCake/recipe.h"
#include "kessaCup/recipe.h"
#include "kessaup/recipe.h"
#include "shell/mainclass.h"
#include "support/headless_game.h"
#include "support/open_step.h"
#include "support/recipe_sequences.h"
#include "support/shell_doubles.h"

namespace play_tests {
namespace {

using testing_support::kRecipe2;
using testing_support::kRecipe3;
using testing_support::kRecipe5;
using testing_support::kSequences;
using testing_support::Sequence;

using testing_support::HeadlessGame;

bool at(shell::Mainclass& root, const std::string& label) {
    return root.currentLabel() == label && root.currentFrame() == root.frameOf(label);
}

TEST(StepSequence, TheLoopMakesEachRecipesStepsInOrder) {
    for (const Sequence* s : kSequences) {
        SCOPED_TRACE("recipe " + std::to_string(s->recipe));
        auto made = std::make_shared<std::vector<std::string>>();
        HeadlessGame game({.startGame = true,
                           .services = std::make_shared<testing_support::ScriptedServices>(),
                           .registerGameClasses = [made](stage::ClassRegistry& r, steps::Context&) {
                               testing_support::registerStubSteps(r, testing_support::allStepClassNames(),
                                                                  made);
                           }});
        auto& root = *game.root();
        ASSERT_TRUE(game.waitUntil([&] { return at(root, "startpage"); }, 9000));
        ASSERT_TRUE(game.tap("play_btn"));
        ASSERT_TRUE(game.waitUntil([&] { return at(root, "levelselect"); }, 5000));
        game.wait(shell::Mainclass::kMenuArmMs + 100);
        root.lev = 7;  // what an earlier recipe may have left
        const auto& r = shell::recipes()[static_cast<size_t>(s->recipe)];
        ASSERT_TRUE(game.tap(r.button));
        const std::string end = "removefun" + std::to_string(s->recipe);
        std::vector<int> inView;
        for (size_t i = 0; i < s->played.size(); ++i) {
            const int lev = s->played[i];
            SCOPED_TRACE("step " + std::to_string(lev));
            ASSERT_TRUE(game.waitUntil([&] { return made->size() == i + 1; }, 2000)) << "no step came";
            EXPECT_EQ(made->back(), testing_support::stepClassName(s->recipe, lev));
            EXPECT_EQ(root.lev, lev);
            EXPECT_TRUE(at(root, r.pageLabel));
            game.wait(1100);  // the more-games button's slide
            auto more = game.find("mmore_btn");
            ASSERT_TRUE(more);
            if (more->x() == shell::Mainclass::kMoreGamesX) inView.push_back(lev);
            if (i + 1 == s->played.size()) break;
            // A step that jumps writes the `lev` before its step end, as recipe 5's step 11 does.
            const int next = s->played[i + 1];
            if (next != lev + 1) root.setLev(next - 1);
            ASSERT_TRUE(root.call(end));
        }
        EXPECT_EQ(inView, s->moreGames);
        EXPECT_EQ(made->size(), s->played.size()) << "no step made twice, none skipped but the table's";
        // The last step never ends through the loop: its end screen goes home and `lev` stays.
        const int last = s->played.back();
        root.goToStartPage();
        EXPECT_TRUE(at(root, "startpage"));
        EXPECT_EQ(root.lev, last);
        EXPECT_FALSE(at(root, "endpage"));
    }
}

TEST(StepSequence, EachRecipeTableBindsOnlyItsOwnSequencesClassesOnce) {
    const std::pair<const Sequence*, const steps::RecipeTable*> tables[] = {
        {&kRecipe3, &kessaCake::recipeTable()},
        {&kRecipe2, &kessaCup::recipeTable()},
        {&kRecipe5, &kessaup::recipeTable()},
    };
    for (const auto& [s, table] : tables) {
        SCOPED_TRACE(table->package);
        EXPECT_EQ(table->number, s->recipe) << "its steps end through their own recipe's step end";
        EXPECT_EQ(table->package, shell::recipes()[static_cast<size_t>(s->recipe)].package);
        std::set<std::string> classes;
        for (int lev = 1; lev <= s->classes; ++lev)
            classes.insert(testing_support::stepClassName(s->recipe, lev));
        std::set<std::string> bound;
        for (const auto& b : table->steps) {
            EXPECT_TRUE(classes.count(b.className)) << b.className << " is not a step of this recipe";
            EXPECT_TRUE(bound.insert(b.className).second) << b.className << " is bound twice";
        }
    }
}

}  // namespace
}  // namespace play_tests
