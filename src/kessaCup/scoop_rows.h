// Recipe 2's row of the shared scoop template (step 9, the spoon fill), for its table and for tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/scoop_step.h"

namespace kessaCup {

const std::vector<std::pair<std::string, const steps::ScoopRow*>>& scoopRows();

}  // namespace kessaCup
