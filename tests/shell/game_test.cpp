// The whole game with its own services (gate, ad wrapper, kit, rating prompt, leave/resume dialog) on the
// headless platform, whose ad network, rating service and network the test scripts. Only the steps are stubs.
#include <gtest/gtest.h>

#include "com/corvane/app_group.h"
#include "com/corvane/cor_vane.h"
#include "gate/advert_consent.h"
#include "platform/headless/scripted_services.h"
#include "shell/interstitial.h"
#include "shell/leave_ui.h"
#include "shell/mainclass.h"
#include "stage/stage.h"
#include "support/headless_game.h"
#include "support/shell_doubles.h"

namespace shell_tests {
namespace {

using testing_support::HeadlessGame;

// Each test builds its own game, so the device settings it scripts go through ads() or
// game.device() after construction and before the game reaches the point that depends on them.
class RealGame {
  public:
    // The init-capture copies the shared pointer, so the stub steps and the test look at one list,
    // and the list lives as long as either side holds it.
    RealGame()
        : made(std::make_shared<std::vector<std::string>>()),
          game({.startGame = true,
                .registerGameClasses = [m = made](stage::ClassRegistry& r, steps::Context&) {
                    testing_support::registerStubSteps(r, testing_support::allStepClassNames(), m);
                }}) {}

    shell::Mainclass& root() { return *game.root(); }
    // Labels are compared by frame number, so this asks where the root stands now and says nothing
    // of a move that is still pending.
    bool at(const std::string& l) { return root().currentFrame() == root().frameOf(l); }
    bool waitFor(const std::string& l, double ms) {
        return game.waitUntil([&] { return at(l); }, ms);
    }
    // Only direct children of the stage are searched, and the result is null while no dialog is
    // up. Tests call it again after each key, because a closed dialog has left the stage.
    std::shared_ptr<shell::LeaveUi> leaveUi() {
        for (const auto& c : game.stage().children()) {
            if (auto ui = std::dynamic_pointer_cast<shell::LeaveUi>(c)) return ui;
        }
        return nullptr;
    }
    platform::headless::ScriptedAdService& ads() { return *game.device().ads; }

    // Must stay declared before `game`: members are built in this order, and the lambda given to
    // `game` copies this pointer. Swapped, it would copy a pointer that is not yet initialised.
    std::shared_ptr<std::vector<std::string>> made;
    HeadlessGame game;
};

TEST(WholeGame, PlaysFromThePreloaderToAStepAndBackToTheStartPage) {
    RealGame g;
    ASSERT_TRUE(g.waitFor("startpage", 9000));
    EXPECT_FALSE(g.root().preloaderActive);
    ASSERT_TRUE(g.game.tap("play_btn"));
    // The ad network of the headless device works: its overlay, the ad, the player closing it.
    ASSERT_TRUE(g.waitFor("levelselect", 20000));
    EXPECT_EQ(g.ads().showRequests(), 1);
    EXPECT_FALSE(g.root().preloaderActive);
    EXPECT_EQ(g.game.sound().music(), "bgSound");
    // The menu ignores taps for its first 1500 ms, so 1600 ms puts the next tap just past that
    // delay.
    g.game.wait(1600);
    // Button numbers run one above the recipe index: play_btn4 starts recipe 3, hence the label
    // gamepage3 and the class kessaCake.level1 below.
    ASSERT_TRUE(g.game.tap("play_btn4"));
    ASSERT_TRUE(g.waitFor("gamepage3", 2000));
    EXPECT_EQ(g.root().bgClip()->className(), "kessaCake.level1");
    g.root().goToStartPage();
    EXPECT_TRUE(g.at("startpage"));
}

// The gate starts the kit's neighbours itself: the app-group defaults and, with the consent rights, the kit.
TEST(WholeGame, TheGateStartsTheKitsAppGroupAndTheKitReadsTheConsentRights) {
    RealGame g;
    ASSERT_TRUE(g.waitFor("startpage", 9000));
    EXPECT_TRUE(com::corvane::AppGroup::exists());
    EXPECT_TRUE(gate::AdvertConsent::exists());
    EXPECT_TRUE(com::corvane::CorVane::started());
}

TEST(WholeGame, EveryAdOutcomeGivesTheMenuWithSoundAndScreenBack) {
    struct Case {
        const char* name;
        bool loads;
        bool showFails;
    } cases[] = {
        {"dismissed", true, false},
        {"no fill", false, false},
        {"show failed", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RealGame g;
        // The outcome is scripted before the start page is reached, so it is in place however
        // early the game turns to the ad network.
        g.ads().setLoadSucceeds(c.loads);
        g.ads().setShowFails(c.showFails);
        g.ads().setDismissAfterMs(2000);
        ASSERT_TRUE(g.waitFor("startpage", 9000));
        ASSERT_TRUE(g.game.tap("play_btn"));
        ASSERT_TRUE(g.waitFor("levelselect", 20000));
        EXPECT_FALSE(g.root().preloaderActive);
        // The flag reads the other way round from what one might expect: true means the sound is
        // held, false that it has been given back.
        EXPECT_FALSE(g.root().soundModel().sndVar);
        EXPECT_EQ(g.game.sound().music(), "bgSound");
    }
}

// A step's delay that fires while the app is away asks for its advert then: the network refuses, the step
// goes on, the screen is given back, and the sound waits for the resume tap.
TEST(WholeGame, AdvertAskedForInTheBackgroundLeavesTheHoldToTheResumeScreen) {
    RealGame g;
    ASSERT_TRUE(g.waitFor("startpage", 9000));
    g.game.background();
    bool wentOn = false;
    // The 800 ms is the delay for going on without ads. Only 100 ms pass before `wentOn` is
    // checked, so it is the refusal that lets the step go on, not the timer running out.
    shell::showInterstitialThen(
        g.root(), [&] { wentOn = true; }, 800);
    g.game.wait(100);
    EXPECT_TRUE(wentOn);
    EXPECT_FALSE(g.root().preloaderActive);
    EXPECT_TRUE(g.game.sound().music().empty()) << "no music in the background";
    g.game.foreground();
    auto ui = g.leaveUi();
    ASSERT_TRUE(ui && ui->resumeOn());
    // The middle of the 1280 by 768 stage, so the tap lands on the resume screen itself and not on
    // a named button.
    g.game.tap(stage::Point{640, 384});
    EXPECT_EQ(g.game.sound().music(), "bgSound");
}

TEST(WholeGame, ResumeScreenHoldsTheGameUntilTapped) {
    RealGame g;
    ASSERT_TRUE(g.waitFor("startpage", 9000));
    g.game.background();
    // The shared pointer keeps the dialog alive after the tap takes it off the stage, which is
    // what lets resumeOn() and onStage() still be asked at the end.
    auto ui = g.leaveUi();
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->resumeOn());
    EXPECT_TRUE(g.game.sound().music().empty());
    g.game.foreground();
    EXPECT_TRUE(ui->resumeOn()) << "the screen stays until tapped";
    EXPECT_TRUE(g.game.sound().music().empty());
    g.game.tap(stage::Point{640, 384});
    EXPECT_FALSE(ui->resumeOn());
    EXPECT_FALSE(ui->onStage());
    EXPECT_EQ(g.game.sound().music(), "bgSound");
}

TEST(WholeGame, BackAndMenuKeysAskToLeave) {
    RealGame g;
    ASSERT_TRUE(g.waitFor("startpage", 9000));
    for (int key : {stage::keys::BACK, stage::keys::MENU}) {
        SCOPED_TRACE(key);
        g.game.key(key);
        auto ui = g.leaveUi();
        ASSERT_TRUE(ui);
        EXPECT_TRUE(ui->leaveScreenShown());
        EXPECT_FALSE(g.game.device().platform.lifecycle->exitRequested())
            << "the back key leaves nothing by itself";
        // Closing the dialog here gives the second key an empty stage; otherwise its check could
        // pass on the dialog left by the first key.
        ui->closeDialog();
        EXPECT_FALSE(ui->onStage());
    }
    g.game.key(stage::keys::BACK);
    auto ui = g.leaveUi();
    ASSERT_TRUE(ui);
    auto yes = ui->find("leave_ui.leaveui_yes");
    ASSERT_TRUE(yes);
    // The bounds are in stage coordinates, as tap() with a point expects, so half the width and
    // height added to the corner gives the button's centre.
    const auto r = yes->stageBounds();
    g.game.tap(stage::Point{r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_TRUE(g.game.device().platform.lifecycle->exitRequested());
}

TEST(WholeGame, OfflineMoreGamesButtonShowsTheNotice) {
    RealGame g;
    ASSERT_TRUE(g.waitFor("startpage", 9000));
    g.game.device().reachability->setReachable(false);
    // The handler is called directly, so the test covers the offline answer and does not depend on
    // where the button stands or whether it is in view.
    g.root().btnLinkHandler();
    bool notice = false;
    for (const auto& c : g.game.stage().children())
        notice = notice || c->className() == "com.nnetwork.NNetworkDialog";
    EXPECT_TRUE(notice);
}

}  // namespace
}  // namespace shell_tests
