// The helpers a recipe's folder builds its rows with: the bowl tables, which count a row's items from its
// list, and the one-step rows, kept once.
#include "steps/row_builders.h"
#include "steps/shop_step.h"

#include <gtest/gtest.h>

#include "steps/bowl_rows.h"

namespace {

using K = steps::ItemKind;

TEST(BowlRowTables, EachRowHasAsManyItemsAsItsListNamesWhateverItsCountSaid) {
    steps::BowlRow stale;
    stale.skeleton.itemCount = 5;  // the list below names three
    stale.kinds = {K::Tilt, K::Shake, K::Mixer};
    steps::BowlRow none;  // no items at all
    const auto first = steps::bowlRows("pkg", {{3, stale}, {12, none}});
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].first, "pkg.level3");
    EXPECT_EQ(first[0].second->skeleton.itemCount, 3);
    EXPECT_EQ(first[1].first, "pkg.level12");
    EXPECT_EQ(first[1].second->skeleton.itemCount, 0);
    EXPECT_EQ(steps::itemSymbols(first),
              (std::vector<std::string>{"pkg.level3.item1", "pkg.level3.item2", "pkg.level3.item3"}));

    steps::Bowl2Row second;
    second.items = {{}, {.use = steps::Use::Tap}};
    const auto secondForm = steps::bowl2Rows("pkg", {{4, second}});
    EXPECT_EQ(secondForm[0].second->skeleton.itemCount, 2);
    EXPECT_EQ(steps::itemSymbols(secondForm),
              (std::vector<std::string>{"pkg.level4.item1", "pkg.level4.item2", "pkg.level4.item2.it"}));
}

int built = 0;
steps::ShopRow countedShop() {
    ++built;
    steps::ShopRow r;
    r.products = 12;
    return r;
}

TEST(OneRow, IsBuiltOnceAndKeptSoItsRowStaysWhereTheStepsPointTo) {
    const auto& rows = steps::oneRow<countedShop>("pkg.level1");
    const auto& again = steps::oneRow<countedShop>("pkg.level1");
    EXPECT_EQ(&rows, &again);
    EXPECT_EQ(built, 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, "pkg.level1");
    EXPECT_EQ(rows[0].second->products, 12);
}

}  // namespace
