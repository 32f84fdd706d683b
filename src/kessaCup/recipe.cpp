#include "kessaCup/recipe.h"

#include "kessaCup/shop_rows.h"

namespace kessaCup {

const steps::RecipeTable& recipeTable() {
    static const steps::RecipeTable kTable = [] {
        steps::RecipeTable t{.number = kRecipe, .package = "kessaCup"};
        // One line per template, each binding that template's rows of this recipe.
        steps::bindRows<steps::ShopStep>(t.steps, shopRows());
        steps::bindRows<steps::CupTrayStep>(t.steps, cupTrayRows());
        t.props.tables.emplace_back("kessaCup.level8.loader", &steps::cupTrayProgressTable());
        return t;
    }();
    return kTable;
}

void registerRecipe(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRecipe(registry, context, recipeTable());
}

}  // namespace kessaCup
