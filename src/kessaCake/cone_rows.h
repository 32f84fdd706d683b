// Recipe 3's rows of the shared piping-cone template (steps 9, 10 and 12), for its table and for tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/cone_step.h"

namespace kessaCake {

const std::vector<std::pair<std::string, const steps::ConeRow*>>& coneRows();

}  // namespace kessaCake
