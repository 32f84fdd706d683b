/*
 * Gathers recipe 2's seven row sets into one step table, built on the first call and shared by
 * later ones.
 */
#include "kessaCup/recipe.h"

#include "kessaCup/bowl_rows.h"
#include "kessaCup/cone_rows.h"
#include "kessaCup/eat_rows.h"
#include "kessaCup/oven_rows.h"
#include "kessaCup/scoop_rows.h"
#include "kessaCup/shop_rows.h"
#include "steps/cupcake_table.h"

namespace kessaCup {

const steps::RecipeTable& recipeTable() {
    // `kRecipe` and the name prefix must name the same recipe.
    static const steps::RecipeTable kTable = steps::cupcakeTable(
        kRecipe, "kessaCup",
        {shopRows(), cupTrayRows(), bowlRows(), scoopRows(), ovenRows(), coneRows(), eatRows()});
    return kTable;
}

}  // namespace kessaCup
