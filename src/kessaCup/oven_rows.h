// Recipe 2's rows of the shared oven template (step 12), for its table and for tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/oven_step.h"

namespace kessaCup {

const std::vector<std::pair<std::string, const steps::OvenRow*>>& ovenRows();

}  // namespace kessaCup
