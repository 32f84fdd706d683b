// The kit's stage listeners besides the key handler (whose cases are in tests/services/cor_vane_test.cpp).
#include <gtest/gtest.h>

#include "kit_world.h"

namespace {

using com::corvane::CorVane;
using kit_test::KitWorld;

TEST(KitKeys, DeactivationIsNoted) {
    KitWorld w;
    w.start();
    w.game.background();
    EXPECT_TRUE(CorVane::appDeactivatedNow());
    w.game.foreground();
    EXPECT_FALSE(CorVane::appDeactivatedNow());
}

}  // namespace

namespace {

// The panel opened the player's way (the more-games button after the auth answer enabled it).
TEST(KitKeys, BackClosesThePanelTheButtonOpened) {
    KitWorld w;
    int gameHeard = 0, defaults = 0, dismissals = 0;
    w.game.stage().addListener(stage::events::KEY_DOWN, {}, "", [&](stage::Event&) { ++gameHeard; });
    w.game.stage().setKeyDefaultAction([&](int) { ++defaults; });
    CorVane::DISPACHER().addListener(CorVane::MOREAPPS_DISMISSED, {}, "",
                                     [&](stage::Event&) { ++dismissals; });
    w.start();
    CorVane::showMoreGamesApp(w.root);
    ASSERT_TRUE(CorVane::panelOpen());
    w.game.key(stage::keys::BACK);
    EXPECT_FALSE(CorVane::panelOpen());
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(gameHeard, 0) << "the leave dialog stays shut";
    EXPECT_EQ(defaults, 0);
}

}  // namespace
