// Recipe 5: its table binds the 15 step classes "kessaup.level1" .. "kessaup.level15" to the shared
// templates and this folder's rows, with the props its content binds.
#pragma once

#include "steps/recipe_table.h"

namespace kessaup {

// Its steps end through the root's step end of recipe 5.
inline constexpr int kRecipe = 5;

const steps::RecipeTable& recipeTable();

}  // namespace kessaup
