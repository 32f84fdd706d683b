#include "kessaup/recipe.h"

#include "kessaup/shop_rows.h"

namespace kessaup {

const steps::RecipeTable& recipeTable() {
    static const steps::RecipeTable kTable = [] {
        steps::RecipeTable t{.number = kRecipe, .package = "kessaup"};
        // One line per template, each binding that template's rows of this recipe.
        steps::bindRows<steps::ShopStep>(t.steps, shopRows());
        return t;
    }();
    return kTable;
}

void registerRecipe(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRecipe(registry, context, recipeTable());
}

}  // namespace kessaup
