// The recipes the game plays, each registered by one line (its table binds its step classes and props).
#pragma once

#include <vector>

#include "stage/content/class_registry.h"
#include "steps/context.h"
#include "steps/recipe_table.h"

namespace game {

// The table of every recipe the game plays, one line each, in the order they are registered.
const std::vector<const steps::RecipeTable*>& recipeTables();

void registerRecipes(stage::ClassRegistry& registry, steps::Context& context);

}  // namespace game
