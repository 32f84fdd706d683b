// Every screen of the shell a child presses on, in the whole game with its own services: each pressable
// target must take presses over a square of a finger's size, with no holes and nothing over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "com/nnetwork/nnetwork.h"
#include "com/privacy/privacy_policy.h"
#include "localization/mc_combo_box.h"
#include "platform/headless/scripted_services.h"
#include "shell/game_services.h"
#include "shell/leave_ui.h"
#include "shell/mainclass.h"
#include "stage/clip.h"
#include "support/headless_game.h"
#include "support/real_game.h"
#include "support/touch_targets.h"

namespace touch_tests {
namespace {

// Targets printed but not yet held to the size, with what they cover (none left).
const std::vector<std::string> kNotYetHeld = {};

class ShellScreenTargets : public ::testing::Test {
  protected:
    shell::Mainclass& root() { return *g.root(); }

    // Measures what the screen offers (inside `scope` when given) and expects every target to pass, but
    // for those (and what they cover) named in kNotYetHeld: those are printed until their owners enlarge them.
    void check(const std::string& screen, const stage::DisplayObject* scope = nullptr) {
        auto found = testing_support::measureTouchTargets(g.stage(), {.scope = scope});
        std::printf("%s:\n%s", screen.c_str(), testing_support::touchReport(found).c_str());
        EXPECT_FALSE(found.empty()) << screen << ": nothing to press";
        std::erase_if(found, [](const testing_support::TouchMeasure& m) {
            for (const auto& name : kNotYetHeld)
                if (m.path.find(name) != std::string::npos || m.coveredBy.find(name) != std::string::npos)
                    return true;
            return false;
        });
        EXPECT_EQ(testing_support::touchFailures(found), "") << screen;
    }
    std::shared_ptr<shell::LeaveUi> dialog() { return testing_support::leaveDialogOn(g.stage()); }
    void tapAt(const stage::DisplayObject& o) { testing_support::tapMiddle(g, o); }

    testing_support::CleanGameSingletons clean;
    testing_support::HeadlessGame g{{.startGame = true}};
};

TEST_F(ShellScreenTargets, EveryTargetTakesAFingerOnEveryScreen) {
    ASSERT_TRUE(g.waitUntil([&] { return root().currentLabel() == "startpage"; }, 10000));
    g.wait(1000);
    check("start page");

    auto holder = std::dynamic_pointer_cast<localization::LanguagesComboBox_45>(g.find("langBox"));
    ASSERT_TRUE(holder && holder->locBox);
    const auto picker = holder->locBox;
    tapAt(*picker->txt());
    g.wait(200);
    ASSERT_TRUE(picker->list()->visible());
    check("open picker", picker.get());
    g.tap(stage::Point{640, 740});
    g.wait(200);
    ASSERT_FALSE(picker->list()->visible());
    // Closed, the picker is back at its place, under the privacy settings button beside it.
    auto privacy = g.find("privacyTxtMc_55");
    ASSERT_TRUE(privacy && privacy->parent() == holder->parent());
    EXPECT_LT(holder->parent()->childIndex(holder.get()), holder->parent()->childIndex(privacy.get()));

    ASSERT_TRUE(g.tap("play_btn"));
    ASSERT_TRUE(g.waitUntil([&] { return root().currentLabel() == "levelselect"; }, 5000));
    g.wait(shell::Mainclass::kMenuArmMs + 100);
    check("recipe menu");

    g.key(stage::keys::BACK);
    ASSERT_TRUE(dialog() && dialog()->leaveScreenShown());
    check("leave screen", dialog().get());
    tapAt(*dialog()->find("leave_ui.leaveui_no"));
    ASSERT_FALSE(dialog());

    g.background();
    ASSERT_TRUE(dialog() && dialog()->resumeScreenShown());
    g.foreground();
    check("resume screen", dialog().get());
    tapAt(*dialog()->find("resume_ui"));
    ASSERT_FALSE(dialog());

    g.device().reachability->setReachable(false);
    root().call("btnLinkHandler");
    g.frame();
    auto notice = com::nnetwork::NNetwork::INS();
    ASSERT_TRUE(notice && notice->shown());
    check("no-network notice", notice->dialog().get());
}

// Where the consent button shows beside the privacy button (regions where it applies), both take a finger
// and neither covers the other, whichever of them is pressed; hidden again, the privacy button has its
// whole square back.
TEST_F(ShellScreenTargets, ThePrivacyAndConsentButtonsShareTheirCornerAndEachTakesAFinger) {
    ASSERT_TRUE(g.waitUntil([&] { return root().currentLabel() == "startpage"; }, 10000));
    g.wait(1000);
    auto consent = com::privacy::PrivacyPolicy::INS()->btnMainConsent();
    ASSERT_TRUE(consent);
    consent->setScaleX(1);
    g.wait(100);
    const auto reached = [&](const char* name) {
        auto found = testing_support::measureTouchTargets(g.stage());
        return std::count_if(found.begin(), found.end(), [&](const testing_support::TouchMeasure& m) {
            return m.path.find(name) != std::string::npos;
        });
    };
    EXPECT_GT(reached("btnMainConsent"), 0) << "the consent button is measured";
    check("start page with the consent button");
    consent->setScaleX(0);
    g.wait(100);
    check("start page, the consent button hidden again");
}

TEST_F(ShellScreenTargets, MusicToggleOnTheMenuTakesATapThroughTheSignOverIt) {
    ASSERT_TRUE(g.waitUntil([&] { return root().currentLabel() == "startpage"; }, 10000));
    ASSERT_TRUE(g.tap("play_btn"));
    ASSERT_TRUE(g.waitUntil([&] { return root().currentLabel() == "levelselect"; }, 5000));
    g.wait(shell::Mainclass::kMenuArmMs + 100);
    auto toggle = std::dynamic_pointer_cast<stage::Clip>(g.find("mute_mc1"));
    ASSERT_TRUE(toggle && g.find("mute_mc"));
    ASSERT_EQ(toggle->currentFrame(), 1);
    // A finger lands where the child sees the toggle: on the sign drawn over it, off its centre too.
    const stage::Rect r = toggle->stageBounds();
    g.tap(stage::Point{r.x + r.w * 0.3, r.y + r.h * 0.6});
    EXPECT_EQ(toggle->currentFrame(), 2) << "the music toggle took no tap";
    EXPECT_TRUE(root().soundModel().muteVar);
    g.tap(stage::Point{r.x + r.w * 0.5, r.y + r.h * 0.5});
    EXPECT_EQ(toggle->currentFrame(), 1);
    EXPECT_FALSE(root().soundModel().muteVar);
    // What the child sees is the toggle itself: the menu's second sign keeps its frames for the sound model
    // but draws nothing over the toggle, so a tap visibly switches the picture.
    for (int frame : {1, 2}) {
        auto sign = std::dynamic_pointer_cast<stage::Clip>(g.find("mute_mc"));
        sign->gotoAndStop(frame);
        g.frame();
        const stage::Rect s = sign->stageBounds();
        EXPECT_TRUE(s.w <= 0 || s.h <= 0) << "the sign covers the toggle at frame " << frame;
    }
}

}  // namespace
}  // namespace touch_tests
