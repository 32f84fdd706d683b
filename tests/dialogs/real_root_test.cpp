// The dialogs under the real root clip Mainclass on the headless platform: its frame 1 makes the leave/resume
// dialog, its preloader owns the screen, its sound model answers activateSound, its more-games button shows
// the no-network notice. The other services are the shell's stand-ins.
#include <gtest/gtest.h>

#include "com/nnetwork/nnetwork.h"
#include "shell/dialogs.h"
#include "shell/mainclass.h"
#include "shell/stand_ins.h"
#include "stage/stage.h"
#include "support/headless_game.h"

namespace dialogs_test {
namespace {

class LeaveUiDialog final : public shell::LeaveDialog {
  public:
    explicit LeaveUiDialog(std::shared_ptr<shell::LeaveUi> ui) : ui_(std::move(ui)) {}
    bool resumeOn() const override { return ui_->resumeOn(); }
    bool backgroundMode() const override { return ui_->backgroundMode(); }

  private:
    std::shared_ptr<shell::LeaveUi> ui_;
};

class Offline final : public shell::Reachability {
  public:
    bool isSupported() const override { return true; }
    bool reachable() const override { return false; }
};

// The stand-ins, with this folder's dialogs in place of theirs.
class DialogServices final : public shell::StandInServices {
  public:
    std::unique_ptr<shell::LeaveDialog> makeLeaveDialog(shell::Mainclass& root) override {
        ui = shell::LeaveUi::make(root.context(), root.self());
        return std::make_unique<LeaveUiDialog>(ui);
    }
    std::unique_ptr<shell::Reachability> makeReachability(shell::Mainclass&) override {
        return std::make_unique<Offline>();
    }
    bool showNoNetworkDialog(shell::Mainclass& root) override {
        auto& ctx = root.context();
        if (!com::nnetwork::NNetwork::available(ctx.library)) return false;
        com::nnetwork::NNetwork::make(ctx, ctx.stage().selfAs<stage::Stage>())->showDialog();
        return true;
    }
    std::shared_ptr<shell::LeaveUi> ui;
};

class RealRootTest : public ::testing::Test {
  protected:
    ~RealRootTest() override { com::nnetwork::NNetwork::reset(); }

    shell::Mainclass& root() { return *g.root(); }
    bool atStartPage() { return root().currentLabel() == "startpage"; }
    shell::LeaveUi& dialog() { return *services->ui; }
    void toStartPage() {
        ASSERT_TRUE(g.waitUntil([&] { return atStartPage(); }, 10000)) << root().currentLabel();
    }
    void tapOn(const std::string& path) {
        const auto target = dialog().find(path);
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

    std::shared_ptr<DialogServices> services = std::make_shared<DialogServices>();
    testing_support::HeadlessGame g{
        {.startGame = true, .services = services, .registerGameClasses = shell::registerDialogs}};
};

TEST_F(RealRootTest, TheStartPageWaitsBehindTheResumeScreen) {
    ASSERT_TRUE(services->ui);
    g.wait(1000);  // the bar is filling
    g.background();
    EXPECT_TRUE(dialog().resumeScreenShown());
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
    EXPECT_FALSE(dialog().onStage());
    root().setBool("preloaderActive", false);
    root().setBool("corvaneInterstitial", true);  // as after a kit click
    g.background();
    EXPECT_FALSE(dialog().onStage());
    EXPECT_FALSE(root().getBool("corvaneInterstitial"));
}

TEST_F(RealRootTest, ResumeScreenHoldsTheGameUntilTapped) {
    toStartPage();
    ASSERT_FALSE(g.sound().music().empty()) << "the menu track plays on the start page";
    g.background();
    EXPECT_TRUE(dialog().resumeScreenShown());
    EXPECT_TRUE(g.sound().music().empty()) << "sound held off";
    g.foreground();
    g.wait(2000);
    EXPECT_TRUE(dialog().resumeScreenShown());
    EXPECT_TRUE(g.sound().music().empty());
    tapOn("resume_ui.resume");
    EXPECT_FALSE(dialog().onStage());
    EXPECT_EQ(g.sound().music(), "bgSound");
}

TEST_F(RealRootTest, BackKeyAsksAndYesLeaves) {
    toStartPage();
    g.key(stage::keys::BACK);
    ASSERT_TRUE(dialog().leaveScreenShown());
    tapOn("leave_ui.leaveui_no");
    EXPECT_FALSE(dialog().onStage());
    EXPECT_TRUE(atStartPage());
    g.key(stage::keys::BACK);
    tapOn("leave_ui.leaveui_yes");
    EXPECT_TRUE(g.device().platform.lifecycle->exitRequested());
    EXPECT_TRUE(g.loop().quitRequested());
}

TEST_F(RealRootTest, MoreGamesOfflineShowsOneNoticeThatClosesForGood) {
    toStartPage();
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
