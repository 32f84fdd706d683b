/*
 * Finishes recipe rows before use: item counts come from the rows' own lists, overwriting any
 * count set earlier, and a flat list of places becomes an intro and follow-up groups.
 */
#include "steps/bowl_rows.h"

namespace steps {

BowlRows bowlRows(const std::string& package, std::vector<std::pair<int, BowlRow>> byLev) {
    for (auto& [lev, row] : byLev) row.skeleton.itemCount = static_cast<int>(row.kinds.size());
    return rows<BowlRow>(package, std::move(byLev));
}

Rows<Bowl2Row> bowl2Rows(const std::string& package, std::vector<std::pair<int, Bowl2Row>> byLev) {
    for (auto& [lev, row] : byLev) row.skeleton.itemCount = static_cast<int>(row.items.size());
    return rows<Bowl2Row>(package, std::move(byLev));
}

void slideInPairs(SkeletonRow& skeleton, const std::vector<stage::Point>& at) {
    // Slides and groups set earlier are dropped.
    skeleton.introSlides.clear();
    skeleton.groups.clear();
    for (size_t i = 0; i < at.size(); i += 2) {
        const int first = static_cast<int>(i) + 1;  // item numbers from 1
        std::vector<Slide> pair = {{first, at[i].x, at[i].y}};
        if (i + 1 < at.size()) pair.push_back({first + 1, at[i + 1].x, at[i + 1].y, i == 0 ? 0 : 0.5});
        // Five places give intro 1 and 2, then {2, {1, 2}, 3 and 4}, then {4, {3, 4}, 5 alone}.
        if (i == 0)
            skeleton.introSlides = std::move(pair);
        else
            skeleton.groups.push_back({first - 1, {first - 2, first - 1}, std::move(pair)});
    }
}

}  // namespace steps
