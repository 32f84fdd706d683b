/*
 * Builds recipe 3's step table on first use by handing its seven row sets to the shared cupcake
 * builder.
 */
#include "kessaCake/recipe.h"

#include "kessaCake/bowl_rows.h"
#include "kessaCake/cone_rows.h"
#include "kessaCake/eat_rows.h"
#include "kessaCake/oven_rows.h"
#include "kessaCake/scoop_rows.h"
#include "kessaCake/shop_rows.h"
#include "steps/cupcake_table.h"

namespace kessaCake {

const steps::RecipeTable& recipeTable() {
    // The row sets go in by position, so keep their order.
    static const steps::RecipeTable kTable = steps::cupcakeTable(
        kRecipe, "kessaCake",
        {shopRows(), cupTrayRows(), bowlRows(), scoopRows(), ovenRows(), coneRows(), eatRows()});
    return kTable;
}

}  // namespace kessaCake
