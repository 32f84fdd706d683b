// Screenshots of the shopping list and knife steps in the middle of their action, for whoever draws them:
// SHOP_SCREENSHOTS=<folder> build/kessa_tests --gtest_filter='ShopScreens.*'
#include <cstdlib>
#include <string>

#include "shop_fixture.h"

namespace kessa_tests {
namespace {

// Without the variable the test counts as skipped and builds no step. What the taps do is not
// checked, only that each picture is saved.
TEST(ShopScreens, Screenshots) {
    const char* dir = std::getenv("SHOP_SCREENSHOTS");
    if (!dir) GTEST_SKIP() << "set SHOP_SCREENSHOTS to a folder to save them";
    const std::string out = dir;
    {
        StepGame<kessa::ShopStep> g;
        g.startStep(1);
        // The shelf starts to take taps 7000 ms after the step is made (1000 + 3000 + 500 + 5 *
        // 500), so 7200 leaves 200 ms to spare.
        g.game.wait(7200);
        ASSERT_TRUE(g.game.screenshot(out + "/level1_live.png"));
        g.game.tap(g.path("store.it1"));
        // Product 70 is a decoy of this list, so the next picture also catches the answer to a
        // wrong tap.
        g.game.tap(g.path("store.it70"));
        g.game.wait(500);
        ASSERT_TRUE(g.game.screenshot(out + "/level1_flight.png"));
        g.game.wait(1500);
        ASSERT_TRUE(g.game.screenshot(out + "/level1_ticked.png"));
    }
    for (int lev : {2, 5}) {
        StepGame<kessa::KnifeStep> g;
        g.startStep(lev);
        g.game.wait(1700);
        ASSERT_TRUE(g.game.screenshot(out + "/level" + std::to_string(lev) + "_offer.png"));
        g.game.tap(g.path("knife_mc"));
        g.game.wait(200);
        // Nothing here waits for the knife to be armed, so 2 and 10 count presses, not finished
        // cuts.
        for (int i = 0; i < (lev == 2 ? 2 : 10); ++i) {
            g.game.press({560, 300});
            g.game.wait(200);
            g.game.release({560, 300});
        }
        g.game.move({600, 260});
        ASSERT_TRUE(g.game.screenshot(out + "/level" + std::to_string(lev) + "_cutting.png"));
        // Let go without the 200 ms hold the other presses get.
        g.game.press({600, 260});
        g.game.release({600, 260});
        g.game.wait(300);
        ASSERT_TRUE(g.game.screenshot(out + "/level" + std::to_string(lev) + "_try.png"));
        g.game.wait(800);
        g.game.press({600, 260});
        g.game.wait(200);
        g.game.release({600, 260});
        g.game.move({900, 600});
        ASSERT_TRUE(g.game.screenshot(out + "/level" + std::to_string(lev) + "_next_cut.png"));
    }
}

}  // namespace
}  // namespace kessa_tests
