// Recipe 3's rows of the shared scoop template (steps 4 and 7), for its table and for tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/scoop_step.h"

namespace kessaCake {

const std::vector<std::pair<std::string, const steps::ScoopRow*>>& scoopRows();

}  // namespace kessaCake
