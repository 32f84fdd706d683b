#include "kessaCup/recipe.h"

#include "kessaCup/scoop_rows.h"
#include "steps/scoop_step.h"

namespace kessaCup {

const steps::RecipeTable& recipeTable() {
    static const steps::RecipeTable kTable = [] {
        steps::RecipeTable t{.number = kRecipe, .package = "kessaCup"};
        // One line per template, each binding that template's rows of this recipe.
        steps::bindRows<steps::ScoopStep>(t.steps, scoopRows());
        return t;
    }();
    return kTable;
}

void registerRecipe(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRecipe(registry, context, recipeTable());
}

}  // namespace kessaCup
