// The leave and resume screens with the real kit against the loopback kit server: the kit's banner of our
// other games is drawn into the tray of the dialog's art, and the treats that fill the tray while it is empty
// give way to it instead of showing through beneath it.
#include <gtest/gtest.h>

#include "com/corvane/banner.h"
#include "corvane/kit_pictures.h"
#include "corvane/kit_world.h"
#include "shell/dialogs.h"
#include "shell/leave_ui.h"

namespace {

using com::corvane::Banner;
using shell::LeaveUi;

struct DialogWithKit {
    explicit DialogWithKit(bool kitHasGames) {
        // Every picture under images/uploads/, and an auth answer with or without its banner list.
        w.server.reply("", {.body = kit_test::pngBytes(64, 64, 0xFF4080E0)});
        if (!kitHasGames) w.server.reply("getAuth/index", {.status = 500, .body = "down"});
        shell::registerDialogs(w.game.library().classes(), ctx);
        w.root->members().exposeInt("preloaderActive", &preloaderActive);
        w.root->members().exposeBool("corvaneInterstitial", &corvaneInterstitial);
        w.root->members().exposeOp1("activateSound", [](const stage::Value&) {});
        dialog = LeaveUi::make(ctx, w.root);
        w.start();
    }
    void open(bool leaveScreen) {
        if (leaveScreen) {
            w.game.key(stage::keys::MENU);
        } else {
            w.game.background();
            w.game.foreground();
        }
    }
    stage::DisplayObjectPtr treats(bool leaveScreen) const {
        return dialog->find(leaveScreen ? "leave_ui.treats" : "resume_ui.treats");
    }

    kit_test::KitWorld w;
    steps::Context ctx{w.game.device().platform, w.game.library(), w.game.loop().stage(), w.game.loop()};
    int preloaderActive = 0;
    bool corvaneInterstitial = false;
    std::shared_ptr<LeaveUi> dialog;
};

TEST(LeaveUiWithTheKit, TheTraysTreatsGiveWayToTheKitsBannerAndStayWhenThereIsNone) {
    for (const bool leaveScreen : {true, false}) {
        for (const bool kitHasGames : {true, false}) {
            SCOPED_TRACE(std::string(leaveScreen ? "leave screen" : "resume screen") +
                         (kitHasGames ? ", kit with games" : ", kit without games"));
            DialogWithKit d(kitHasGames);
            d.open(leaveScreen);
            ASSERT_TRUE(d.dialog->onStage());
            const auto treats = d.treats(leaveScreen);
            ASSERT_TRUE(treats);
            d.w.wait(200);
            const auto banner = Banner::bannerClip();
            const bool built = banner && banner->parent() == d.dialog.get();
            EXPECT_EQ(built, kitHasGames);
            EXPECT_EQ(treats->visible(), !built);
            if (built) {
                // The banner stands in the tray the treats filled.
                const stage::Rect tray = treats->stageBounds(), drawn = banner->stageBounds();
                EXPECT_LT(tray.x, drawn.x + drawn.w);
                EXPECT_LT(drawn.x, tray.x + tray.w);
                EXPECT_LT(tray.y, drawn.y + drawn.h);
                EXPECT_LT(drawn.y, tray.y + tray.h);
            }
            // Closed and up again: the kit builds anew a moment later, and the treats follow it again.
            d.dialog->closeDialog();
            d.open(leaveScreen);
            d.w.wait(200);
            const auto again = Banner::bannerClip();
            EXPECT_EQ(treats->visible(), !(again && again->parent() == d.dialog.get()));
        }
    }
}

}  // namespace
