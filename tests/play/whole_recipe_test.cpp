// Recipes 3, 2 and 5 played whole by the scripted player (support/recipe_player.h): the real game with every
// real step class, from the recipe menu through the step loop to the last step's end screen and back to the
// start page, on virtual time. The first play meets the mid-recipe interstitial shown and closed; the other
// outcomes of that advert are played from the advert's step to the end screen.
//
// A step whose class is not built yet stops the play there: the test checks all it played and is skipped
// with the names of the missing steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/open_step.h"
#include "support/recipe_player.h"
#include "support/recipe_sequences.h"

namespace play_tests {
namespace {

using testing_support::Advert;
using testing_support::kRecipe2;
using testing_support::kRecipe3;
using testing_support::kRecipe5;
using testing_support::kSequences;
using testing_support::RecipePlayer;
using testing_support::Sequence;

// Of `of`, those in `in`.
std::vector<int> among(const std::vector<int>& of, const std::vector<int>& in) {
    std::vector<int> v;
    for (int x : of)
        if (std::find(in.begin(), in.end(), x) != in.end()) v.push_back(x);
    return v;
}

// What the play saw against the sequence, for the steps it got to play.
void checkAgainstTheSequence(const RecipePlayer& p, int fromLev) {
    const Sequence& s = p.sequence;
    auto expected = p.expectedClasses(fromLev);
    const auto& seen = p.classes();
    ASSERT_LE(seen.size(), expected.size()) << "more steps than the sequence has";
    EXPECT_EQ(seen, std::vector<std::string>(expected.begin(), expected.begin() + seen.size()))
        << "the classes in order";
    // The levs played through to their hand-over (all but the last one seen, unless it was the end).
    std::vector<int> handedOver;
    for (size_t i = 0; i < seen.size(); ++i) {
        const int lev = *(std::find(s.played.begin(), s.played.end(), fromLev) + static_cast<long>(i));
        if (i + 1 < seen.size()) handedOver.push_back(lev);
    }
    std::vector<int> tiled;
    for (int lev : handedOver)
        if (std::find(s.withoutTiles.begin(), s.withoutTiles.end(), lev) == s.withoutTiles.end())
            tiled.push_back(lev);
    EXPECT_EQ(p.tiledSteps(), tiled) << "the tiles where the table puts them, and nowhere else";
    std::vector<int> played;
    for (size_t i = 0; i < seen.size(); ++i)
        played.push_back(*(std::find(s.played.begin(), s.played.end(), fromLev) + static_cast<long>(i)));
    if (!p.missing().empty() && !p.reachedTheEnd() && !played.empty()) played.pop_back();  // a stub
    EXPECT_EQ(p.moreGamesSteps(), among(played, s.moreGames)) << "the more-games button in view";
}

// Whether the play went past step `lev` (the next step of the sequence came).
bool wentPast(const RecipePlayer& p, int lev) {
    const auto name = testing_support::stepClassName(p.sequence.recipe, lev);
    const auto& seen = p.classes();
    const auto at = std::find(seen.begin(), seen.end(), name);
    return at != seen.end() && at + 1 != seen.end();
}

void playWhole(const Sequence& sequence) {
    std::set<std::string> missing;
    bool advertMet = false;
    {
        SCOPED_TRACE("the whole recipe from the menu, the advert shown and closed");
        RecipePlayer p(sequence, Advert::Closed);
        p.playFromTheMenu();
        if (::testing::Test::HasFatalFailure()) return;
        checkAgainstTheSequence(p, sequence.played.front());
        missing.insert(p.missing().begin(), p.missing().end());
        advertMet = wentPast(p, sequence.advertStep);
        if (p.reachedTheEnd()) {
            // Picked again, the recipe starts over at its first step, whatever `lev` it left.
            p.pickTheRecipeAgain();
        } else {
            ASSERT_FALSE(p.missing().empty()) << "the play stopped short";
        }
    }
    // Each outcome of the advert, from the advert's step to the end screen (the closed one too when the
    // whole play could not get there).
    for (const Advert a : testing_support::kAdverts) {
        if (a == Advert::Closed && advertMet) continue;
        SCOPED_TRACE(std::string("from the advert's step, ") + testing_support::describe(a));
        RecipePlayer p(sequence, a);
        p.playFrom(sequence.advertStep);
        if (::testing::Test::HasFatalFailure()) return;
        checkAgainstTheSequence(p, sequence.advertStep);
        if (!p.reachedTheEnd()) {
            ASSERT_FALSE(p.missing().empty()) << "the play stopped short";
        }
    }
    if (!missing.empty()) {
        std::string report =
            "recipe " + std::to_string(sequence.recipe) + " played as far as it is built; not built yet:";
        for (const auto& m : missing) report += " " + m;
        GTEST_SKIP() << report;
    }
}

TEST(WholeRecipe, Recipe3) { playWhole(kRecipe3); }
TEST(WholeRecipe, Recipe2) { playWhole(kRecipe2); }
TEST(WholeRecipe, Recipe5) { playWhole(kRecipe5); }

}  // namespace
}  // namespace play_tests
