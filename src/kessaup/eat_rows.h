// Recipe 5's row of the drag-decorate-and-eat template (its last step), by class name.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/drag_eat_step.h"
#include "steps/recipe_table.h"

namespace kessaup {

const steps::Rows<steps::DragEatRow>& dragEatRows();

}  // namespace kessaup
