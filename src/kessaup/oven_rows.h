// Recipe 5's rows of the shared oven template (steps 7 and 9), for its table and for tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/oven_step.h"

namespace kessaup {

const std::vector<std::pair<std::string, const steps::OvenRow*>>& ovenRows();

}  // namespace kessaup
