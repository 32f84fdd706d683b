#include "kessaCup/shop_rows.h"

#include "steps/cupcake_table.h"
#include "steps/row_builders.h"

namespace kessaCup {

namespace {

// Five products on one page of the list, 39 on the shelf, one basket.
steps::ShopRow level1() {
    steps::ShopRow r = steps::cupcakeShop();
    r.products = 39;
    r.decoysFrom = 35;
    steps::listInOrder(r, {4, 12, 22, 30, 34}, {5});
    r.baskets = {{-38.05, 204.05, 2}};
    return r;
}

// Six paper cups into the muffin tray, slot 1 first, then the tiles.
steps::CupTrayRow level8() {
    steps::CupTrayRow r = steps::slotsInOrderTray();
    r.end = {.beforeTilesMs = 500, .tiles = true, .afterTilesMs = 1000};
    return r;
}

}  // namespace

const steps::Rows<steps::ShopRow>& shopRows() { return steps::oneRow<level1>("kessaCup.level1"); }

const steps::Rows<steps::CupTrayRow>& cupTrayRows() { return steps::oneRow<level8>("kessaCup.level8"); }

}  // namespace kessaCup
