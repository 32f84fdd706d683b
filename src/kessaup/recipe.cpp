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
        // Each template with its rows of this recipe and the props they bring, then this recipe's own props.
        t.add<steps::ShopStep, steps::Bowl2Step, steps::ScoopStep, steps::OvenStep, steps::ThreeContainerStep,
              steps::DragEatStep>(shopRows(), bowlRows(), scoopRows(), ovenRows(), threeContainerRows(),
                                  dragEatRows());
        t.addProps({.bowlItems = threeContainerItemSymbols(), .tables = bowlPropTables()});
        t.addProps({.tables = threeContainerPropTables()});
        // Lower than the shared place: on step 11 the more-games button stands at the top right, where it
        // covered the demonstrations of the tilt and of the held finger.
        t.demos = steps::demosFor({.tilt = {1}, .shake = {2}, .hold = {3, 5, 6, 7, 8, 9, 10, 11}},
                                  {steps::kDemoAt.x, steps::kDemoAt.y + 110});
        return t;
    }();
    return kTable;
}

}  // namespace kessaup
