// Recipe 4's row of the shopping list's second form (its step 1). The recipe is not built yet: the row is
// here so that the template already serves it, and the shop's tests play it. Its own phases (the coin and
// the cow, the stand that turns, the checkout) are the template's optional phases, set in the row.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/recipe_table.h"
#include "steps/shop_step.h"

namespace kessanew {

const steps::Rows<steps::ShopRow>& shopRows();

}  // namespace kessanew
