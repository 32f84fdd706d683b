#include "kessaCup/recipe.h"

#include "kessaCup/bowl_rows.h"
#include "kessaCup/cone_rows.h"
#include "kessaCup/eat_rows.h"
#include "kessaCup/oven_rows.h"
#include "kessaCup/scoop_rows.h"
#include "kessaCup/shop_rows.h"
#include "steps/bowl_step.h"
#include "steps/cone_step.h"
#include "steps/eat_step.h"
#include "steps/oven_step.h"
#include "steps/scoop_step.h"

namespace kessaCup {

const steps::RecipeTable& recipeTable() {
    static const steps::RecipeTable kTable = [] {
        steps::RecipeTable t{.number = kRecipe, .package = "kessaCup"};
        // Each template with its rows of this recipe, and the props they bring.
        t.add<steps::ShopStep, steps::CupTrayStep, steps::BowlStep, steps::ScoopStep, steps::OvenStep,
              steps::ConeStep, steps::EatStep>(shopRows(), cupTrayRows(), bowlRows(), scoopRows(), ovenRows(),
                                               coneRows(), eatRows());
        t.demos = steps::demosFor({.tilt = {1}, .shake = {2}, .hold = {3, 4, 5, 6, 7, 8, 9, 10, 11}});
        return t;
    }();
    return kTable;
}

}  // namespace kessaCup
