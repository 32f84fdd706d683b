#include "kessaup/recipe.h"

#include "kessaup/eat_rows.h"
#include "steps/drag_eat_step.h"

namespace kessaup {

const steps::RecipeTable& recipeTable() {
    static const steps::RecipeTable kTable = [] {
        steps::RecipeTable t{.number = kRecipe, .package = "kessaup"};
        // One line per template, each binding that template's rows of this recipe.
        steps::bindRows<steps::DragEatStep>(t.steps, dragEatRows());
        for (const auto& [name, row] : dragEatRows()) {
            for (auto& table : steps::dragEatPropTables(name, *row)) t.props.tables.push_back(table);
        }
        return t;
    }();
    return kTable;
}

void registerRecipe(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRecipe(registry, context, recipeTable());
}

}  // namespace kessaup
