// The ad-network wrapper: the root clip makes one at start-up (kept as `adMob`), and the start page, the
// mid-recipe steps, the last steps, the leave/resume dialog and the rate-us button use it.
//
// Interstitials. A caller listens for SCREEN_DISMISSED and FAILED_LOAD first, then calls
// showInterstitialAd(true), and goes on at whichever comes first. Every request ends in one of the two:
//   - ads off (the app is in the background or exiting), or no interstitials here: FAILED_LOAD at once,
//     from inside the call, and no overlay;
//   - otherwise the loading overlay covers the stage and fills its bar over three seconds of frames (frames
//     in the background do not count). Then the ad is shown if one is loaded, ads are on and more than
//     ACTIVATE_TIME_DELAY ms passed since the app was last activated: SCREEN_PRESENTED, later
//     SCREEN_DISMISSED when the player closes it. Else FAILED_LOAD, then TIMER_ENDED, and the overlay fades.
//   - a failed show, or a preload refused (cap of kMaxInterstitials per run, failing load call): FAILED_LOAD.
// After each dismissal the next ad is preloaded.
//
// Consent: every request carries the gate's content rating and one consent tag (under age, child-directed or
// non-personalised, the first that applies). The ad network starts when the gate dispatches CONSENT_ACQUIRE,
// or at once when the gate has already finished; BootUp::init() must have run before the wrapper is made.
//
// The banner is a view that is made, hidden and shown but never loaded with an ad.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ad_service.h"
#include "stage/clip.h"
#include "stage/event.h"

namespace steps {
struct Context;
}
namespace stage {
class Stage;
}

namespace ads {

class AdMobAsV3 : public stage::EventDispatcher, public std::enable_shared_from_this<AdMobAsV3> {
  public:
    static constexpr const char* SCREEN_PRESENTED = "SCREEN_PRESENTED";
    static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
    static constexpr const char* FAILED_LOAD = "FAILED_LOAD";
    static constexpr const char* TIMER_ENDED = "TIMER_ENDED";
    static constexpr const char* ACTIVATE_ON = "ACTIVATE_ON";

    // Cool-down after the app comes back before an ad may show, and the cap of ads shown per run.
    static constexpr double ACTIVATE_TIME_DELAY = 7000;
    static constexpr int kMaxInterstitials = 8;
    // The overlay's bar fills over this many seconds of frames; it fades 900 ms after it ends, over 0.1 s.
    static constexpr double kOverlaySeconds = 3;
    static constexpr double kFadeStartMs = 900;
    static constexpr double kFadeSeconds = 0.1;
    // After a dismissal, the overlay is closed again this long after its fade starts, in case the fade's
    // completion never came.
    static constexpr double kForcedCloseMs = 2000;
    // The name the loading overlay bears on the stage.
    static constexpr const char* kOverlayName = "loadingMessageAd";

    struct Options {
        std::string androidBannerId;
        std::string androidInterstitialId;
        std::string iosBannerId;
        std::string iosInterstitialId;
        // Accepted and not used: the overlay takes the stage's own size, so a wrong size cannot leave the
        // game uncovered.
        double stageWidth = 1280;
        double stageHeight = 768;
        bool childDirected = false;  // accepted and not used: child-directed treatment comes from the gate
        bool testing = false;
        bool preloadInterstitials = true;
        // Accepted for the rewarded video the game does not use.
        std::string iosAppId;
        std::string androidRewardId;
        std::string iosRewardId;
    };

    // The ad service, the device (its manufacturer picks the iOS or Android ids), the clock and the library
    // (for the "Loading" overlay) come from the context. When the ad network is not supported it logs
    // "AdMob is not supported on this platform." and does nothing more. The wrapper may outlive the context
    // (the root clip that keeps it is shared); it touches the context only from the stage's own callbacks.
    static std::shared_ptr<AdMobAsV3> create(steps::Context& context, stage::Stage& stage,
                                             std::string androidBannerId, std::string androidInterstitialId,
                                             std::string iosBannerId, std::string iosInterstitialId,
                                             double stageWidth, double stageHeight, bool childDirected,
                                             bool testing, bool preloadInterstitials,
                                             std::string iosAppId = "", std::string androidRewardId = "",
                                             std::string iosRewardId = "");

    struct Token {
      private:
        friend class AdMobAsV3;
        Token() = default;
    };
    AdMobAsV3(Token, steps::Context& context, stage::Stage& stage, Options options);
    ~AdMobAsV3() override;

    // True exactly when the ad network exists on this device. Callers test it before any other ad call.
    bool isSupported() const;

    // See the top of this file. displayLoadMc: lay the loading overlay first (every caller passes true).
    void showInterstitialAd(bool displayLoadMc = false);
    // The preload (the only form the game uses is (false, 0, true)).
    void loadInterstitialAd(bool autoDisplay, int maxDelaySecond, bool preload);
    // Shows or hides the banner; never fails (a missing or destroyed banner is logged).
    void setVisibility(bool visible);
    // Destroys the banner view; the first interstitial request does it, and no new one is made in the run.
    void destroyAd();

    // State, for the shell, the network watcher and tests.
    bool showAds() const { return showAds_; }
    bool deactivateMode() const { return deactivateMode_; }
    bool sdkStarted() const { return sdkStarted_; }
    int interstitialsShown() const { return interstialShowedUp_; }
    bool bannerVisible() const { return bannerVisible_; }
    bool hasBannerView() const { return banner_ == Banner::Made; }
    // The overlay while it is up (nullptr otherwise).
    stage::ClipPtr loadingOverlay() const { return loadingMc_; }
    // The request every ad asks with, from the gate's consent flags.
    platform::AdRequest adRequest() const;
    const std::string& interstitialUnit() const { return interstitialId_; }

  private:
    enum class Banner { None, Made, Destroyed };

    void attach();
    void dispatchNamed(const char* type);
    void laterOnce(double ms, std::function<void(AdMobAsV3&)> fn);
    void fadeCover(const std::shared_ptr<stage::DisplayObject>& cover);
    void startSdk();
    void onConsent(stage::Event& e);
    void onActivate(stage::Event& e);
    void onDeactivate(stage::Event& e);
    void onExiting(stage::Event& e);
    void onFrame(stage::Event& e);
    void overlayStep();
    void overlayEnded();
    void onLoaded();
    void onFailed(const std::string& code);
    void onPresented();
    void onDismissed();
    void putUpOverlay();
    void fadeOverlay(const stage::ClipPtr& overlay);
    void closeMcLoading(const stage::ClipPtr& overlay);
    void removeOverlayNow();
    stage::ClipPtr makeOverlay() const;
    double nowMs() const;

    steps::Context& context_;
    stage::Stage& stage_;
    Options options_;
    std::string bannerId_;
    std::string interstitialId_;
    bool supported_ = false;
    bool sdkStarted_ = false;
    bool showAds_ = true;
    bool deactivateMode_ = false;
    double timerLastActivate_ = 0;
    int interstialShowedUp_ = 0;
    Banner banner_ = Banner::None;
    bool showPending_ = false;  // the network was asked to show and has not answered yet
    bool bannerVisible_ = false;
    stage::ClipPtr loadingMc_;
    bool overlayCounting_ = false;
    double frameLoaded_ = 0;
    double percentage_ = 0;
    std::shared_ptr<stage::DisplayObject> transitionRec_;
    // The gate we listen to, so the destructor can drop the registration.
    std::weak_ptr<stage::DisplayObject> gate_;
};

}  // namespace ads
