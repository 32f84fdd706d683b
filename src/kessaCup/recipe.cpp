#include "kessaCup/recipe.h"

namespace kessaCup {

const steps::RecipeTable& recipeTable() {
    static const steps::RecipeTable kTable = [] {
        steps::RecipeTable t{.number = kRecipe, .package = "kessaCup"};
        // One line per template, each binding that template's rows of this recipe.
        return t;
    }();
    return kTable;
}

void registerRecipe(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRecipe(registry, context, recipeTable());
}

}  // namespace kessaCup
