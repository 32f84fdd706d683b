// Recipe 6's row of the drag-decorate-and-eat template (its last step), by class name. Recipe 6's table binds
// it when that recipe's steps are built; until then only the template's tests do.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/drag_eat_step.h"
#include "steps/recipe_table.h"

namespace kessaup1 {

const steps::Rows<steps::DragEatRow>& dragEatRows();

}  // namespace kessaup1
