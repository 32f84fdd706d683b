#include "kessaup/shop_rows.h"

#include "steps/row_builders.h"

namespace kessaup {

namespace {

// Fourteen products over four pages of the list (4, 4, 4 and 2 entries), 66 on the shelf, one basket that
// fades in with the list.
steps::ShopRow level1() {
    steps::ShopRow r = steps::secondFormShop();
    r.products = 66;
    r.entries = {
        {1, 3, 1, 1},   {4, 7, 1, 2},   {8, 12, 1, 3},  {13, 16, 1, 4}, {17, 21, 2, 1},
        {22, 24, 2, 2}, {25, 27, 2, 3}, {28, 33, 2, 4}, {34, 36, 3, 1}, {37, 39, 3, 2},
        {40, 45, 3, 3}, {46, 52, 3, 4}, {53, 57, 4, 1}, {58, 62, 4, 2},
    };
    r.pageTurns = {4, 8, 12};
    r.entriesOnPage = {4, 4, 4, 2};
    return r;
}

}  // namespace

const steps::Rows<steps::ShopRow>& shopRows() { return steps::oneRow<level1>("kessaup.level1"); }

}  // namespace kessaup
