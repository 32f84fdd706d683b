// Recipe 5's row of the shopping list's second form (step 1), for its table and for tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/shop_step.h"

namespace kessaup {

const std::vector<std::pair<std::string, const steps::ShopRow*>>& shopRows();

}  // namespace kessaup
