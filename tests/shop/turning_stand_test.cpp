// Recipe 4's list, played through the real game: the stand that turns beside the shelf, the entry pictures
// flying to the list, and the coin and the cow beside the shop.
#include "shop_game.h"

namespace shop_tests {
namespace {

// GoogleTest builds a fresh fixture object for each test, so every test plays its own ShopGame
// from the start and no buys or coin taps carry over from one to the next.
class TurningStand : public ::testing::Test {
  protected:
    // Opening the game is not enough: a tap made before the shop is live would not count, so the
    // set-up waits for that too. A failed ASSERT here also keeps the test body from running, which
    // matters because the tests use g.step unchecked.
    void SetUp() override {
        g.open(recipeOfPackage("kessanew"), 1);
        ASSERT_TRUE(g.step);
        ASSERT_TRUE(g.waitLive()) << "the shelf never takes taps";
    }
    // Gives null both when nothing has that path and when the object found is not a Clip, so the
    // tests assert on the result before using it.
    std::shared_ptr<stage::Clip> clip(const std::string& path) const {
        return std::dynamic_pointer_cast<stage::Clip>(g.step->find(path));
    }
    ShopGame g{gameWithLaterShops()};
};

TEST_F(TurningStand, ABoughtProductGoesAndItsEntryPictureFliesToTheList) {
    auto p1 = clip("cup.it1");
    auto pic = clip("item1");
    ASSERT_TRUE(p1 && pic);
    EXPECT_FALSE(pic->visible()) << "out of view until bought";
    g.tap(1);
    EXPECT_FALSE(p1->visible()) << "the bought product goes at once";
    EXPECT_EQ(g.step->prob1, std::vector<int>{1});
    EXPECT_TRUE(pic->visible());
    EXPECT_EQ(pic->currentFrame(), 1);
    // Rows count from 0 while the clip names and slots count from 1: entries[0], landed(0), item1
    // and entrySlot(1) all concern the same entry.
    const steps::ShopEntry& e = g.row().entries[0];
    EXPECT_NEAR(pic->x(), e.from.x, 40) << "from the entry's own starting place";
    EXPECT_NEAR(pic->y(), e.from.y, 40);
    ASSERT_TRUE(g.game.waitUntil([&] { return g.landed(0); }, 3000));
    EXPECT_FALSE(pic->visible()) << "hidden where it lands";
    auto slot = g.step->entrySlot(1);
    // The slot's x and y are in its parent's space, while the picture is a direct child of the
    // step. The point therefore goes out to the stage through the slot's parent and back in
    // through the step before the two can be compared.
    const stage::Point at = g.step->globalToLocal(slot->parent()->localToGlobal({slot->x(), slot->y()}));
    EXPECT_NEAR(pic->x(), at.x, 1e-6);
    EXPECT_NEAR(pic->y(), at.y, 1e-6);
    // Another product of the same entry is a wrong tap and stays.
    const size_t wrong = g.heard("noobj");
    // The sound may have been heard earlier, so the test compares with the count taken just before
    // the tap.
    g.tap(2);
    EXPECT_EQ(g.heard("noobj"), wrong + 1);
    EXPECT_TRUE(clip("cup.it2")->visible());
    EXPECT_EQ(g.step->count, 1);
}

TEST_F(TurningStand, TheStandComesAfterTheSecondBuyShowsEachFaceInTurnAndStopsAtTheTenth) {
    EXPECT_FALSE(g.step->find("rotatemc")) << "the stand is not there on the step's frame 1";
    g.tap(1);
    const double second = g.game.now();  // the second tap presses a frame after this
    g.tap(5);
    ASSERT_TRUE(g.game.waitUntil([&] { return g.step->currentFrame() == 2; }, 3000));
    // The clock is read before the tap and the tap itself takes frames, hence the two frames of
    // slack. With frames of 40 ms, for instance, the bound would be 1920 ms.
    EXPECT_GE(g.game.now() - second, 2000 - 2 * g.game.frameMs()) << "the step's frame 2 comes 2 s after";
    EXPECT_FALSE(g.step->find("cup")) << "the shelf has given what it had";
    EXPECT_FALSE(g.step->find("bg.hand_mc")->visible());
    auto stand = g.standClip();
    ASSERT_TRUE(stand);
    EXPECT_EQ(stand->currentFrame(), 1) << "it idles on face 1";
    EXPECT_FALSE(g.step->find("rotatemc.it6")) << "face 2's products are not in view";
    // Face 1's products take taps from the stand's own prop.
    auto it9 = g.step->find("rotatemc.it9");
    ASSERT_TRUE(it9);
    EXPECT_TRUE(it9->buttonMode());
    ASSERT_TRUE(g.game.waitUntil([&] { return stand->currentFrame() == 2; }, 3000))
        << "the stand never turns";
    EXPECT_GE(g.game.now() - second, 3100 - 3 * g.game.frameMs()) << "face 2 at the earliest 3.1 s after";
    // It has to be looked up now: on face 1 the same path gave null, because a product is in the
    // tree only while its face is shown.
    auto it6 = g.step->find("rotatemc.it6");
    ASSERT_TRUE(it6);
    EXPECT_TRUE(it6->buttonMode()) << "the face shown is armed";
    // A product of page 2 while page 1 shows is wrong, and stays.
    const size_t wrong = g.heard("noobj");
    g.tap(18);
    EXPECT_EQ(g.heard("noobj"), wrong + 1);
    EXPECT_EQ(g.step->count, 2);
    EXPECT_TRUE(g.step->find("rotatemc.it18")->visible());
    g.tap(12);
    EXPECT_EQ(g.step->count, 3);
    // Face 2 is still showing here. Without waiting for face 1 first, the wait for face 2 would
    // succeed at once and nothing would prove that the face went away and came back.
    ASSERT_TRUE(g.game.waitUntil([&] { return stand->currentFrame() == 1; }, 3000)) << "it keeps turning";
    ASSERT_TRUE(g.game.waitUntil([&] { return stand->currentFrame() == 2; }, 3000));
    EXPECT_FALSE(g.step->find("rotatemc.it12")->visible())
        << "a bought product stays gone when its face returns";

    // The rest of the list, each product tapped once its face is open; the tenth buy stops the stand.
    for (size_t k = 2; k < g.row().entries.size(); ++k) {
        // Product 12 has already filled one of these entries. A further tap for it would count as
        // wrong, leave the count alone and fail the assertion below.
        if (g.step->bought[k]) continue;
        SCOPED_TRACE("entry " + std::to_string(k + 1));
        const steps::ShopEntry& e = g.row().entries[k];
        ASSERT_TRUE(g.game.waitUntil([&] { return g.step->page() == e.page; }, 6000));
        const int before = g.step->count;
        g.tap(e.first);
        ASSERT_EQ(g.step->count, before + 1);
    }
    const double width = stand->scaleX();
    const double x = stand->x();
    g.game.wait(1000);
    EXPECT_EQ(stand->scaleX(), width) << "stopped at once, in whatever width it had";
    EXPECT_EQ(stand->x(), x);
    // The two waits add up to 2.6 s after the last buy: during the first second the stand may not
    // move at all, and by the end it must have reached x -500. The width is compared exactly
    // because nothing should write to it after the stop.
    g.game.wait(1600);
    EXPECT_NEAR(stand->x(), -500, 1e-6) << "off to the left at the checkout";
    EXPECT_EQ(stand->scaleX(), width);
}

TEST_F(TurningStand, TheCowNodsOnlyAfterTheCoinAndNeitherTouchesTheList) {
    auto coin = clip("coin");
    auto head = clip("cow.head");
    auto egg = clip("cow.egg");
    ASSERT_TRUE(coin && head && egg);
    ASSERT_TRUE(g.game.waitUntil([&] { return coin->buttonMode(); }, 2000)) << "the coin never arrives";
    EXPECT_NEAR(coin->x(), 71, 1e-6);
    // This hand is a child of the step itself, not the bg.hand_mc that the stand test looks at.
    auto hand = g.step->child("hand_mc");
    EXPECT_TRUE(hand->visible());
    EXPECT_NEAR(hand->x(), 71, 1e-6) << "the hint over the coin";
    EXPECT_NEAR(hand->y(), 235 - 80, 1e-6);

    // The tap's own result is left unchecked, since what counts is that the head's frame and one16
    // stay as they were.
    g.game.tap(g.path("cow.head"));
    EXPECT_EQ(head->currentFrame(), 1) << "the head before the coin does nothing";
    EXPECT_FALSE(g.step->one16);
    ASSERT_TRUE(g.game.tap(g.path("coin")));
    // The coin raises one16 and the head lowers it, so it is true just between the two taps. That
    // is what makes the order coin, then cow, matter.
    EXPECT_TRUE(g.step->one16);
    EXPECT_NEAR(hand->x(), 280, 1e-6) << "the hint moves to the cow";
    EXPECT_NEAR(hand->y(), 200, 1e-6);
    ASSERT_TRUE(g.game.tap(g.path("cow.head")));
    EXPECT_FALSE(g.step->one16);
    EXPECT_FALSE(hand->visible());
    EXPECT_FALSE(head->buttonMode());
    ASSERT_TRUE(g.game.waitUntil([&] { return egg->currentFrame() > 1; }, 2000)) << "no egg";
    EXPECT_EQ(head->currentFrame(), 12) << "the head rests nodded";
    g.game.wait(500);
    // The coin ends 300 to the left of where it was tapped, at x -229.
    EXPECT_NEAR(coin->x(), 71 - 300, 1e-6) << "the coin went off the screen";
    EXPECT_EQ(g.step->count, 0);
    EXPECT_EQ(g.step->ddd, 0);
    EXPECT_TRUE(g.live()) << "the shop still takes taps";
}

}  // namespace
}  // namespace shop_tests
