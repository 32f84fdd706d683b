// Recipe 6's rows of the bowl's second form, written ahead of the recipe itself: its table (still to come)
// binds them with one line, and the template's player plays them already.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "props/prop.h"
#include "steps/bowl2_step.h"

namespace kessaup1 {

// Its steps end through the root's step end of recipe 6.
inline constexpr int kRecipe = 6;

// The plain bowls (steps 2, 3, 10), the stirred ones (4, 13) and the stove with the mid-recipe advert (9).
const std::vector<std::pair<std::string, const steps::Bowl2Row*>>& bowlRows();
// Their item symbols ("<step>.item<n>"), which rest on their fresh or used look, and the stove's switch,
// which rests off and, once played, on.
std::vector<std::string> bowlItemSymbols();
std::vector<std::pair<std::string, const props::FrameTable*>> bowlPropTables();

}  // namespace kessaup1
