#include "kessaCake/recipe.h"

#include "kessaCake/shop_rows.h"

namespace kessaCake {

const steps::RecipeTable& recipeTable() {
    static const steps::RecipeTable kTable = [] {
        steps::RecipeTable t{.number = kRecipe, .package = "kessaCake"};
        // One line per template, each binding that template's rows of this recipe.
        steps::bindRows<steps::ShopStep>(t.steps, shopRows());
        steps::bindRows<steps::CupTrayStep>(t.steps, cupTrayRows());
        t.props.tables.emplace_back("kessaCake.level3.loader", &steps::cupTrayProgressTable());
        return t;
    }();
    return kTable;
}

void registerRecipe(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRecipe(registry, context, recipeTable());
}

}  // namespace kessaCake
