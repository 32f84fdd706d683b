/*
 * Rebuilds a shop row's entries, page turns and page sizes in one pass over `lasts`.
 */
#include "steps/row_builders.h"

#include <utility>

namespace steps {

void listInOrder(ShopRow& row, const std::vector<int>& lasts, std::vector<int> entriesOnPage) {
    row.entries.clear();
    row.pageTurns.clear();
    int page = 1, slot = 0, first = 1;
    for (const int last : lasts) {
        // With lasts {2, 5, 6} and pages {2, 1}, entry 3 finds slot 2 full, so pageTurns gets 2
        // and it becomes page 2, slot 1.
        if (page < static_cast<int>(entriesOnPage.size()) &&
            slot == entriesOnPage[static_cast<size_t>(page - 1)]) {
            row.pageTurns.push_back(static_cast<int>(row.entries.size()));
            ++page;
            slot = 0;
        }
        row.entries.push_back({.first = first, .last = last, .page = page, .slot = ++slot});
        first = last + 1;
    }
    row.entriesOnPage = std::move(entriesOnPage);
}

}  // namespace steps
