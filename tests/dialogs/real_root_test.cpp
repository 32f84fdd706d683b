// The dialogs in the whole game on the headless platform, with the game's own services: the root clip's frame
// 1 makes the leave/resume dialog, its preloader waits for it, its sound model answers activateSound, its
// more-games button shows the no-network notice.
#include <gtest/gtest.h>

#include "com/nnetwork/nnetwork.h"
#include "platform/headless/scripted_services.h"
#include "shell/dialogs.h"
#include "shell/game_services.h"
#include "shell/mainclass.h"
#include "stage/stage.h"
#include "support/headless_game.h"

namespace dialogs_test {
namespace {

class RealRootTest : public ::testing::Test {
  protected:
    shell::Mainclass& root() { return *g.root(); }
    bool atStartPage() { return root().currentLabel() == "startpage"; }
    // The dialog on the stage; none while it is not up.
    std::shared_ptr<shell::LeaveUi> shown() {
        for (const auto& c : g.stage().children()) {
            if (auto d = std::dynamic_pointer_cast<shell::LeaveUi>(c)) return d;
        }
        return nullptr;
    }
    bool up() { return shown() != nullptr; }
    void toStartPage() {
        ASSERT_TRUE(g.waitUntil([&] { return atStartPage(); }, 10000)) << root().currentLabel();
    }
    void tapOn(const std::string& path) {
        const auto d = shown();
        ASSERT_TRUE(d) << "the dialog is not up";
        const auto target = d->find(path);
        ASSERT_TRUE(target) << path;
        const stage::Rect r = target->stageBounds();
        g.tap(stage::Point{r.x + r.w / 2, r.y + r.h / 2});
    }
    size_t notices() {
        size_t n = 0;
        for (const auto& c : g.stage().children())
            n += std::dynamic_pointer_cast<com::nnetwork::NNetworkDialog>(c) ? 1 : 0;
        return n;
    }

    // The game's singletons start clean before the game is made and are left clean after it.
    struct CleanSingletons {
        CleanSingletons() { shell::resetGameSingletons(); }
        ~CleanSingletons() { shell::resetGameSingletons(); }
    } clean;
    testing_support::HeadlessGame g{{.startGame = true}};
};

TEST_F(RealRootTest, TheStartPageWaitsBehindTheResumeScreen) {
    g.wait(1000);  // the bar is filling
    g.background();
    EXPECT_TRUE((up() && shown()->resumeScreenShown()));
    g.foreground();
    g.wait(12000);
    EXPECT_FALSE(atStartPage()) << "never shown behind the resume screen";
    tapOn("resume_ui.leaveui_yes");
    toStartPage();
}

TEST_F(RealRootTest, NoResumeScreenWhileTheRootSaysTheScreenIsOwned) {
    toStartPage();
    root().setBool("preloaderActive", true);  // as around an interstitial
    g.background();
    g.foreground();
    EXPECT_FALSE(up());
    root().setBool("preloaderActive", false);
    root().setBool("corvaneInterstitial", true);  // as after a kit click
    g.background();
    EXPECT_FALSE(up());
    EXPECT_FALSE(root().getBool("corvaneInterstitial"));
}

TEST_F(RealRootTest, ResumeScreenHoldsTheGameUntilTapped) {
    toStartPage();
    ASSERT_FALSE(g.sound().music().empty()) << "the menu track plays on the start page";
    g.background();
    EXPECT_TRUE((up() && shown()->resumeScreenShown()));
    EXPECT_TRUE(g.sound().music().empty()) << "sound held off";
    g.foreground();
    g.wait(2000);
    EXPECT_TRUE((up() && shown()->resumeScreenShown()));
    EXPECT_TRUE(g.sound().music().empty());
    tapOn("resume_ui.resume");
    EXPECT_FALSE(up());
    EXPECT_EQ(g.sound().music(), "bgSound");
}

TEST_F(RealRootTest, BackKeyAsksAndYesLeaves) {
    toStartPage();
    g.key(stage::keys::BACK);
    ASSERT_TRUE((up() && shown()->leaveScreenShown()));
    tapOn("leave_ui.leaveui_no");
    EXPECT_FALSE(up());
    EXPECT_TRUE(atStartPage());
    g.key(stage::keys::BACK);
    tapOn("leave_ui.leaveui_yes");
    EXPECT_TRUE(g.device().platform.lifecycle->exitRequested());
    EXPECT_TRUE(g.loop().quitRequested());
}

TEST_F(RealRootTest, MoreGamesOfflineShowsOneNoticeThatClosesForGood) {
    toStartPage();
    g.device().reachability->setReachable(false);
    root().call("btnLinkHandler");
    root().call("btnLinkHandler");
    g.frame();
    ASSERT_EQ(notices(), 1u);
    const auto ok = com::nnetwork::NNetwork::INS()->dialog()->find("okBtn");
    const stage::Rect r = ok->stageBounds();
    g.press({r.x + r.w / 2, r.y + r.h / 2});
    g.release({r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_EQ(notices(), 0u);
}

}  // namespace
}  // namespace dialogs_test
