// Recipe 1: its table binds the 23 step classes "kessa.level1" .. "kessa.level23" to their templates and
// rows, with the props its content binds.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "props/prop.h"
#include "steps/recipe_table.h"

namespace kessa {

// Recipe 1: its steps end through the root's step end of recipe 1.
inline constexpr int kRecipe = 1;

const steps::RecipeTable& recipeTable();

// The recipe's own prop tables, from the templates' rows.
std::vector<std::pair<std::string, const props::FrameTable*>> toppingPropTables();
// The progress bar "<step>.loader" of each scoop step that fills six cups.
std::vector<std::pair<std::string, const props::FrameTable*>> scoopPropTables();

}  // namespace kessa
