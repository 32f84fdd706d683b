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

}  // namespace steps
