// Recipe 3's row of the decorate-and-eat template (its last step), by class name.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/eat_step.h"

namespace kessaCake {

const std::vector<std::pair<std::string, const steps::EatRow*>>& eatRows();

}  // namespace kessaCake
