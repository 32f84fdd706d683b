// Recipe 0's row of the shared piping-cone template (its step `level10`): written as data now, so that the
// recipe adds only its binding when its table comes (with its five-cup progress strip "cone.loader5" bound to
// props::segmentProgressTable(6)).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/cone_step.h"

namespace recipe0 {

const std::vector<std::pair<std::string, const steps::ConeRow*>>& coneRows();

}  // namespace recipe0
