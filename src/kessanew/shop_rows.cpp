#include "kessanew/shop_rows.h"

#include "steps/row_builders.h"

namespace kessanew {

namespace {

// Ten products over two pages of five, no basket: a bought product goes, and the entry's own picture flies
// from beside the shelf to its place on the list. The step arms products 1 to 5 in `cup`; the stand that
// turns after the second buy arms the others itself. After the tenth buy the view moves to the scanner, and
// ten taps on it scan the products into the bag. A coin and a cow wait beside the shop as a toy.
steps::ShopRow level1() {
    steps::ShopRow r = steps::secondFormShop();
    r.shelf = "cup";
    r.products = 5;
    r.basketNames = {};
    r.basketsFade = false;
    r.flight = steps::ShopFlight::EntryPictureToList;
    r.entries = {
        {1, 4, 1, 1, 0, {730, 365}},   {5, 5, 1, 2, 0, {738, 185}},   {6, 8, 1, 3, 0, {502, 400}},
        {9, 11, 1, 4, 0, {400, 400}},  {12, 14, 1, 5, 0, {200, 400}}, {15, 17, 2, 1, 0, {110, 400}},
        {18, 20, 2, 2, 0, {200, 400}}, {21, 23, 2, 3, 0, {118, 400}}, {24, 26, 2, 4, 0, {500, 400}},
        {27, 29, 2, 5, 0, {400, 400}},
    };
    r.pageTurns = {5};
    r.entriesOnPage = {5, 5};
    r.blockPageTurn = false;
    r.stand = steps::ShopStand{};
    r.checkout = steps::ShopCheckout{.moves = {{"bg", {.x = 450, .y = 440, .scaleX = 1, .scaleY = 1}},
                                               {"panel", {.y = 500}},
                                               {"rotatemc", {.x = -500}}}};
    r.sideAction = steps::ShopSideAction{};
    return r;
}

}  // namespace

const steps::Rows<steps::ShopRow>& shopRows() { return steps::oneRow<level1>("kessanew.level1"); }

}  // namespace kessanew
