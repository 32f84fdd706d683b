#include "kessaCake/recipe.h"

#include "kessaCake/cone_rows.h"
#include "steps/cone_step.h"

namespace kessaCake {

const steps::RecipeTable& recipeTable() {
    static const steps::RecipeTable kTable = [] {
        steps::RecipeTable t{.number = kRecipe, .package = "kessaCake"};
        // One line per template, each binding that template's rows of this recipe.
        steps::bindRows<steps::ConeStep>(t.steps, coneRows());
        t.props.tables.emplace_back(steps::kConeProgressSymbol, &steps::coneProgressTable());
        return t;
    }();
    return kTable;
}

void registerRecipe(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRecipe(registry, context, recipeTable());
}

}  // namespace kessaCake
