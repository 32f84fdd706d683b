// Recipe 3's rows of the bowl step: the batter bowls (steps 2, 5, 6, 11), the one-pour bowl (13) and the
// any-order bowl (15), by class name, for its table and for tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/bowl_step.h"

namespace kessaCake {

const steps::BowlRows& bowlRows();

}  // namespace kessaCake
