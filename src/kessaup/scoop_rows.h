// Recipe 5's rows of the shared scoop template (steps 6, 8, 12 and 13), for its table and for tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/scoop_step.h"

namespace kessaup {

const std::vector<std::pair<std::string, const steps::ScoopRow*>>& scoopRows();

}  // namespace kessaup
