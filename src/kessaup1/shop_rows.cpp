#include "kessaup1/shop_rows.h"

#include "steps/row_builders.h"

namespace kessaup1 {

namespace {

// Eight products over two pages of four, 88 on the shelf; the same four entry clips show both pages, each
// at the frame of its entry. The basket is there at once and slides in.
steps::ShopRow level1() {
    steps::ShopRow r = steps::secondFormShop();
    r.products = 88;
    steps::listInOrder(r, {4, 11, 16, 21, 25, 29, 32, 38}, {4, 4});
    r.sharedEntryClips = true;
    r.basketsFade = false;
    r.baskets = {{396, 175, 0.5}};
    r.basketPictures = 21;
    return r;
}

}  // namespace

const steps::Rows<steps::ShopRow>& shopRows() { return steps::oneRow<level1>("kessaup1.level1"); }

}  // namespace kessaup1
