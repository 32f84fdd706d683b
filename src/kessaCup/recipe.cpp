#include "kessaCup/recipe.h"

#include "kessaCup/bowl_rows.h"
#include "props/pour_bowl_props.h"
#include "steps/bowl_step.h"

namespace kessaCup {

const steps::RecipeTable& recipeTable() {
    static const steps::RecipeTable kTable = [] {
        steps::RecipeTable t{.number = kRecipe, .package = "kessaCup"};
        // One line per template, each binding that template's rows of this recipe.
        steps::bindRows<steps::BowlStep>(t.steps, bowlRows());

        for (auto& item : bowlItemSymbols()) t.props.bowlItems.push_back(item);
        t.props.tables.emplace_back("kessaCup.level3.loader", &props::segmentProgressTable(2));
        return t;
    }();
    return kTable;
}

void registerRecipe(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRecipe(registry, context, recipeTable());
}

}  // namespace kessaCup
