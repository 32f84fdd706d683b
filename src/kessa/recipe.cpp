#include "kessa/recipe.h"

#include "kessa/frosting_step.h"
#include "kessa/list_and_knife.h"
#include "kessa/roll_step.h"
#include "kessa/rows.h"
#include "kessa/topping_step.h"
#include "steps/bowl_step.h"
#include "steps/cup_tray_step.h"
#include "steps/eat_step.h"
#include "steps/oven_step.h"
#include "steps/scoop_step.h"

namespace kessa {

const steps::RecipeTable& recipeTable() {
    static const steps::RecipeTable kTable = [] {
        steps::RecipeTable t{.number = kRecipe, .package = "kessa"};
        steps::bindRows<ShopStep>(t.steps, shopRows());
        steps::bindRows<KnifeStep>(t.steps, knifeRows());
        steps::bindRows<OvenStep>(t.steps, ovenRows());
        steps::bindRows<BowlStep>(t.steps, bowlRows());
        steps::bindRows<CupTrayStep>(t.steps, cupTrayRows());
        steps::bindRows<ScoopStep>(t.steps, scoopRows());
        steps::bindRows<RollStep>(t.steps, rollRows());
        steps::bindRows<ToppingStep>(t.steps, toppingRows());
        t.steps.push_back(steps::bind<FrostingStep>("kessa.level22", frostingRow()));
        steps::bindRows<EatStep>(t.steps, eatRows());

        t.props.bowlItems = bowlItemSymbols();
        t.props.tables.emplace_back("kessa.level11.loader", &cupTrayProgressTable());
        for (auto& table : eatPropTables()) t.props.tables.push_back(table);
        for (auto& table : toppingPropTables()) t.props.tables.push_back(table);
        t.demos = steps::demosFor({.tilt = {1}, .shake = {2}, .hold = {3, 4, 8, 9, 10, 11}, .roll = {5, 6, 7}});
        return t;
    }();
    return kTable;
}

void registerRecipe(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRecipe(registry, context, recipeTable());
}

}  // namespace kessa
