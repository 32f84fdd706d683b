// A recipe's rows of the two bowl templates, by step number, as its folder lists them. A row names its items
// once, by their gestures (the first form's `kinds`, the second form's `items`), and the skeleton counts them
// from there, so the count and the list never disagree.
//
//   static const auto kRows = steps::bowlRows("<package>", {{6, level6()}, {7, level7()}});
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/bowl2_step.h"
#include "steps/bowl_step.h"
#include "steps/recipe_table.h"

namespace steps {

// The rows "<package>.level<lev>", each with as many items as it has kinds.
BowlRows bowlRows(const std::string& package, std::vector<std::pair<int, BowlRow>> byLev);
// The same for the second form: as many items as its item list holds.
Rows<Bowl2Row> bowl2Rows(const std::string& package, std::vector<std::pair<int, Bowl2Row>> byLev);

// Items that come two at a time, at `at` in item order: 1 and 2 slide in first; once the second of a pair is
// used, the pair fades and the next one slides in, its second item in half a second. A last item without a
// partner slides in alone.
void slideInPairs(SkeletonRow& skeleton, const std::vector<stage::Point>& at);

}  // namespace steps
