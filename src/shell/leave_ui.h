// The leave/resume dialog: what the game shows when the player is not playing.
//
// When the app goes to the background it silences the game and, on return, holds it behind a resume screen
// until the player taps. When the player presses the back or menu key it asks whether to leave the game.
// The root clip makes one at start-up and the dialog puts itself on top of the stage whenever one of its two
// screens is needed:
//
//   auto leaveui = shell::LeaveUi::make(ctx, root);   // default size: 95 % of the stage's width
//
// What it does, event by event:
//  - deactivate: `backgroundMode` is set; unless the root's `preloaderActive` or `corvaneInterstitial` is
//    set (an advert, the consent form, the review sheet or the kit owns the screen) the sound is held off
//    (`activateSound(false)`) and the resume screen goes up. `corvaneInterstitial` is cleared either way, so
//    only the first deactivation after a kit click or kit interstitial is skipped;
//  - activate: `backgroundMode` is cleared; a resume screen that is up stays until tapped;
//  - a tap anywhere on the resume screen closes the dialog and lifts the hold (`activateSound(true)`);
//  - back key (its default action, leaving the app, is cancelled) and menu key: the leave screen, whose yes
//    button exits the app through the platform's Lifecycle and whose no button closes the dialog. Neither
//    changes the sound;
//  - search key: nothing; any other key: `activateSound(false)`;
//  - exiting: `activateSound(false)`.
// While on the stage the dialog shows the kit's horizontal banner of sister games inside itself (in the tray
// of its art, whose treats `treats` show only while the kit has drawn no banner there) and hides the ad
// banner; leaving the stage shows the ad banner again.
//
// The content is the symbol "LeaveUi" (assets/library/dialogs.json): `resume_ui` (text `resume`, button
// `leaveui_yes`) and `leave_ui` (text `exit`, buttons `leaveui_yes` and `leaveui_no`), drawn at the design
// size of 800 x 480 and stretched to the dialog's size. A body the content lacks is a plain panel that a tap
// closes, so bad content can never hold the player behind a screen.
#pragma once

#include <memory>

#include "stage/clip.h"
#include "stage/stage.h"
#include "steps/context.h"

namespace shell {

class LeaveUi : public stage::Clip {
  public:
    static constexpr int kDesignWidth = 800;
    static constexpr int kDesignHeight = 480;
    // Where the kit's banner stands, in design units of the dialog, and its own design size and layout.
    static constexpr double kBannerX = 206, kBannerY = 300, kBannerW = 386, kBannerH = 148;
    static constexpr double kBannerDesignW = 780, kBannerDesignH = 300;
    static constexpr double kIconsX = 20, kIconsY = 20, kIconsW = 742, kIconsH = 264, kThumb = 242;

    // The kit banner's placement, in the dialog's own space, as handed to the kit.
    struct BannerPlacement {
        double x = 0, y = 0, width = 0, height = 0;
        double containerX = 0, containerY = 0, containerWidth = 0, containerHeight = 0;
        double thumbSize = 0;
    };

    // Width and height 0 mean "not given": both missing, the width is 95 % of the stage's and the height
    // keeps the design's proportion; one given, the other follows it. Whole pixels, cut towards zero.
    static std::shared_ptr<LeaveUi> make(steps::Context& ctx, std::shared_ptr<stage::DisplayObject> host,
                                         int width = 0, int height = 0);
    // The size make() settles on, for a stage of the given size.
    static std::pair<int, int> dialogSize(double stageWidth, double stageHeight, int width, int height);

    LeaveUi(std::shared_ptr<const stage::Timeline> timeline, steps::Context& ctx,
            std::weak_ptr<stage::DisplayObject> host, int width, int height);
    void init() override;
    std::string className() const override { return "LeaveUi"; }

    // Read by the root: the resume screen is up; the app is between a deactivation and an activation.
    bool resumeOn() const { return resumeOn_; }
    bool backgroundMode() const { return backgroundMode_; }
    // Which screen shows, for whoever needs to know beyond the two flags.
    bool leaveScreenShown() const;
    bool resumeScreenShown() const;

    int dialogWidth() const { return width_; }
    int dialogHeight() const { return height_; }
    double widthRatio() const { return width_ / static_cast<double>(kDesignWidth); }
    double heightRatio() const { return height_ / static_cast<double>(kDesignHeight); }
    BannerPlacement bannerPlacement() const;

    // The handlers, public so the root (and tests) can drive the dialog the way its events do.
    void openResumeScreen();
    void openLeaveScreen();
    void closeDialog();

  private:
    void onKeyDown(stage::Event& e);
    void onDeactivate(stage::Event& e);
    void onActivate(stage::Event& e);
    void onExiting(stage::Event& e);
    void onAdded(stage::Event& e);
    void onRemoved(stage::Event& e);
    void onFrame(stage::Event& e);
    void onResumeTap(stage::Event& e);
    void onLeaveYes(stage::Event& e);
    void onLeaveNo(stage::Event& e);
    void putOnTop();
    std::shared_ptr<stage::DisplayObject> host() const { return host_.lock(); }

    steps::Context& ctx_;
    std::weak_ptr<stage::DisplayObject> host_;
    int width_;
    int height_;
    double stageWidth_ = stage::Stage::kWidth;
    double stageHeight_ = stage::Stage::kHeight;
    stage::ContainerPtr resumeUi_;
    stage::ContainerPtr leaveUi_;
    bool resumeOn_ = false;
    bool backgroundMode_ = false;
};

}  // namespace shell
