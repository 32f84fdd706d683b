/*
 * Binds the classes of four recipes and the props they share by walking one fixed list of recipe
 * tables.
 */
#include "game/recipes.h"

#include "kessa/recipe.h"
#include "kessaCake/recipe.h"
#include "kessaCup/recipe.h"
#include "kessaup/recipe.h"

namespace game {

const std::vector<const steps::RecipeTable*>& recipeTables() {
    static const std::vector<const steps::RecipeTable*> kTables = {
        &kessa::recipeTable(),
        &kessaCup::recipeTable(),
        &kessaCake::recipeTable(),
        &kessaup::recipeTable(),
    };
    return kTables;
}

void registerRecipes(stage::ClassRegistry& registry, steps::Context& context) {
    // The shared props are bound before any recipe; the recipes follow in the order of the list.
    steps::registerSharedProps(registry);
    for (const steps::RecipeTable* table : recipeTables()) steps::registerRecipe(registry, context, *table);
}

}  // namespace game
