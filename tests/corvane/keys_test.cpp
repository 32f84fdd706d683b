// The kit's key handler, ahead of the game's own (the leave/resume dialog listens at the default priority):
// the back key never reaches the system's default, and an open more-games panel takes back and menu.
#include <gtest/gtest.h>

#include "kit_world.h"

namespace {

using com::corvane::CorVane;
using kit_test::KitWorld;

TEST(KitKeys, BackIsAlwaysCancelledAndAnOpenPanelTakesTheKey) {
    struct Case {
        const char* name;
        bool openPanel;
        int key;
        bool defaultRuns, gameHears;
        int dismissals;
    };
    using stage::keys::BACK;
    using stage::keys::MENU;
    const Case cases[] = {
        {"back, panel closed", false, BACK, false, true, 0},
        {"back, panel open", true, BACK, false, false, 1},
        {"menu, panel closed", false, MENU, true, true, 0},
        {"menu, panel open", true, MENU, true, false, 1},
        {"another key, panel open", true, 'a', true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitWorld w;
        stage::Stage& s = w.game.stage();
        int gameHeard = 0, defaults = 0, dismissals = 0;
        s.addListener(stage::events::KEY_DOWN, {}, "", [&](stage::Event&) { ++gameHeard; });
        s.setKeyDefaultAction([&](int) { ++defaults; });
        CorVane::DISPACHER().addListener(CorVane::MOREAPPS_DISMISSED, {}, "",
                                         [&](stage::Event&) { ++dismissals; });
        w.start();
        if (c.openPanel) {
            CorVane::showMoreGamesApp(w.root);  // the auth answer enabled it
            ASSERT_TRUE(CorVane::panelOpen());
        }
        w.game.key(c.key);
        EXPECT_EQ(defaults, c.defaultRuns ? 1 : 0);
        EXPECT_EQ(gameHeard, c.gameHears ? 1 : 0);
        EXPECT_EQ(dismissals, c.dismissals);
        w.game.key(c.key);  // a second press with the panel closed passes on
        EXPECT_EQ(dismissals, c.dismissals);
        EXPECT_EQ(gameHeard, c.gameHears ? 2 : 1);
    }
}

TEST(KitKeys, DeactivationIsNoted) {
    KitWorld w;
    w.start();
    w.game.background();
    EXPECT_TRUE(CorVane::appDeactivatedNow());
    w.game.foreground();
    EXPECT_FALSE(CorVane::appDeactivatedNow());
}

}  // namespace
