// Recipe 2's row of the decorate-and-eat template (its last step), by class name.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/eat_step.h"
#include "steps/recipe_table.h"

namespace kessaCup {

const steps::Rows<steps::EatRow>& eatRows();

}  // namespace kessaCup
