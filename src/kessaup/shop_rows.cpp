#include "kessaup/shop_rows.h"

#include "steps/row_builders.h"

namespace kessaup {

namespace {

// Fourteen products over four pages of the list (4, 4, 4 and 2 entries), 66 on the shelf, one basket that
// fades in with the list.
steps::ShopRow level1() {
    steps::ShopRow r = steps::secondFormShop();
    r.products = 66;
    steps::listInOrder(r, {3, 7, 12, 16, 21, 24, 27, 33, 36, 39, 45, 52, 57, 62}, {4, 4, 4, 2});
    return r;
}

}  // namespace

const steps::Rows<steps::ShopRow>& shopRows() { return steps::oneRow<level1>("kessaup.level1"); }

}  // namespace kessaup
