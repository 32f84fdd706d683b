// Recipe 3's rows of the shared oven template (steps 8 and 14), for its table and for tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/oven_step.h"

namespace kessaCake {

const std::vector<std::pair<std::string, const steps::OvenRow*>>& ovenRows();

}  // namespace kessaCake
