// The ad-network wrapper: the game's only gateway to the ad SDK. The root clip makes one at start-up (kept as
// `adMob`); the start page, the mid-recipe steps, the last steps, the leave/resume dialog, the rating button
// and the network watcher use it.
//
// Start. On a device without the SDK it logs "AdMob is not supported on this platform." and does nothing
// more. Otherwise it waits for the gate's CONSENT_ACQUIRE (or starts at once when the gate has finished),
// asks the SDK to initialise and from then on follows the app's deactivate, exiting and activate events. When
// the SDK reports itself initialised it makes the interstitial unit and preloads one ad, and makes the banner
// view (which is never loaded).
//
// Requests. Each load carries the gate's content rating (the last non-empty one seen in the run, "T" before
// any) and the first consent tag that applies: under age, child-directed, or non-personalised. The two tags
// go on the SDK's configuration and are never taken back; the non-personalised flag belongs to one request.
//
// Interstitials. A caller listens for SCREEN_DISMISSED and FAILED_LOAD, then calls showInterstitialAd(true),
// and goes on at whichever comes first. Every request ends in one of the two:
//   - ads off (from a deactivation or exit until the next activation), or no interstitials: FAILED_LOAD at
//     once, from inside the call, and no overlay;
//   - otherwise the banner view is destroyed and the loading overlay covers the stage and fills its bar over
//     three seconds of frames (frames in the background do not count). Then the ad is shown if one is loaded,
//     ads are on and more than ACTIVATE_TIME_DELAY ms passed since the last activation: SCREEN_PRESENTED, a
//     black cover over the game, later SCREEN_DISMISSED when the player closes it. Else FAILED_LOAD, then
//     TIMER_ENDED, and the overlay fades.
//   - a failed show: FAILED_LOAD, and the overlay goes at once.
// After each dismissal the next ad is preloaded; a preload refused (cap of kMaxInterstitials shows per run,
// no interstitials, a refused load call) also sends FAILED_LOAD, which a caller waiting then takes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_consent.h"
#include "platform/ad_service.h"
#include "stage/clip.h"
#include "stage/event.h"

namespace platform {
class Clock;
}
namespace stage {
class Library;
class Stage;
}  // namespace stage

namespace ads {

// What the wrapper needs of the device and the game besides the stage.
struct AdDevice {
    platform::AdService* sdk = nullptr;      // nullptr: no SDK on this device
    const platform::Clock* clock = nullptr;  // the run's monotonic clock; nullptr: the stage's time
    std::string manufacturer;  // the runtime's manufacturer string: "iOS" in it picks the iOS ad units
    const stage::Library* library = nullptr;  // for the "Loading" overlay and the test advert
    std::vector<std::string> testDeviceIds;
    std::shared_ptr<AdConsent> consent;  // nullptr: the start-up gate's
};

class AdMobAsV3 : public stage::EventDispatcher, public std::enable_shared_from_this<AdMobAsV3> {
  public:
    static constexpr const char* SCREEN_PRESENTED = "SCREEN_PRESENTED";
    static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
    static constexpr const char* FAILED_LOAD = "FAILED_LOAD";
    static constexpr const char* TIMER_ENDED = "TIMER_ENDED";
    static constexpr const char* ACTIVATE_ON = "ACTIVATE_ON";
    static constexpr const char* DESTROY_BANNER = "DESTROY_BANNER";

    // Cool-down after an activation before an ad may show (strictly more than this), and the cap of ads
    // shown per run.
    static constexpr double ACTIVATE_TIME_DELAY = 7000;
    static constexpr int kMaxInterstitials = 8;
    // The overlay's bar fills over this many seconds of frames. Each fade starts this long after its cause
    // and lasts kFadeSeconds.
    static constexpr double kOverlaySeconds = 3;
    static constexpr double kFadeStartMs = 900;
    static constexpr double kFadeSeconds = 0.1;
    // After a dismissal the overlay is closed once more this long after its fade starts, in case the fade's
    // completion never came.
    static constexpr double kForcedCloseMs = 2000;
    static constexpr const char* kOverlayName = "loadingMessageAd";

    enum class Phase { Unsupported, WaitingForConsent, Initialising, Ready };

    // The arguments in the order the game has always passed them. The stage size, `isChildDirected` and
    // `iosAppId` are accepted and not used: the overlay takes the stage's own size, and child-directed
    // treatment comes from the gate. The reward units stay empty in this game: no rewarded ad is made.
    static std::shared_ptr<AdMobAsV3> create(AdDevice device, stage::Stage& stage,
                                             std::string androidBannerId = "",
                                             std::string androidInterstitialId = "",
                                             std::string iosBannerId = "", std::string iosInterstitialId = "",
                                             double stageWidth = 700, double stageHeight = 500,
                                             bool isChildDirected = false, bool testEnabled = false,
                                             bool preloadInterstital = true, std::string iosAppId = "",
                                             std::string androidRewardId = "", std::string iosRewardId = "");

    struct Token {
      private:
        friend class AdMobAsV3;
        Token() = default;
    };
    AdMobAsV3(Token, AdDevice device, stage::Stage& stage);
    ~AdMobAsV3() override;

    // True exactly when the ad SDK exists on this device. Callers test it before their ad calls.
    bool isSupported() const { return phase_ != Phase::Unsupported; }

    // See the top of this file. displayLoadMc: lay the loading overlay first (every caller passes true).
    void showInterstitialAd(bool displayLoadMc = true);
    // The preload; the only form the game uses is (false, 0, true).
    void loadInterstitialAd(bool autoDisplay, int maxDelaySecond, bool preload);
    // The banner view: shown or hidden. Never fails: anything wrong is logged.
    void setVisibility(bool visibility);
    // Destroys the banner view; the first interstitial request does it, and no new view is made in the run.
    void destroyAd();

    // State, for the shell, the network watcher and tests.
    Phase phase() const { return phase_; }
    bool showAds() const { return showAds_; }
    bool deactivateMode() const { return deactivateMode_; }
    double timerLastActivate() const { return timerLastActivate_; }
    int interstitialsShown() const { return interstialShowedUp_; }
    const std::string& contentRating() const { return contentRating_; }
    const std::string& interstitialUnitId() const { return interstitialId_; }
    const std::string& bannerUnitId() const { return bannerId_; }
    const std::shared_ptr<platform::BannerView>& adView() const { return adView_; }
    // The overlay and the black cover while they are up (nullptr otherwise).
    stage::ClipPtr loadingOverlay() const { return loadingMc_; }
    stage::DisplayObjectPtr transitionRec() const { return transitionRec_; }

  private:
    void attach(bool testEnabled, bool preload);
    void initialise();
    void onInitialised();
    platform::AdRequest buildRequest();
    void dispatchNamed(const char* type);
    void laterOnce(double ms, std::function<void(AdMobAsV3&)> fn);
    double nowMs() const;

    void onActivate(stage::Event& e);
    void onDeactivate(stage::Event& e);
    void onExiting(stage::Event& e);
    void onFrame(stage::Event& e);

    void putUpOverlay();
    void overlayStep();
    void overlayEnded();
    void overlayFailed();
    void onLoaded();
    void onFailedToShow(const std::string& code);
    void onShown();
    void onDismissed();
    void fadeOverlay(const stage::ClipPtr& overlay);
    void fadeCover(const stage::DisplayObjectPtr& cover);
    void closeMcLoading(const stage::ClipPtr& overlay, const stage::DisplayObjectPtr& cover);
    void takeOverlayOff();
    stage::ClipPtr makeOverlay() const;

    AdDevice device_;
    stage::Stage& stage_;
    Phase phase_ = Phase::Unsupported;
    std::string interstitialId_;
    std::string bannerId_;
    bool preloadInterstitial_ = true;
    std::shared_ptr<platform::InterstitialAd> interstitial_;
    std::shared_ptr<platform::BannerView> adView_;
    std::string contentRating_ = "T";
    double stageWidth_ = 0;
    double stageHeight_ = 0;
    bool showAds_ = true;
    bool deactivateMode_ = false;
    double timerLastActivate_ = 0;
    // One wrapper lives for a whole run, so the count of the run is the wrapper's own.
    int interstialShowedUp_ = 0;
    stage::ClipPtr loadingMc_;
    bool overlayCounting_ = false;
    double frameLoaded_ = 0;
    double percentage_ = 0;
    stage::DisplayObjectPtr transitionRec_;
};

}  // namespace ads
