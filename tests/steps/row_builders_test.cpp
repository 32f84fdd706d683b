// The helpers a recipe's folder builds its rows with: the bowl tables, which count a row's items from its
// list, items that come in pairs, a shopping list laid out in order, and the one-step rows, kept once.
#include "steps/row_builders.h"

#include <gtest/gtest.h>

#include "steps/bowl_rows.h"
#include "steps/shop_step.h"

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

TEST(SlideInPairs, EachPairComesOnceThePairBeforeIsUsedAndALastItemWithoutAPartnerComesAlone) {
    steps::SkeletonRow skeleton;
    skeleton.groups = {{9, {9}, {}}};  // what was there before goes
    steps::slideInPairs(skeleton, {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}});
    ASSERT_EQ(skeleton.introSlides.size(), 2u);
    EXPECT_EQ(skeleton.introSlides[1].item, 2);
    EXPECT_EQ(skeleton.introSlides[1].y, 20);
    EXPECT_EQ(skeleton.introSlides[1].seconds, 0);  // the intro's slides take the row's time
    ASSERT_EQ(skeleton.groups.size(), 2u);
    const steps::GroupChange& pair = skeleton.groups[0];
    EXPECT_EQ(pair.afterItem, 2);
    EXPECT_EQ(pair.fade, (std::vector<int>{1, 2}));
    ASSERT_EQ(pair.slides.size(), 2u);
    EXPECT_EQ(pair.slides[0].item, 3);
    EXPECT_EQ(pair.slides[0].seconds, 0);
    EXPECT_EQ(pair.slides[1].item, 4);
    EXPECT_EQ(pair.slides[1].x, 4);
    EXPECT_EQ(pair.slides[1].seconds, 0.5);
    const steps::GroupChange& alone = skeleton.groups[1];
    EXPECT_EQ(alone.afterItem, 4);
    EXPECT_EQ(alone.fade, (std::vector<int>{3, 4}));
    ASSERT_EQ(alone.slides.size(), 1u);
    EXPECT_EQ(alone.slides[0].item, 5);
}

TEST(ListInOrder, EntriesTakeTheProductsInTurnAndFillThePagesOneAfterTheOther) {
    steps::ShopRow r;
    r.entries = {{7, 7, 9, 9}};  // what was there before goes
    r.pageTurns = {1};
    steps::listInOrder(r, {2, 5, 9, 10}, {2, 1});
    struct Want {
        int first, last, page, slot;
    };
    // The last entry is one more than the pages hold.
    const std::vector<Want> want = {{1, 2, 1, 1}, {3, 5, 1, 2}, {6, 9, 2, 1}, {10, 10, 2, 2}};
    ASSERT_EQ(r.entries.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(r.entries[k].first, want[k].first);
        EXPECT_EQ(r.entries[k].last, want[k].last);
        EXPECT_EQ(r.entries[k].page, want[k].page);
        EXPECT_EQ(r.entries[k].slot, want[k].slot);
        EXPECT_EQ(r.entries[k].basket, 1);
    }
    EXPECT_EQ(r.pageTurns, (std::vector<int>{2}));
    EXPECT_EQ(r.entriesOnPage, (std::vector<int>{2, 1}));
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
