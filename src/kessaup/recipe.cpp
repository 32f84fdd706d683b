#include "kessaup/recipe.h"

#include "kessaup/eat_rows.h"
#include "kessaup/oven_rows.h"
#include "kessaup/rows.h"
#include "kessaup/scoop_rows.h"
#include "kessaup/shop_rows.h"
#include "steps/bowl2_step.h"
#include "steps/drag_eat_step.h"
#include "steps/oven_step.h"
#include "steps/scoop_step.h"
#include "steps/three_container_step.h"

namespace kessaup {

const steps::RecipeTable& recipeTable() {
    static const steps::RecipeTable kTable = [] {
        steps::RecipeTable t{.number = kRecipe, .package = "kessaup"};
        // One line per template, each binding that template's rows of this recipe.
        steps::bindRows<steps::DragEatStep>(t.steps, dragEatRows());
        for (const auto& [name, row] : dragEatRows()) {
            for (auto& table : steps::dragEatPropTables(name, *row)) t.props.tables.push_back(table);
        }
        steps::bindRows<steps::OvenStep>(t.steps, ovenRows());
        steps::bindRows<steps::ScoopStep>(t.steps, scoopRows());
        steps::bindRows<steps::Bowl2Step>(t.steps, bowlRows());
        steps::bindRows<steps::ThreeContainerStep>(t.steps, threeContainerRows());
        for (auto& s : bowlItemSymbols()) t.props.bowlItems.push_back(s);
        for (auto& table : bowlPropTables()) t.props.tables.push_back(table);
        for (auto& s : threeContainerItemSymbols()) t.props.bowlItems.push_back(s);
        for (auto& table : threeContainerPropTables()) t.props.tables.push_back(table);
        steps::bindRows<steps::ShopStep>(t.steps, shopRows());
        t.demos = steps::demosFor({.tilt = {1}, .shake = {2}, .hold = {3, 5, 6, 7, 8, 9, 10, 11}});
        return t;
    }();
    return kTable;
}

void registerRecipe(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRecipe(registry, context, recipeTable());
}

}  // namespace kessaup
