// Recipe 3's rows of the shared shopping-list and cup-tray templates (steps 1 and 3), for its table and for
// tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/cup_tray_step.h"
#include "steps/recipe_table.h"
#include "steps/shop_step.h"

namespace kessaCake {

const steps::Rows<steps::ShopRow>& shopRows();
const steps::Rows<steps::CupTrayRow>& cupTrayRows();

}  // namespace kessaCake
