/*
 * Builds the step table and starting rows that paper-cup recipes share, each returned by value for
 * the recipe to adjust.
 */
#include "steps/cupcake_table.h"

#include <utility>

namespace steps {

RecipeTable cupcakeTable(int number, std::string package, const CupcakeRows& rows) {
    RecipeTable t{.number = number, .package = std::move(package)};
    // Steps and rows pair up by position, so both lists keep the same order.
    t.add<ShopStep, CupTrayStep, BowlStep, ScoopStep, OvenStep, ConeStep, EatStep>(
        rows.shop, rows.cupTray, rows.bowl, rows.scoop, rows.oven, rows.cone, rows.eat);
    t.demos = demosFor({.tilt = {1}, .shake = {2}, .hold = {3, 4, 5, 6, 7, 8, 9, 10, 11}});
    return t;
}

ShopRow cupcakeShop() {
    ShopRow r;
    r.basketNames = {"bucket1"};
    r.tapSound = "";
    r.end = {.beforeTilesMs = 1000, .afterTilesMs = 1000};
    return r;
}

BowlRow cupcakeBatterBowl(const std::vector<stage::Point>& at, int endFrame) {
    using K = ItemKind;
    BowlRow r = toyPointerBowl();
    slideInPairs(r.skeleton, at);
    // The drag skeleton ends the step only when the target rests exactly on this frame, so the mix
    // ends there too.
    r.skeleton.endFrame = endFrame;
    r.kinds = {K::Tilt, K::Tilt, K::Tilt, K::Tilt, K::Tilt, K::Mixer};
    r.mixEnds = {endFrame};
    r.heldLook = {3};
    return r;
}

}  // namespace steps
