#include "kessanew/shop_rows.h"

namespace kessanew {

namespace {

// Ten products over two pages of five, no basket: a bought product goes, and the entry's own picture flies
// from beside the shelf to its place on the list. The step arms products 1 to 5 in `cup`; the stand's prop
// arms the others and hands their taps to the step.
steps::ShopRow level1() {
    steps::ShopRow r = steps::secondFormShop();
    r.shelf = "cup";
    r.products = 5;
    r.basketNames = {};
    r.basketsFade = false;
    r.flight = steps::ShopFlight::EntryPictureToList;
    const stage::Point from{640, 420};
    r.entries = {
        {1, 4, 1, 1, 0, from},   {5, 5, 1, 2, 0, from},   {6, 8, 1, 3, 0, from},   {9, 11, 1, 4, 0, from},
        {12, 14, 1, 5, 0, from}, {15, 17, 2, 1, 0, from}, {18, 20, 2, 2, 0, from}, {21, 23, 2, 3, 0, from},
        {24, 26, 2, 4, 0, from}, {27, 29, 2, 5, 0, from},
    };
    r.pageTurns = {5};
    r.entriesOnPage = {5, 5};
    return r;
}

}  // namespace

const steps::Rows<steps::ShopRow>& shopRows() {
    static const auto kRows = steps::rows<steps::ShopRow>({{"kessanew.level1", level1()}});
    return kRows;
}

}  // namespace kessanew
