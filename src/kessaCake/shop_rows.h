// Recipe 3's rows of the shared shopping-list and cup-tray templates (steps 1 and 3), for its table and for
// tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/cup_tray_step.h"
#include "steps/shop_step.h"

namespace kessaCake {

const std::vector<std::pair<std::string, const steps::ShopRow*>>& shopRows();
const std::vector<std::pair<std::string, const steps::CupTrayRow*>>& cupTrayRows();

}  // namespace kessaCake
