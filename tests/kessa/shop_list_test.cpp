// A player fills recipe 1's shopping list through the real root clip, on virtual time.
#include <algorithm>
#include <cmath>

#include "shop_fixture.h"

namespace kessa_tests {
namespace {

// 1000 ms, the baskets (3 s), 500 ms, five entries of 500 ms.
constexpr double kShelfLiveMs = 1000 + 3000 + 500 + 5 * 500;
// From the landing that turns the page: 1000 ms, then the new page's products take taps while its entries grow
// in.
constexpr double kNextPageLiveMs = 1000;

TEST(ShopStep, Level1FromItsStartToTheStepEnd) {
    ShopGame g;
    g.startStep(1);
    ShopPlayer player(g);
    auto& game = g.game;

    // Nothing answers before the shelf is armed.
    game.wait(6000);
    player.tap(1, false);
    EXPECT_EQ(g.step->count, 0);
    EXPECT_EQ(player.heard("click"), 0u);
    player.waitLive();
    EXPECT_NEAR(game.now() - g.madeAt, kShelfLiveMs, 2 * game.frameMs());
    EXPECT_NEAR(g.step->basket(1)->x(), 132, 1e-9);
    EXPECT_NEAR(g.step->basket(2)->x(), -119, 1e-9);

    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        ASSERT_EQ(g.step->list()->currentFrame(), page);
        const int first = page == 1 ? 1 : page == 2 ? 6 : 11;
        const int last = page == 3 ? 16 : first + 4;
        double landed = 0;
        for (int e = first; e <= last; ++e) {
            ASSERT_TRUE(player.live() || e == first);
            landed = player.tap(firstOf(e));
            EXPECT_EQ(g.step->count, e);
            auto basket = g.step->basket(kessa::shopRows().front().second->entries[e - 1].basket);
            EXPECT_TRUE(basket->child("item" + std::to_string(e))->visible());
        }
        if (page == 3) break;
        EXPECT_TRUE(player.blocked());
        ASSERT_TRUE(game.waitUntil([&] { return g.step->list()->currentFrame() == page + 1; }, 1500));
        EXPECT_NEAR(game.now() - landed, 1000, 2 * game.frameMs());
        EXPECT_FALSE(player.blocked()) << "the new page's products take taps while its entries grow in";
    }
    // Page 3 holds six entries, 0.2 smaller than page 1's; the sixth takes the fifth's size.
    for (int slot = 1; slot <= 6; ++slot) {
        auto e = g.step->list()->child("panel" + std::to_string(slot));
        ASSERT_TRUE(e);
        EXPECT_NEAR(e->scaleX(), g.step->sx[std::min(slot, 5) - 1] - 0.2, 1e-9);
    }
    EXPECT_TRUE(player.blocked()) << "the sixteenth right tap blocks the shelf";
    const double lastTap = game.now() - 1000;  // it has just landed
    const auto end = g.waitForEnd(3000);
    ASSERT_GT(end.endAt, 0);
    EXPECT_NEAR(end.tilesAt - lastTap, 1000, 3 * game.frameMs());
    EXPECT_NEAR(end.endAt - end.tilesAt, 500, 2 * game.frameMs());
    EXPECT_EQ(g.root().lev, 2);
}

TEST(ShopStep, WrongTapsLeaveTheListAsItWas) {
    ShopGame g;
    g.startStep(1);
    ShopPlayer player(g);
    player.waitLive();
    auto& game = g.game;
    // An entry's product glows under the finger; a decoy never does.
    game.move(*game.centre(player.product(2)));
    EXPECT_FALSE(g.step->product(2)->filters().empty());
    game.move(*game.centre(player.product(70)));
    EXPECT_TRUE(g.step->product(70)->filters().empty());
    EXPECT_TRUE(g.step->product(2)->filters().empty());

    player.tap(firstOf(2), false);  // entry 2, in flight now
    ASSERT_EQ(g.step->count, 1);
    EXPECT_FALSE(g.step->product(3)->buttonMode()) << "its other products lose the hand cursor";
    struct Case {
        const char* what;
        int product;
    };
    for (const Case c :
         {Case{"the product in flight", firstOf(2)}, Case{"another product of a bought entry", 3},
          Case{"a product of the next page", firstOf(6)}, Case{"a decoy", 70}}) {
        SCOPED_TRACE(c.what);
        const size_t wrong = player.heard("noobj");
        player.tap(c.product, false);
        EXPECT_EQ(g.step->count, 1);
        EXPECT_EQ(player.heard("noobj"), wrong + 1);
        EXPECT_TRUE(g.step->shaking(*g.step->product(c.product)) || c.product == firstOf(2));
    }
    ASSERT_TRUE(game.waitUntil([&] { return !g.step->product(firstOf(2))->visible(); }, 1500))
        << "the product in flight still lands";
    EXPECT_FALSE(g.step->bought[5]) << "entry 6 stays open for its own page";
}

// A child must see the cross of a wrong tap: it comes to rest whole on the screen and stays there a while
// before it flies off; a wrong tap while it rests brings it in again and it stays for that tap too.
TEST(ShopStep, TheCrossOfAWrongTapStaysOnTheScreenToBeSeen) {
    ShopGame g;
    g.startStep(1);
    ShopPlayer player(g);
    player.waitLive();
    auto& game = g.game;
    auto cross = g.step->child("wrong_mc");
    ASSERT_TRUE(cross);
    const auto whole = [&] {
        const stage::Rect r = cross->stageBounds();
        return r.w > 0 && r.x >= 0 && r.y >= 0 && r.right() <= 1280 && r.bottom() <= 768;
    };
    const auto gone = [&] {
        const stage::Rect r = cross->stageBounds();
        return r.x >= 1280 || r.right() <= 0;
    };
    // The longest stretch it shows whole, from a tap until it has shown and gone again.
    const auto shownFor = [&](int product) {
        player.tap(product, false);
        double longest = 0, since = -1;
        game.waitUntil(
            [&] {
                if (whole() && since < 0) since = game.now();
                if (!whole() && since >= 0) {
                    longest = std::max(longest, game.now() - since);
                    since = -1;
                }
                return longest > 0 && gone();
            },
            4000);
        return longest;
    };
    EXPECT_FALSE(whole()) << "no cross before a wrong tap";
    EXPECT_GE(shownFor(70), 1000) << "a decoy's cross";
    EXPECT_TRUE(gone());

    // A second wrong tap while the first cross rests: the first one's hold must not send the second away.
    player.tap(71, false);
    ASSERT_TRUE(game.waitUntil([&] { return whole(); }, 1000));
    game.wait(900);
    ASSERT_TRUE(whole());
    const double secondAt = game.now();
    player.tap(72, false);
    ASSERT_TRUE(game.waitUntil([&] { return gone(); }, 4000));
    EXPECT_GE(game.now() - secondAt, 1300) << "it left before the second tap's flight and hold were over";
}

TEST(ShopStep, AFifthRightTapDuringTheFourthsFlightTurnsThePageOnce) {
    ShopGame g;
    g.startStep(1);
    ShopPlayer player(g);
    player.waitLive();
    auto& game = g.game;
    for (int e = 1; e <= 3; ++e) player.tap(firstOf(e));
    player.tap(firstOf(4), false);
    game.wait(300);
    player.tap(firstOf(5), false);  // count 5 while the fourth is still flying: both landings see 5
    ASSERT_TRUE(game.waitUntil([&] { return !g.step->product(firstOf(4))->visible(); }, 1000));
    const double fourthLanded = game.now();

    // A second turn would start the page's fill again: the shelf would answer later than the first landing
    // at count 5 says.
    ASSERT_TRUE(game.waitUntil([&] { return g.step->list()->currentFrame() == 2; }, 1500));
    auto list = g.step->list();
    double liveAt = 0;
    while (game.now() - fourthLanded < 7000) {
        game.frame();
        if (!liveAt && !player.blocked()) liveAt = game.now();
        if (liveAt) {
            EXPECT_FALSE(player.blocked()) << "the shelf, once live, stays live";
        }
    }
    EXPECT_NEAR(liveAt - fourthLanded, kNextPageLiveMs, 2 * game.frameMs());
    EXPECT_EQ(list->currentFrame(), 2);
}

TEST(ShopStep, AWrongTapShakesTenTicksMoreEachTime) {
    struct Case {
        int taps;
        int ticks;
        double spread;  // the widest spread while the last tap's shake runs
    };
    for (const Case c : {Case{1, 10, 10}, Case{2, 20, 20}, Case{8, 80, 30}}) {
        SCOPED_TRACE(c.taps);
        ShopGame g;
        g.startStep(1);
        ShopPlayer player(g);
        player.waitLive();
        auto decoy = g.step->product(75);
        const uint64_t pressFrame = g.game.stage().frameCount() + 2;  // a tap is a move, a press, a release
        for (int i = 0; i < c.taps; ++i) player.tap(75, false);
        std::vector<stage::Point> seen;
        while (g.step->shaking(*decoy)) {
            seen.push_back({decoy->x(), decoy->y()});
            g.game.frame();
        }
        EXPECT_EQ(static_cast<int>(g.game.stage().frameCount() - pressFrame + 1), c.ticks);
        // It comes to rest on the centre its last tap took; on the way it stays within half the spread.
        double farthest = 0;
        for (const auto& p : seen) {
            farthest = std::max({farthest, std::abs(p.x - decoy->x()), std::abs(p.y - decoy->y())});
        }
        EXPECT_LE(farthest, c.spread / 2 + 0.5);
        EXPECT_GT(farthest, c.spread / 2 - 5) << "the spread grows with the ticks left";
    }
}

}  // namespace
}  // namespace kessa_tests

namespace kessa_tests {
namespace {

// The list, then the step loop's next step: the knife, with the tiles between them.
TEST(ShopStep, TheStepLoopGoesOnFromTheListToTheKnife) {
    ShopGame g;
    g.startStep(1);
    ShopPlayer player(g);
    auto& game = g.game;
    for (int e = 1; e <= 16; ++e) {
        player.waitLive();
        player.tap(firstOf(e));
    }
    const auto listEnd = g.waitForEnd(3000);
    ASSERT_GT(listEnd.endAt, 0);
    std::shared_ptr<kessa::KnifeStep> knifeStep;
    ASSERT_TRUE(game.waitUntil(
        [&] {
            return (knifeStep = std::dynamic_pointer_cast<kessa::KnifeStep>(g.root().bgClip())) != nullptr;
        },
        3000));
    EXPECT_EQ(knifeStep->className(), "kessa.level2");
    game.wait(1600);  // the tiles go
    ASSERT_TRUE(game.tap("cont_mc.bgClip.knife_mc"));
    for (int cut = 1; cut <= 9; ++cut) {
        ASSERT_TRUE(game.waitUntil([&] { return knifeStep->armed(); }, 2500)) << "cut " << cut;
        game.press({640, 600});
        game.wait(200);
        game.release({640, 600});
    }
    std::weak_ptr<kessa::KnifeStep> weak = knifeStep;
    knifeStep.reset();
    ASSERT_TRUE(game.waitUntil([&] { return g.root().bgClip() != weak.lock(); }, 4000));
    EXPECT_EQ(g.root().lev, 3);
}

}  // namespace
}  // namespace kessa_tests
