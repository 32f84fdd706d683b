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
        t.add<ShopStep, KnifeStep, OvenStep, BowlStep, CupTrayStep, ScoopStep, RollStep, ToppingStep,
              EatStep>(shopRows(), knifeRows(), ovenRows(), bowlRows(), cupTrayRows(), scoopRows(),
                       rollRows(), toppingRows(), eatRows());
        t.steps.push_back(steps::bind<FrostingStep>("kessa.level22", frostingRow()));
        t.addProps({.tables = toppingPropTables()});
        return t;
    }();
    return kTable;
}

}  // namespace kessa
