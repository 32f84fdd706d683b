// Helpers a recipe's folder writes its rows with (steps/recipe_table.h keeps them; these build them).
#pragma once

#include <string>

#include "steps/recipe_table.h"

namespace steps {

// The rows of a template that a recipe has one step of: the row `Make()` makes, as the class `className`,
// built the first time they are asked for and kept for the game's life. Each row function keeps its own:
//   const steps::Rows<steps::ShopRow>& shopRows() { return steps::oneRow<level1>("<package>.level1"); }
template <auto Make>
const auto& oneRow(const std::string& className) {
    using Row = decltype(Make());
    static const Rows<Row> kRows = rows<Row>({{className, Make()}});
    return kRows;
}

}  // namespace steps
