// The step sequences of recipes 1, 3, 2 and 5 as their tables give them: which steps the loop plays in order,
// which hand over without the tiles, where the interstitial waits, where the shell's more-games button is in
// view, and what `lev` the end screen's again button leaves.
#pragma once

#include <vector>

#include "support/recipe_player.h"

namespace testing_support {

inline std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}
inline std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Recipe 1 is played whole by its own player too (tests/kessa); this one is for what watches the acts.
inline const Sequence kRecipe1{.recipe = 1,
                               .classes = 23,
                               .played = range(1, 23),
                               .withoutTiles = {11, 20},
                               .advertStep = 20,
                               .moreGames = {23},
                               .levAfterAgain = 23};
inline const Sequence kRecipe3{.recipe = 3,
                               .classes = 16,
                               .played = range(1, 16),
                               .withoutTiles = {3},
                               .advertStep = 12,
                               .moreGames = {13, 14, 15, 16},
                               .levAfterAgain = 16};
inline const Sequence kRecipe2{.recipe = 2,
                               .classes = 13,
                               .played = range(1, 13),
                               .withoutTiles = {},
                               .advertStep = 9,
                               .moreGames = {11, 12, 13},
                               .levAfterAgain = 13};
// Step 11 moves the loop on to 14: steps 12 and 13 are built but never played.
inline const Sequence kRecipe5{.recipe = 5,
                               .classes = 15,
                               .played = concat(range(1, 11), {14, 15}),
                               .withoutTiles = {},
                               .advertStep = 9,
                               .moreGames = {11, 14, 15},
                               .levAfterAgain = 1};

inline const Sequence* const kSequences[] = {&kRecipe3, &kRecipe2, &kRecipe5};

}  // namespace testing_support
