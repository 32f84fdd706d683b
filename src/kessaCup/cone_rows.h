// Recipe 2's rows of the shared piping-cone template (steps 10 and 11), for its table and for tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/cone_step.h"

namespace kessaCup {

const std::vector<std::pair<std::string, const steps::ConeRow*>>& coneRows();

}  // namespace kessaCup
