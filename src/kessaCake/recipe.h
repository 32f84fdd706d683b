// Recipe 3: its table binds the 16 step classes "kessaCake.level1" .. "kessaCake.level16" to the shared
// templates and this folder's rows, with the props its content binds.
#pragma once

#include "steps/recipe_table.h"

namespace kessaCake {

// Its steps end through the root's step end of recipe 3.
inline constexpr int kRecipe = 3;

const steps::RecipeTable& recipeTable();

}  // namespace kessaCake
