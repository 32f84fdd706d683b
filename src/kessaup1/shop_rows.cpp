#include "kessaup1/shop_rows.h"

#include "steps/row_builders.h"

namespace kessaup1 {

namespace {

// Eight products over two pages of four, 88 on the shelf; the same four entry clips show both pages, each
// at the frame of its entry. The basket is there at once and slides in.
steps::ShopRow level1() {
    steps::ShopRow r = steps::secondFormShop();
    r.products = 88;
    r.entries = {
        {1, 4, 1, 1},   {5, 11, 1, 2},  {12, 16, 1, 3}, {17, 21, 1, 4},
        {22, 25, 2, 1}, {26, 29, 2, 2}, {30, 32, 2, 3}, {33, 38, 2, 4},
    };
    r.pageTurns = {4};
    r.entriesOnPage = {4, 4};
    r.sharedEntryClips = true;
    r.basketsFade = false;
    r.baskets = {{396, 175, 0.5}};
    r.basketPictures = 21;
    return r;
}

}  // namespace

const steps::Rows<steps::ShopRow>& shopRows() { return steps::oneRow<level1>("kessaup1.level1"); }

}  // namespace kessaup1
