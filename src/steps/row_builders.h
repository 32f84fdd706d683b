// Helpers a recipe's folder writes its rows with (steps/recipe_table.h keeps them; these build them).
#pragma once

#include <string>
#include <vector>

#include "steps/recipe_table.h"
#include "steps/shop_step.h"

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

// A shopping list whose entries take the shelf's products in order: entry k is bought by the products after
// entry k - 1's up to `lasts[k - 1]` (entry 1's from product 1) and goes to basket 1. The entries fill the
// pages in turn, `entriesOnPage` a page (entries beyond them stay on the last page), and the page turns after
// every page but the last.
void listInOrder(ShopRow& row, const std::vector<int>& lasts, std::vector<int> entriesOnPage);

}  // namespace steps
