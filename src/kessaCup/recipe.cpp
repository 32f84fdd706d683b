#include "kessaCup/recipe.h"

#include "kessaCup/bowl_rows.h"
#include "kessaCup/cone_rows.h"
#include "kessaCup/eat_rows.h"
#include "kessaCup/oven_rows.h"
#include "kessaCup/scoop_rows.h"
#include "kessaCup/shop_rows.h"
#include "props/pour_bowl_props.h"
#include "steps/bowl_step.h"
#include "steps/cone_step.h"
#include "steps/eat_step.h"
#include "steps/oven_step.h"
#include "steps/scoop_step.h"

namespace kessaCup {

const steps::RecipeTable& recipeTable() {
    static const steps::RecipeTable kTable = [] {
        steps::RecipeTable t{.number = kRecipe, .package = "kessaCup"};
        // One line per template, each binding that template's rows of this recipe.
        steps::bindRows<steps::OvenStep>(t.steps, ovenRows());
        steps::bindRows<steps::ConeStep>(t.steps, coneRows());
        steps::bindRows<steps::EatStep>(t.steps, eatRows());
        for (const auto& [name, row] : eatRows()) {
            for (auto& table : steps::eatPropTables(name)) t.props.tables.push_back(table);
        }
        steps::bindRows<steps::ScoopStep>(t.steps, scoopRows());
        steps::bindRows<steps::ShopStep>(t.steps, shopRows());
        steps::bindRows<steps::CupTrayStep>(t.steps, cupTrayRows());
        t.props.tables.emplace_back("kessaCup.level8.loader", &steps::cupTrayProgressTable());
        steps::bindRows<steps::BowlStep>(t.steps, bowlRows());
        for (auto& item : bowlItemSymbols()) t.props.bowlItems.push_back(item);
        t.props.tables.emplace_back("kessaCup.level3.loader", &props::segmentProgressTable(2));
        t.demos = steps::demosFor({.tilt = {1}, .shake = {2}, .hold = {3, 4, 5, 6, 7, 8, 9, 10, 11}});
        return t;
    }();
    return kTable;
}

void registerRecipe(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRecipe(registry, context, recipeTable());
}

}  // namespace kessaCup
