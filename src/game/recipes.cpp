#include "game/recipes.h"

#include "kessa/recipe.h"
#include "kessaCake/recipe.h"
#include "kessaCup/recipe.h"
#include "kessaup/recipe.h"
#include "steps/recipe_table.h"

namespace game {

void registerRecipes(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerSharedProps(registry);
    steps::registerRecipe(registry, context, kessa::recipeTable());
    steps::registerRecipe(registry, context, kessaCup::recipeTable());
    steps::registerRecipe(registry, context, kessaCake::recipeTable());
    steps::registerRecipe(registry, context, kessaup::recipeTable());
}

}  // namespace game
