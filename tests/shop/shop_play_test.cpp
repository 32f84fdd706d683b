// Every row of the shopping list, played to its step end through the real game, and the taps that must not
// buy, in both forms.
#include <cmath>

#include "shop_game.h"

namespace shop_tests {
namespace {

class EveryShopRow : public ::testing::TestWithParam<NamedRow<steps::ShopRow>> {};

// A player who buys each entry in list order with the first product of its range, checking what the list
// and the basket show, then sees the step end as the row says.
TEST_P(EveryShopRow, BuysTheWholeListToTheStepEnd) {
    const auto& p = GetParam();
    ShopGame g(withoutTable(p.className) ? gameWithLaterShops() : testing_support::realStepsOptions());
    g.open(p.recipe, p.lev);
    ASSERT_TRUE(g.step);
    const steps::ShopRow& row = *p.row;
    auto& game = g.game;

    // Nothing answers before the first page is in.
    g.tap(row.entries.front().first);
    EXPECT_EQ(g.step->count, 0);
    ASSERT_TRUE(g.waitLive()) << "the shelf never takes taps";
    EXPECT_EQ(g.heard("yesobj"), 0u);

    const double right = row.entries.size();
    double lastTap = 0;
    for (size_t k = 0; k < row.entries.size(); ++k) {
        const steps::ShopEntry& e = row.entries[k];
        SCOPED_TRACE("entry " + std::to_string(k + 1));
        // A list may take taps while it waits to turn (judged on the page still shown): wait for the page.
        ASSERT_TRUE(game.waitUntil([&] { return g.live() && g.step->page() == e.page; }, 10000))
            << "page " << e.page << " never comes";
        if (!row.sharedEntryClips) {
            ASSERT_EQ(g.step->list()->currentFrame(), e.page) << "the list shows the entry's page";
        }
        if (k == 0 || row.entries[k - 1].page != e.page) {
            // A new page may take taps as it shows, its entries growing in; this player reads them first.
            ASSERT_TRUE(game.waitUntil(
                [&] {
                    auto c = g.step->entrySlot(row.entriesOnPage[e.page - 1]);
                    return c && c->scaleX() > 0;
                },
                3000));
            // A new page shows its entries unticked, each at its full size.
            for (int slot = 1; slot <= row.entriesOnPage[e.page - 1]; ++slot) {
                auto c = g.step->entrySlot(slot);
                ASSERT_TRUE(c) << "slot " << slot;
                EXPECT_NEAR(c->child(row.entryTick)->alpha(), 0, 1e-9) << "slot " << slot;
                EXPECT_NEAR(c->child(row.entryPicture)->alpha(), 1, 1e-9) << "slot " << slot;
                EXPECT_GT(c->scaleX(), 0) << "slot " << slot;
            }
        }
        if (const int d = g.decoy()) {
            const size_t wrong = g.heard("noobj");
            g.tap(d);
            EXPECT_EQ(g.heard("noobj"), wrong + 1) << "a product of no entry is wrong";
            EXPECT_EQ(g.step->count, static_cast<int>(k));
        }
        g.tap(e.last);  // any product of the range buys it: the last one here
        lastTap = game.now();
        EXPECT_EQ(g.step->count, static_cast<int>(k) + 1);
        EXPECT_TRUE(g.step->bought[k]);
        if (k + 1 == row.entries.size()) break;
        ASSERT_TRUE(game.waitUntil([&] { return g.landed(k); }, 3000)) << "never lands";
        auto slot = g.step->entrySlot(e.slot);
        ASSERT_TRUE(slot);
        EXPECT_NEAR(slot->child(row.entryTick)->alpha(), 1, 1e-9) << "ticked";
        EXPECT_NEAR(slot->child(row.entryPicture)->alpha(), row.boughtAlpha, 1e-9);
        if (auto b = g.step->basket(e.basket)) {
            EXPECT_TRUE(b->child("item" + std::to_string(k + 1))->visible()) << "in the basket";
        }
    }
    EXPECT_TRUE(g.blocked()) << "the last right tap blocks the shelf at once";
    EXPECT_EQ(g.step->count, right);
    if (row.checkout) {
        lastTap = g.checkOut();
        ASSERT_GT(lastTap, 0);
        EXPECT_EQ(g.heard("beep"), 3u * row.checkout->scans) << "three beeps a scan";
    }
    const Ending end = g.watchEnd(row.end.beforeTilesMs + row.end.afterTilesMs + 2000, 1500);
    testing_support::expectStepEnd(end, row.end, lastTap, p.lev, 2 * game.frameMs());
    EXPECT_EQ(g.heard("yesobj"), row.entries.size());
    if (!row.tapSound.empty()) {
        EXPECT_GE(g.heard(row.tapSound), row.entries.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryShopRow, ::testing::ValuesIn(everyShopRow()),
                         [](const auto& info) { return testName(info.param); });

// A child who has filled a page taps on at once. Each tap in the wait before the turn brings the next page
// (a tap while the page's last buy still flies brings it as that buy lands and ticks its entry), and the new
// page's products take taps as soon as the page shows, while its entries still grow in.
class EveryTurningShopRow : public ::testing::TestWithParam<NamedRow<steps::ShopRow>> {};

TEST_P(EveryTurningShopRow, ATapWhileThePageWaitsBringsTheNextPage) {
    const auto& p = GetParam();
    const steps::ShopRow& row = *p.row;
    size_t lastOfPage1 = 0;
    while (lastOfPage1 + 1 < row.entries.size() && row.entries[lastOfPage1 + 1].page == 1) ++lastOfPage1;
    const steps::ShopEntry& firstOfPage2 = row.entries[lastOfPage1 + 1];
    // With the turn counted from the tap, the blocker is up while the last buy flies; else from its landing.
    for (const bool inFlight : {true, false}) {
        if (inFlight && !row.turnAtTap) continue;
        SCOPED_TRACE(inFlight ? "tapped while the page's last buy flies" : "tapped once it has landed");
        ShopGame g(withoutTable(p.className) ? gameWithLaterShops() : testing_support::realStepsOptions());
        g.open(p.recipe, p.lev);
        ASSERT_TRUE(g.step);
        auto& game = g.game;
        ASSERT_TRUE(g.waitLive());
        for (size_t k = 0; k <= lastOfPage1; ++k) g.tapWhenStill(row.entries[k].first);
        ASSERT_EQ(g.step->count, static_cast<int>(lastOfPage1) + 1);
        if (inFlight) {
            ASSERT_FALSE(g.landed(lastOfPage1));
            ASSERT_TRUE(g.blocked());
            const double tapped = game.now();
            g.tap(firstOfPage2.first);
            EXPECT_EQ(g.step->page(), 1) << "the buy in flight lands on the page it was bought on";
            ASSERT_TRUE(game.waitUntil([&] { return g.landed(lastOfPage1); }, 3000));
            EXPECT_EQ(g.step->page(), 1);
            EXPECT_NEAR(g.step->entrySlot(row.entries[lastOfPage1].slot)->child(row.entryTick)->alpha(), 1,
                        1e-9)
                << "its entry is ticked where the child sees it";
            // The tap is not lost: the page comes sooner than it would have come by itself.
            const double byItself = tapped + row.turnDelayMs - game.now();
            ASSERT_TRUE(game.waitUntil([&] { return g.step->page() == 2; }, byItself - 2 * game.frameMs()))
                << "the tap did not bring the page";
        } else {
            ASSERT_TRUE(game.waitUntil([&] { return g.landed(lastOfPage1) && g.blocked(); }, 3000));
            g.tap(firstOfPage2.first);
        }
        EXPECT_EQ(g.step->page(), 2) << "the tap brings the next page";
        EXPECT_EQ(g.step->count, static_cast<int>(lastOfPage1) + 1) << "the tap that turns buys nothing";
        EXPECT_FALSE(g.blocked()) << "the new page's products take taps while its entries grow in";
        g.tap(firstOfPage2.first);
        EXPECT_EQ(g.step->count, static_cast<int>(lastOfPage1) + 2);
        EXPECT_TRUE(g.step->bought[lastOfPage1 + 1]);
        // Its entries still come in whole, and its own ticks come on them.
        ASSERT_TRUE(game.waitUntil([&] { return g.landed(lastOfPage1 + 1); }, 3000));
        ASSERT_TRUE(game.waitUntil(
            [&] {
                auto last = g.step->entrySlot(row.entriesOnPage[1]);
                return last && last->scaleX() > 0.5 * g.step->sx.front();
            },
            3000))
            << "page 2's entries never grow in";
        EXPECT_NEAR(g.step->entrySlot(firstOfPage2.slot)->child(row.entryTick)->alpha(), 1, 1e-9);
        EXPECT_FALSE(g.blocked());
    }
}

// The lists that turn pages behind a blocker: a child may hurry each turn.
std::vector<NamedRow<steps::ShopRow>> turningRowsWithBlocker() {
    std::vector<NamedRow<steps::ShopRow>> out;
    for (const auto& r : everyShopRow())
        if (!r.row->pageTurns.empty() && r.row->blockPageTurn) out.push_back(r);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryTurningShopRow, ::testing::ValuesIn(turningRowsWithBlocker()),
                         [](const auto& info) { return testName(info.param); });

// Recipe 3's list and recipe 5's: the taps that are wrong, whatever they hit.
TEST(ShopFirstForm, TapsThatBuyNothingOnRecipeThreesList) {
    ShopGame g;
    g.open(3, 1);
    ASSERT_TRUE(g.waitLive());
    auto& game = g.game;
    // Page 1: a product of group 3 glows under the finger; a decoy never does.
    game.move(*game.centre(g.product(8)));
    EXPECT_FALSE(g.step->product(8)->filters().empty());
    game.move(*game.centre(g.product(60)));
    EXPECT_TRUE(g.step->product(60)->filters().empty());

    for (size_t k = 0; k < 4; ++k) {
        g.tap(g.row().entries[k].first);
        ASSERT_TRUE(game.waitUntil([&] { return g.landed(k); }, 1500));  // nothing flies over the next
    }
    g.tap(23);  // the fifth, flying for a second
    ASSERT_EQ(g.step->count, 5);
    EXPECT_FALSE(g.step->product(24)->buttonMode()) << "a bought group's products lose the hand cursor";
    struct Case {
        const char* what;
        int product;
    };
    for (const Case c : {Case{"a product of page 2 during the fifth's flight", 27},
                         Case{"another product of a bought group", 24}, Case{"the product in flight", 23},
                         Case{"a decoy", 73}}) {
        SCOPED_TRACE(c.what);
        const size_t wrong = g.heard("noobj");
        g.tap(c.product);
        EXPECT_EQ(g.step->count, 5);
        EXPECT_EQ(g.heard("noobj"), wrong + 1);
    }
    EXPECT_EQ(g.heard("click"), 0u) << "recipe 3's taps make no click";
    // The page turns a while after the fifth has landed, never sooner.
    ASSERT_TRUE(game.waitUntil([&] { return g.landed(4); }, 1500));
    const double landed = game.now();
    EXPECT_TRUE(g.blocked());
    ASSERT_TRUE(game.waitUntil([&] { return g.step->page() == 2; }, 4000));
    EXPECT_NEAR(game.now() - landed, g.row().turnDelayMs, 2 * game.frameMs());
    ASSERT_TRUE(g.waitLive(4000));
    g.tap(27);
    EXPECT_EQ(g.step->count, 6) << "the same product is right on its own page";
}

// Recipe 2's one-page list: two right taps in quick succession each fly their own product and tick their own
// entry; the fifth ends the step while it still flies, and its flight, picture and tick still come.
TEST(ShopFirstForm, QuickRightTapsOnRecipeTwosListEachLand) {
    ShopGame g;
    g.open(2, 1);
    ASSERT_TRUE(g.waitLive());
    auto& game = g.game;
    g.tap(1);
    game.wait(200);
    g.tap(12);
    EXPECT_EQ(g.step->count, 2);
    ASSERT_TRUE(game.waitUntil([&] { return g.still(); }, 2000));
    for (int slot : {1, 2}) {
        EXPECT_NEAR(g.step->entrySlot(slot)->child("yes_mcc")->alpha(), 1, 1e-9) << "entry " << slot;
        EXPECT_TRUE(g.step->basket(1)->child("item" + std::to_string(slot))->visible()) << "entry " << slot;
    }
    for (int n : {22, 30}) g.tapWhenStill(n);
    ASSERT_TRUE(game.waitUntil([&] { return g.still(); }, 2000));
    const size_t landings = g.heard("AddSnd");
    g.tap(34);
    EXPECT_TRUE(g.blocked()) << "the fifth tap ends the step at once";
    ASSERT_TRUE(game.waitUntil([&] { return g.landed(4); }, 1500));
    EXPECT_EQ(g.heard("AddSnd"), landings + 1);
    EXPECT_NEAR(g.step->entrySlot(5)->child("yes_mcc")->alpha(), 1, 1e-9);
    EXPECT_TRUE(g.step->basket(1)->child("item5")->visible());
    EXPECT_EQ(g.step->page(), 1) << "one page: the list is never turned";
}

// The tick and the cross stand over the middle of recipe 2's shelf for a second after each tap: a child
// tapping the next product meanwhile reaches the product under them, never the sign.
TEST(ShopFirstForm, TheSignsOverTheShelfTakeNoTap) {
    struct Case {
        const char* sign;
        bool rightTap;  // the tap that sends it: a right one (entry 1) or a decoy
    };
    for (const Case c : {Case{"yes_mc", true}, Case{"wrong_mc", false}}) {
        SCOPED_TRACE(c.sign);
        ShopGame g;
        g.open(2, 1);
        ASSERT_TRUE(g.waitLive());
        auto& game = g.game;
        const steps::ShopRow& row = g.row();
        g.tap(c.rightTap ? row.entries.front().first : g.decoy());
        const int bought = g.step->count;
        auto sign = g.step->child(c.sign);
        ASSERT_TRUE(sign);
        const stage::Point at = c.rightTap ? row.yesAt : row.wrongAt;
        ASSERT_TRUE(game.waitUntil(
            [&] { return std::abs(sign->x() - at.x) < 0.5 && std::abs(sign->y() - at.y) < 0.5; }, 2000))
            << "the sign never stands over the shelf";
        // A product of an entry not bought yet whose centre lies under the sign.
        const stage::Rect over = sign->stageBounds();
        int under = 0;
        for (size_t k = 1; k < row.entries.size() && !under; ++k) {
            for (int n = row.entries[k].first; n <= row.entries[k].last && !under; ++n) {
                if (const auto p = game.centre(g.product(n)); p && over.contains(*p)) under = n;
            }
        }
        ASSERT_GT(under, 0) << "no product of an open entry lies under the sign";
        g.tap(under);
        EXPECT_EQ(g.step->count, bought + 1) << "product " << under << " under the sign is bought";
    }
}

TEST(ShopSecondForm, TapsThatBuyNothingOnRecipeFivesList) {
    ShopGame g;
    g.open(5, 1);
    ASSERT_TRUE(g.waitLive());
    auto& game = g.game;
    // Every product glows under the finger, to the end of the step.
    game.move(*game.centre(g.product(64)));
    EXPECT_FALSE(g.step->product(64)->filters().empty());
    g.tap(17);  // entry 5, on page 2
    EXPECT_EQ(g.step->count, 0) << "a product of a later page is wrong";
    g.tap(1);
    game.wait(300);
    g.tap(1);  // in flight
    EXPECT_EQ(g.step->count, 1);
    EXPECT_EQ(g.heard("noobj"), 2u);
    EXPECT_TRUE(g.step->product(2)->buttonMode()) << "the rest of a bought range stays armed";
    g.tap(2);
    EXPECT_EQ(g.step->count, 1) << "and is wrong";
    for (int n : {4, 8}) {
        ASSERT_TRUE(game.waitUntil([&] { return !g.step->inFlight[0] && !g.step->inFlight[1]; }, 1500));
        g.tap(n);
    }
    ASSERT_TRUE(game.waitUntil([&] { return g.landed(2); }, 1500));
    g.tap(13);
    const double fourth = game.now();
    EXPECT_TRUE(g.blocked()) << "the page turns from the tap that fills it";
    ASSERT_TRUE(game.waitUntil([&] { return g.landed(3); }, 1500));
    EXPECT_NEAR(g.step->entrySlot(4)->child("ti")->alpha(), 1, 1e-9) << "ticked before the turn";
    EXPECT_EQ(g.step->page(), 1);
    ASSERT_TRUE(game.waitUntil([&] { return g.step->page() == 2; }, 3000));
    EXPECT_NEAR(game.now() - fourth, g.row().turnDelayMs, 2 * game.frameMs());
    ASSERT_TRUE(g.waitLive(3000));
    g.tap(17);
    EXPECT_EQ(g.step->count, 5) << "the same product is right on its page";
    for (int n : {22, 25, 28, 34, 37, 40, 46}) g.tapWhenStill(n);
    // Page 4 holds two entries; its products and the decoys are still wrong-or-right by page.
    ASSERT_TRUE(game.waitUntil([&] { return g.live() && g.still(); }, 6000));
    EXPECT_EQ(g.step->page(), 4);
    ASSERT_TRUE(game.waitUntil([&] { return g.step->entrySlot(2)->scaleX() == g.step->sx[1]; }, 3000))
        << "page 4's second entry never comes in whole";
    game.wait(1000);
    auto third = g.step->entrySlot(3);
    EXPECT_TRUE(!third || third->scaleX() == 0) << "page 4 shows no third entry";
    const size_t wrong = g.heard("noobj");
    for (int n : {63, 66, 2}) g.tap(n);
    EXPECT_EQ(g.heard("noobj"), wrong + 3);
    EXPECT_EQ(g.step->count, 12);
}

}  // namespace
}  // namespace shop_tests
