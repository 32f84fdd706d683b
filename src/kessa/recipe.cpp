/*
 * Assembles the recipe's table once, on the first call, and hands out the same constant object
 * afterwards.
 */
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
        // Step types and row lists are paired by position, so a new type needs its rows at the
        // same place in the second list.
        t.add<ShopStep, KnifeStep, OvenStep, BowlStep, CupTrayStep, ScoopStep, RollStep, ToppingStep,
              EatStep>(shopRows(), knifeRows(), ovenRows(), bowlRows(), cupTrayRows(), scoopRows(),
                       rollRows(), toppingRows(), eatRows());
        t.steps.push_back(steps::bind<FrostingStep>("kessa.level22", frostingRow()));
        t.addProps({.tables = toppingPropTables()});
        t.addProps({.tables = scoopPropTables()});
        // The roll numbers 5, 6 and 7 match the releaseHintFrame values that the roll rows pass to
        // showDemo.
        t.demos = steps::demosFor({.tilt = {1}, .shake = {2}, .hold = {3, 4, 8, 9, 10, 11}, .roll = {5, 6, 7}});
        return t;
    }();
    return kTable;
}

}  // namespace kessa
