#include "kessaCake/shop_rows.h"

#include "steps/cupcake_table.h"
#include "steps/row_builders.h"

namespace kessaCake {

namespace {

// Nine products on two pages of the list, 73 on the shelf, one basket.
steps::ShopRow level1() {
    steps::ShopRow r = steps::cupcakeShop();
    r.products = 73;
    r.decoysFrom = 42;
    steps::listInOrder(r, {3, 6, 15, 22, 26, 31, 34, 38, 41}, {5, 4});
    r.lastPageShrink = 0;
    r.baskets = {{15.25, 188.9, 2}};
    r.turnDelayMs = 3000;
    return r;
}

// Six paper cups into the muffin tray, slot 1 first; no tiles.
steps::CupTrayRow level3() {
    steps::CupTrayRow r = steps::slotsInOrderTray();
    r.end = {.beforeTilesMs = 0, .tiles = false, .afterTilesMs = 1000};
    return r;
}

}  // namespace

const steps::Rows<steps::ShopRow>& shopRows() { return steps::oneRow<level1>("kessaCake.level1"); }

const steps::Rows<steps::CupTrayRow>& cupTrayRows() { return steps::oneRow<level3>("kessaCake.level3"); }

}  // namespace kessaCake
