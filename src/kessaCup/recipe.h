// Recipe 2: its table binds the 13 step classes "kessaCup.level1" .. "kessaCup.level13" to the shared
// templates and this folder's rows, with the props its content binds.
#pragma once

#include "steps/recipe_table.h"

namespace kessaCup {

// Its steps end through the root's step end of recipe 2.
inline constexpr int kRecipe = 2;

const steps::RecipeTable& recipeTable();

}  // namespace kessaCup
