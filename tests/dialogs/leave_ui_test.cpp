/*
 * Drives the leave and resume dialog on a headless stage with keys, taps and background or
 * foreground changes, and checks what it shows and what it asks of its root. One dialog holds both
 * screens: BACK or MENU turns it to the leave screen, a deactivation to the resume screen. The
 * root writes down each sound and ad banner request, and the kit its show calls, so most checks
 * compare whole lists, in which an extra call fails as surely as a missing one. Tests that loop
 * over cases therefore close the dialog and clear those lists between rows.
 */
#include "shell/leave_ui.h"

#include "com/corvane/cor_vane.h"
#include "dialog_fixture.h"
#include "stage/stage.h"

namespace dialogs_test {
namespace {

using shell::LeaveUi;

// The base is constructed first, so the kit is reset, the dialog classes registered and the root
// on the stage by the time the dialog is made.
class LeaveUiTest : public DialogTest {
  protected:
    LeaveUiTest() {
        dialog = LeaveUi::make(ctx, root);
        g.frame();
    }
    bool up() const { return dialog->onStage(); }
    bool exited() const { return ctx.platform.lifecycle->exitRequested(); }
    // A finger down on a child of the dialog, without the release.
    void pressOn(const std::string& path) {
        // The press goes to the stage at the middle of the child's bounds, not to the child, so
        // whatever lies on top there receives it. A failed ASSERT leaves only this helper; the
        // calling test runs on.
        const auto target = dialog->find(path);
        ASSERT_TRUE(target) << path;
        const stage::Rect r = target->stageBounds();
        g.press({r.x + r.w / 2, r.y + r.h / 2});
    }
    void tapOn(const std::string& path) {
        const auto target = dialog->find(path);
        ASSERT_TRUE(target) << path;
        const stage::Rect r = target->stageBounds();
        g.tap(stage::Point{r.x + r.w / 2, r.y + r.h / 2});
    }

    std::shared_ptr<LeaveUi> dialog;
};

// Needs no fixture, as the size is worked out from the stage and the sides given alone.
TEST(LeaveUiSize, FollowsTheSideGivenAndKeepsTheDesignsShape) {
    struct Case {
        int w, h, wantW, wantH;
    };
    // A side of 0 means not given and follows from the other at 800 : 480, so 1000 wide gives 600
    // high and 300 high gives 500 wide. The last case, 640 x 200, shows that two given sides are
    // not forced into that shape.
    const std::vector<Case> cases = {
        {0, 0, 1216, 729},  // 95 % of 1280, and 1216 * 480 / 800 = 729.6 cut to 729
        {1000, 0, 1000, 600}, {0, 300, 500, 300}, {0, 301, 501, 301},  // 501.67 cut
        {640, 200, 640, 200},                                          // both given: taken as they are
    };
    for (const auto& c : cases) {
        const auto [w, h] = LeaveUi::dialogSize(1280, 768, c.w, c.h);
        EXPECT_EQ(w, c.wantW) << c.w << " x " << c.h;
        EXPECT_EQ(h, c.wantH) << c.w << " x " << c.h;
    }
}

TEST_F(LeaveUiTest, MadeHiddenAndOffTheStage) {
    EXPECT_FALSE(up());
    EXPECT_FALSE(dialog->visible());
    EXPECT_FALSE(dialog->resumeOn());
    EXPECT_FALSE(dialog->backgroundMode());
    // Making the dialog must not touch the sound; it would otherwise go silent as soon as the game
    // starts.
    EXPECT_TRUE(root->sound.empty());
}

TEST_F(LeaveUiTest, StandsCentredWithItsScreensStretchedToItsSize) {
    g.key(stage::keys::MENU);
    ASSERT_TRUE(up());
    EXPECT_TRUE(dialog->visible());
    // Half of what the dialog leaves free: (1280 - 1216) / 2 = 32 across and (768 - 729) / 2 =
    // 19.5 down. The half pixel is kept, not rounded.
    EXPECT_DOUBLE_EQ(dialog->x(), 32);
    EXPECT_DOUBLE_EQ(dialog->y(), 19.5);
    // Both bodies are stretched, the hidden one too, so switching screens needs no new layout. The
    // scales differ slightly, 1.52 and 1.51875, because the height was cut from 729.6 to 729.
    for (const char* body : {"resume_ui", "leave_ui"}) {
        const auto b = dialog->find(body);
        ASSERT_TRUE(b) << body;
        EXPECT_DOUBLE_EQ(b->scaleX(), 1216.0 / 800) << body;
        EXPECT_DOUBLE_EQ(b->scaleY(), 729.0 / 480) << body;
    }
    // The leave screen's panel covers the dialog's whole box.
    const stage::Rect panel = dialog->find("leave_ui.panel")->stageBounds();
    EXPECT_NEAR(panel.x, 32, 1);
    EXPECT_NEAR(panel.w, 1216, 2);
}

TEST_F(LeaveUiTest, TheKitsBannerIsDrawnInsideTheDialogEachTimeItIsUp) {
    using com::corvane::CorVane;
    // Two openings with two MENU presses each: four keys but only two show calls, since a dialog
    // already up does not ask for the banner again.
    for (int i = 0; i < 2; ++i) {
        g.key(stage::keys::MENU);
        g.key(stage::keys::MENU);  // raised, not added again
        dialog->closeDialog();
    }
    std::vector<CorVane::Call> shows;
    // The kit's log holds other calls besides show, so it is filtered before counting.
    for (const auto& c : CorVane::calls()) {
        if (c.what == "show") shows.push_back(c);
    }
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].type, "horizontal");
    // The host is compared by address: the banner has to go into this dialog, not into the root,
    // to close and move along with it.
    EXPECT_EQ(shows[0].host, dialog.get());
    const auto p = dialog->bannerPlacement();
    EXPECT_EQ(shows[0].numbers, (std::vector<double>{p.x, p.y, p.width, p.height, p.containerX, p.containerY,
                                                     p.containerWidth, p.containerHeight, p.thumbSize}));
}

TEST_F(LeaveUiTest, BannerPlacementScalesTheKitsLayoutIntoTheDialog) {
    // Written out from the 1216 x 729 dialog over its 800 x 480 design instead of read from the
    // dialog, so a wrong scale there cannot confirm itself.
    const double wr = 1216.0 / 800, hr = 729.0 / 480;
    const auto p = dialog->bannerPlacement();
    EXPECT_DOUBLE_EQ(p.x, 206 * wr);
    EXPECT_DOUBLE_EQ(p.y, 300 * hr);
    EXPECT_DOUBLE_EQ(p.width, 386 * wr);
    EXPECT_DOUBLE_EQ(p.height, 148 * hr);
    // Two scalings follow each other: the kit's 780 x 300 layout is shrunk to the tray's 386 x
    // 148, then stretched with the dialog. For containerX that is 20 * 386 / 780 * 1.52, about
    // 15.04.
    EXPECT_DOUBLE_EQ(p.containerX, 20 * (386.0 / 780) * wr);
    EXPECT_DOUBLE_EQ(p.containerY, 20 * (148.0 / 300) * hr);
    EXPECT_DOUBLE_EQ(p.containerWidth, 742 * (386.0 / 780) * wr);
    EXPECT_DOUBLE_EQ(p.containerHeight, 264 * (148.0 / 300) * hr);
    // The thumb is square with a single number for its side, and it follows the width's ratios,
    // not the height's.
    EXPECT_DOUBLE_EQ(p.thumbSize, 242 * (386.0 / 780) * wr);
}

TEST_F(LeaveUiTest, DeactivationPutsUpTheResumeScreenUnlessTheScreenIsOwned) {
    struct Case {
        int preloaderActive;
        bool corvaneInterstitial;
        bool resume;
    };
    // Either flag alone is enough to withhold the resume screen; only 0 with false lets it up.
    const std::vector<Case> cases = {{0, false, true}, {1, false, false}, {0, true, false}, {1, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "preloaderActive " << c.preloaderActive << ", corvaneInterstitial "
                                        << c.corvaneInterstitial);
        // The resume screen outlives activation, so the row before may have left it up. Closing
        // comes before the clearing, so that nothing the close might ask for counts in this row.
        dialog->closeDialog();
        root->sound.clear();
        root->preloaderActive = c.preloaderActive;
        root->corvaneInterstitial = c.corvaneInterstitial;
        g.background();
        // Background mode follows the deactivation itself and is set even where the resume screen
        // is withheld.
        EXPECT_TRUE(dialog->backgroundMode());
        EXPECT_EQ(up(), c.resume);
        EXPECT_EQ(dialog->resumeOn(), c.resume);
        EXPECT_EQ(dialog->resumeScreenShown(), c.resume);
        EXPECT_EQ(root->sound, c.resume ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_FALSE(root->corvaneInterstitial) << "cleared at every deactivation";
        EXPECT_EQ(root->preloaderActive, c.preloaderActive) << "the preloader's flag is not the dialog's";
        g.foreground();
        EXPECT_FALSE(dialog->backgroundMode());
        EXPECT_EQ(dialog->resumeOn(), c.resume) << "activation leaves the resume screen up";
    }
}

TEST_F(LeaveUiTest, AKitClickSparesOnlyTheFirstDeactivation) {
    // The flag works once: the first deactivation uses it up and shows nothing, so the second
    // finds it false and brings the resume screen.
    root->corvaneInterstitial = true;
    g.background();
    g.foreground();
    EXPECT_FALSE(up());
    g.background();
    EXPECT_TRUE(dialog->resumeOn());
}

TEST_F(LeaveUiTest, ATapAnywhereOnTheResumeScreenClosesItAndRestoresSound) {
    // The second target is the screen's text, not a button, which shows that the tap need not hit
    // the yes button.
    for (const char* where : {"resume_ui.leaveui_yes", "resume_ui.resume"}) {
        SCOPED_TRACE(where);
        g.background();
        g.foreground();
        ASSERT_TRUE(dialog->resumeOn());
        // The deactivation has already recorded a false; without clearing, the list would be
        // {false, true} and hide what the tap alone did.
        root->sound.clear();
        tapOn(where);
        EXPECT_FALSE(up());
        EXPECT_FALSE(dialog->resumeOn());
        EXPECT_EQ(root->sound, std::vector<bool>{true});
    }
}

TEST_F(LeaveUiTest, Keys) {
    struct Case {
        const char* name;
        int key;
        bool leaveScreen;
        bool defaultPrevented;
        std::vector<bool> sound;
    };
    // BACK and MENU open the same screen, but only BACK stops the key's default action. SEARCH
    // does nothing here, while an ordinary key holds the sound without showing a screen.
    const std::vector<Case> cases = {
        {"back", stage::keys::BACK, true, true, {}},
        {"menu", stage::keys::MENU, true, false, {}},
        {"search", stage::keys::SEARCH, false, false, {}},
        {"any other", 'a', false, false, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog->closeDialog();
        root->sound.clear();
        bool defaultRan = false;
        g.stage().setKeyDefaultAction([&](int) { defaultRan = true; });
        g.key(c.key);
        EXPECT_EQ(up(), c.leaveScreen);
        EXPECT_EQ(dialog->leaveScreenShown(), c.leaveScreen);
        EXPECT_EQ(defaultRan, !c.defaultPrevented);
        EXPECT_EQ(root->sound, c.sound);
        EXPECT_FALSE(dialog->resumeOn());
    }
}

// The kit, started after the dialog was made, hears keys first: with its panel open the back or menu key only
// closes the panel.
TEST_F(LeaveUiTest, AnOpenKitPanelTakesTheKeyFirst) {
    using com::corvane::CorVane;
    // The fixture reset the kit, so it has to be initialised and started here before it listens to
    // keys at all.
    CorVane::init(root, ctx.settings.gameKey);
    CorVane::initByEvent();
    ASSERT_TRUE(CorVane::started());
    for (const int key : {stage::keys::BACK, stage::keys::MENU}) {
        CorVane::setPanelOpenForTest(true);
        g.key(key);
        EXPECT_FALSE(CorVane::panelOpen());
        EXPECT_FALSE(up());
        // The same key again: with the panel gone, the kit lets it through and the dialog answers.
        // Each pass ends with the dialog closed, so the second key starts from the same state.
        g.key(key);
        EXPECT_TRUE(dialog->leaveScreenShown());
        dialog->closeDialog();
    }
}

TEST_F(LeaveUiTest, YesExitsOnPointerDown) {
    g.key(stage::keys::BACK);
    // A press without release is enough to exit, so the request does not wait for the finger to
    // lift.
    pressOn("leave_ui.leaveui_yes");
    EXPECT_TRUE(exited());
}

TEST_F(LeaveUiTest, NoClosesWithoutTouchingTheSound) {
    g.key(stage::keys::BACK);
    pressOn("leave_ui.leaveui_no");
    EXPECT_FALSE(up());
    EXPECT_FALSE(exited());
    // The leave screen never held the sound, so closing it has nothing to give back, unless a
    // resume screen was up before it.
    EXPECT_TRUE(root->sound.empty());
}

TEST_F(LeaveUiTest, BackOverTheResumeScreenReplacesItAndNoLeavesTheSoundHeld) {
    g.background();
    g.foreground();
    // The dialog is already on the stage, so BACK only changes its screen and clears resumeOn. The
    // false recorded by the deactivation stays the last sound request, as no resume tap follows.
    g.key(stage::keys::BACK);
    EXPECT_TRUE(dialog->leaveScreenShown());
    EXPECT_FALSE(dialog->resumeScreenShown());
    EXPECT_FALSE(dialog->resumeOn());
    pressOn("leave_ui.leaveui_no");
    EXPECT_FALSE(up());
    EXPECT_FALSE(root->soundOn()) << "only a resume tap or another activateSound(true) lifts the hold";
}

TEST_F(LeaveUiTest, DeactivationOverTheLeaveScreenBringsTheResumeScreen) {
    g.key(stage::keys::MENU);
    // The opposite change, from leave to resume, on a dialog that is already up.
    g.background();
    EXPECT_TRUE(dialog->resumeScreenShown());
    EXPECT_FALSE(dialog->leaveScreenShown());
    EXPECT_TRUE(dialog->resumeOn());
    // The hidden leave screen's yes button cannot be reached any more.
    pressOn("resume_ui.leaveui_yes");
    EXPECT_FALSE(exited());
}

TEST_F(LeaveUiTest, StaysOnTopOfWhatCameAfterIt) {
    g.key(stage::keys::MENU);
    dialog->closeDialog();
    // Added while the dialog is closed, so the dialog must be placed last when it returns; coming
    // back at its old position would leave it under this clip.
    g.stage().addChild(stage::DisplayObject::create<stage::Clip>());
    g.background();
    EXPECT_EQ(g.stage().childAt(g.stage().numChildren() - 1), dialog);
}

TEST_F(LeaveUiTest, AdBannerHiddenWhileUpAndBackWhenGone) {
    struct Case {
        bool adSupported;
        std::vector<bool> banner;
    };
    // Two MENU presses and one no give a single hide and a single show. Without ad support the
    // root is not asked at all, not even to hide.
    for (const auto& c : std::vector<Case>{{true, {false, true}}, {false, {}}}) {
        SCOPED_TRACE(c.adSupported);
        root->adSupported = c.adSupported;
        root->banner.clear();
        g.key(stage::keys::MENU);
        g.key(stage::keys::MENU);  // already up: raised, not shown twice
        pressOn("leave_ui.leaveui_no");
        EXPECT_EQ(root->banner, c.banner);
    }
}

TEST_F(LeaveUiTest, ExitingHoldsTheSound) {
    // Exiting takes another way than a deactivation: the lifecycle is told directly, and one sound
    // hold is expected from it.
    g.device().platform.lifecycle->exiting();
    g.frame();
    EXPECT_EQ(root->sound, std::vector<bool>{false});
}

// Content without the dialog's symbol: plain panels stand in, and a tap still gets the player through.
TEST_F(DialogTest, WithoutItsArtATapStillCloses) {
    // A second game with its own content, and a context built from it, since the fixture's context
    // refers to the fixture's stage and library.
    testing_support::HeadlessGame bare({.assets = std::string(GAME_TEST_FIXTURES) + "/content"});
    steps::Context bareCtx{bare.device().platform, bare.library(), bare.loop().stage(), bare.loop()};
    auto host = stage::DisplayObject::create<FakeRoot>();
    bare.stage().addChild(host);
    auto dialog = LeaveUi::make(bareCtx, host);
    // Key 0 stands for no key and selects the resume screen, which is brought up by a
    // deactivation.
    for (const int key : {0, stage::keys::BACK}) {
        SCOPED_TRACE(key ? "leave screen" : "resume screen");
        if (key) {
            bare.key(key);
        } else {
            bare.background();
            bare.foreground();
        }
        ASSERT_TRUE(dialog->onStage());
        // Cleared after opening, because the resume screen's opening recorded a hold. What is left
        // is the tap's doing: true on the resume screen, nothing on the leave screen.
        host->sound.clear();
        bare.tap(stage::Point{640, 384});
        EXPECT_FALSE(dialog->onStage());
        EXPECT_FALSE(dialog->resumeOn());
        EXPECT_EQ(host->sound, key ? std::vector<bool>{} : std::vector<bool>{true});
    }
}

// A root that is only a clip with the flags (no host side) still gets the whole dialog but the ad banner.
TEST_F(DialogTest, WorksUnderARootWithoutTheHostSide) {
    // A plain clip offers only the three members exposed by name, and they are set before the
    // dialog is made.
    auto bare = stage::DisplayObject::create<stage::Clip>();
    // The clip is given the address of this variable, so the later change to 0 is seen by the
    // dialog without exposing it again.
    int preloader = 1;
    bare->members().exposeInt("preloaderActive", &preloader);
    bool kit = false;
    bare->members().exposeBool("corvaneInterstitial", &kit);
    std::vector<bool> sound;
    bare->members().exposeOp1("activateSound",
                              [&](const stage::Value& v) { sound.push_back(std::get<bool>(v)); });
    auto dialog = LeaveUi::make(ctx, bare);
    g.background();
    EXPECT_FALSE(dialog->resumeOn());
    g.foreground();
    preloader = 0;
    g.background();
    EXPECT_TRUE(dialog->resumeOn());
    // One hold from two deactivations: the first came while the preloader was active, so it
    // neither showed the screen nor touched the sound.
    EXPECT_EQ(sound, std::vector<bool>{false});
}

}  // namespace
}  // namespace dialogs_test
