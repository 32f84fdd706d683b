// Recipe 4's rows of the bowl's second form, written ahead of the recipe itself: its table (still to come)
// binds them with one line, and the template's player plays them already.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/bowl2_step.h"

namespace kessanew {

// Its steps end through the root's step end of recipe 4.
inline constexpr int kRecipe = 4;

// Steps 3, 4, 8 and 10: a bowl that ends its step (3), taps beside drags, the mixer that opens mixing
// itself, the bowl tapped first (10).
const std::vector<std::pair<std::string, const steps::Bowl2Row*>>& bowlRows();
// Their item symbols ("<step>.item<n>") and the opened parts of the tap items ("<step>.item<n>.it").
std::vector<std::string> bowlItemSymbols();

}  // namespace kessanew
