// Recipe 5's row of the shopping list's second form (step 1), for its table and for tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/recipe_table.h"
#include "steps/shop_step.h"

namespace kessaup {

const steps::Rows<steps::ShopRow>& shopRows();

}  // namespace kessaup
