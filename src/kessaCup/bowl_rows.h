// Recipe 2's rows of the bowl step: the batter bowls (steps 2, 4, 5), the jug poured into two bowls (3) and
// the tap-to-pour bowls (6, 7), by class name, for its table and for tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/bowl_step.h"

namespace kessaCup {

const steps::BowlRows& bowlRows();

}  // namespace kessaCup
