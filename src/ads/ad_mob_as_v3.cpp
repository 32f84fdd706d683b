/*
 * Takes an interstitial request through consent, SDK start-up, loading overlay, show and fade, and
 * reports the outcome through named events. attach() hooks the wrapper to the stage and the
 * consent source, initialise() starts the SDK, and onInitialised() makes the ad unit and the
 * banner view. onFrame() drives both the SDK's polling and the overlay's count, which ends in
 * overlayEnded(), where the ad is shown or refused. Lifecycle events switch showAds_, which
 * loading and showing both obey. Delayed steps carry the overlay or cover they were started for
 * and reach the wrapper through a weak pointer.
 */
#include "ads/ad_mob_as_v3.h"

#include <algorithm>
#include <cmath>

#include "ads/test_advert.h"
#include "localization/localization_gametitle.h"
#include "platform/clock.h"
#include "stage/content/library.h"
#include "stage/log.h"
#include "stage/picture.h"
#include "stage/stage.h"
#include "stage/text/text_field.h"

namespace ads {
namespace {

void trace(const std::string& line) { stage::log("[AdMob] " + line); }

const char* yesNo(bool b) { return b ? "true" : "false"; }

// Stand-ins for the network's own sample units, used only with testEnabled (never in this game).
constexpr const char* kSampleBanner = "sample-banner";
constexpr const char* kSampleInterstitial = "sample-interstitial";

// The match is exact: "PG" gives PG, while "pg" or an unknown letter gives Unspecified, not the
// wrapper's starting rating of "T".
platform::MaxAdContentRating ratingOf(const std::string& letter) {
    using R = platform::MaxAdContentRating;
    if (letter == "T") return R::T;
    if (letter == "PG") return R::PG;
    if (letter == "G") return R::G;
    if (letter == "MA") return R::MA;
    return R::Unspecified;
}

}  // namespace

std::shared_ptr<AdMobAsV3> AdMobAsV3::create(AdDevice device, stage::Stage& stage,
                                             std::string androidBannerId, std::string androidInterstitialId,
                                             std::string iosBannerId, std::string iosInterstitialId,
                                             double /*stageWidth*/, double /*stageHeight*/,
                                             bool /*isChildDirected*/, bool testEnabled,
                                             bool preloadInterstital, std::string /*iosAppId*/,
                                             std::string /*androidRewardId*/, std::string /*iosRewardId*/) {
    // Read before the device is moved into the wrapper on the next line; afterwards the string may
    // be empty.
    const bool ios = device.manufacturer.find("iOS") != std::string::npos;
    auto wrapper = std::make_shared<AdMobAsV3>(Token{}, std::move(device), stage);
    wrapper->bannerId_ = ios ? std::move(iosBannerId) : std::move(androidBannerId);
    wrapper->interstitialId_ = ios ? std::move(iosInterstitialId) : std::move(androidInterstitialId);
    // A separate step from the constructor, because attach() calls shared_from_this(), which works
    // only once a shared_ptr owns the wrapper.
    wrapper->attach(testEnabled, preloadInterstital);
    return wrapper;
}

AdMobAsV3::AdMobAsV3(Token, AdDevice device, stage::Stage& stage)
    : device_(std::move(device)), stage_(stage) {
    // Fills in the gate's consent so that the methods after attach() can use device_.consent
    // without a null check.
    if (!device_.consent) device_.consent = gateConsent();
}

AdMobAsV3::~AdMobAsV3() {
    if (device_.consent) device_.consent->stopWaiting();
    // The stage's listeners and delays hold the wrapper weakly and need no clearing.
}

// Polling, the activation stamp and the cool-down test all take their time from here, so their
// differences are on one time base.
double AdMobAsV3::nowMs() const {
    return device_.clock ? static_cast<double>(device_.clock->nowMs()) : stage_.now();
}

void AdMobAsV3::attach(bool testEnabled, bool preload) {
    stageWidth_ = stage_.stageWidth();
    stageHeight_ = stage_.stageHeight();
    if (testEnabled) {
        bannerId_ = kSampleBanner;
        interstitialId_ = kSampleInterstitial;
    }
    preloadInterstitial_ = preload;
    // Returning here leaves the phase at Unsupported with no listener registered, so a later
    // showInterstitialAd() answers FAILED_LOAD at once.
    if (!device_.sdk || !device_.sdk->isSupported()) {
        trace("AdMob is not supported on this platform.");
        return;
    }
    phase_ = Phase::WaitingForConsent;
    auto self = shared_from_this();
    // The SDK draws what it shows on our stage: here a test advert in place of a real one.
    device_.sdk->setScreen(std::make_shared<TestAdvertScreen>(stage_, device_.library));
    // The overlay counts frames from any request on, and the SDK's answers are taken once a frame.
    stage_.on(stage::events::ENTER_FRAME, self, &AdMobAsV3::onFrame);
    if (device_.consent->isInit()) {
        initialise();
        return;
    }
    // The wrapper owns the consent object, which keeps this callback. A strong pointer in it would
    // form a cycle and keep both alive while the wait lasts.
    std::weak_ptr<AdMobAsV3> weak = self;
    device_.consent->whenAcquired([weak] {
        if (auto w = weak.lock()) w->initialise();
    });
}

void AdMobAsV3::initialise() {
    // Lets a single call through: a second would initialise the SDK again and register the
    // lifecycle listeners twice.
    if (phase_ != Phase::WaitingForConsent) return;
    phase_ = Phase::Initialising;
    trace(std::string("consent acquired with IBA value : ") + yesNo(device_.consent->isIBA()));
    device_.consent->stopWaiting();
    trace("Init AdMob...");
    std::weak_ptr<AdMobAsV3> weak = weak_from_this();
    device_.sdk->initialise([weak] {
        if (auto w = weak.lock()) w->onInitialised();
    });
    auto self = shared_from_this();
    stage_.on(stage::events::DEACTIVATE, self, &AdMobAsV3::onDeactivate);
    stage_.on(stage::events::EXITING, self, &AdMobAsV3::onExiting);
    stage_.on(stage::events::ACTIVATE, self, &AdMobAsV3::onActivate);
}

void AdMobAsV3::onInitialised() {
    // A repeated report from the SDK must not replace the interstitial unit and the banner view
    // already in use.
    if (phase_ == Phase::Ready) return;
    phase_ = Phase::Ready;
    platform::AdService& sdk = *device_.sdk;
    const bool interstitials = sdk.isInterstitialSupported();
    trace(std::string("initialisedHandler() called [interstitial support] : ") + yesNo(interstitials) +
          " id: " + interstitialId_);
    if (interstitials) {
        interstitial_ = sdk.createInterstitial();
        if (interstitial_) {
            interstitial_->setAdUnitId(interstitialId_);
            // The unit is owned by the wrapper and holds these callbacks, so they take a weak
            // pointer to avoid an ownership cycle.
            std::weak_ptr<AdMobAsV3> weak = weak_from_this();
            platform::InterstitialAd::Listener l;
            l.loaded = [weak] {
                if (auto w = weak.lock()) w->onLoaded();
            };
            l.failedToShow = [weak](const std::string& code) {
                if (auto w = weak.lock()) w->onFailedToShow(code);
            };
            l.shown = [weak] {
                if (auto w = weak.lock()) w->onShown();
            };
            l.dismissed = [weak] {
                if (auto w = weak.lock()) w->onDismissed();
            };
            // A load that fails is not listened to: the unit simply holds no ad.
            interstitial_->setListener(std::move(l));
            if (preloadInterstitial_) {
                trace("preloading interstitial");
                // Comes after setListener(), so the answer to this first load has a listener to
                // reach.
                loadInterstitialAd(false, 0, true);
            }
        }
    }
    if (!bannerId_.empty()) adView_ = sdk.createBanner(platform::BannerSize::Adaptive, bannerId_);
}

// Builds the request for one load and, as a side effect, updates the SDK's configuration. Both
// must happen before load(), which is why loadInterstitialAd() calls this in the argument of
// load().
platform::AdRequest AdMobAsV3::buildRequest() {
    const AdConsent& c = *device_.consent;
    const std::string given = c.getContentRating();
    if (!given.empty()) contentRating_ = given;
    const platform::MaxAdContentRating rating = ratingOf(contentRating_);
    trace(std::string("Content Rating : ") + platform::ratingName(rating));

    // Starts from the SDK's current configuration, so settings not assigned below keep their
    // values.
    platform::RequestConfiguration config = device_.sdk->requestConfiguration();
    config.maxAdContentRating = rating;
    platform::AdRequest request;
    // The first match wins, so the order is the priority: with isCoppaEU and isCoppa both true,
    // this request sets the under-age tag and leaves the child-directed one as it was.
    if (c.isCoppaEU()) {
        config.tagForUnderAgeOfConsent = true;
        trace("tag for under age for consent ads served");
    } else if (c.isCoppa()) {
        config.tagForChildDirectedTreatment = true;
        trace("child directed ads served for USA");
    } else if (c.isCoppaWR()) {
        request.nonPersonalisedAds = true;
        // Without IBA, the request is non-personalised unless a funding choice applies and was not
        // skipped. For example, isIBA false, isFundingChoice true and isSkipFundingChoice false
        // falls through to normal ads.
        trace("NPA served for world");
    } else if (!c.isIBA() && (!c.isFundingChoice() || c.isSkipFundingChoice())) {
        request.nonPersonalisedAds = true;
        trace("NPA Old Consent Setup");
    } else {
        trace("normal ads served");
    }
    config.testDeviceIds = device_.testDeviceIds;
    device_.sdk->setRequestConfiguration(config);
    return request;
}

// ---- the app's lifecycle ----

void AdMobAsV3::onDeactivate(stage::Event&) {
    trace("onDeactivate AdMob");
    showAds_ = false;
    // Kept apart from showAds_, which an exit also clears: this flag alone pauses the overlay's
    // count and makes the network watcher put off its reload.
    deactivateMode_ = true;
}

void AdMobAsV3::onExiting(stage::Event&) {
    trace("onExiting AdMob");
    showAds_ = false;
}

void AdMobAsV3::onActivate(stage::Event&) {
    trace("onActivate AdMob");
    // The stamp and both flags are set before ACTIVATE_ON goes out, because the network watcher
    // calls loadInterstitialAd() from inside that event and would be turned away while showAds_ is
    // still false.
    timerLastActivate_ = nowMs();
    showAds_ = true;
    deactivateMode_ = false;
    dispatchNamed(ACTIVATE_ON);
}

// ---- requests ----

void AdMobAsV3::dispatchNamed(const char* type) {
    stage::Event e(type);
    dispatchEvent(e);
}

// The three arguments are ignored; every call is a plain preload. With ads off it returns without
// an event, unlike showInterstitialAd(), which sends FAILED_LOAD in that case.
void AdMobAsV3::loadInterstitialAd(bool /*autoDisplay*/, int /*maxDelaySecond*/, bool /*preload*/) {
    if (!showAds_) {
        trace("show ads false");
        return;
    }
    if (!isSupported() || !device_.sdk->isInterstitialSupported()) {
        trace("Interstitials Ad not supported");
        dispatchNamed(FAILED_LOAD);
        return;
    }
    // The count rises in overlayEnded(). After the eighth show it is 8, so the preload that
    // follows that ad's dismissal is refused here.
    if (interstialShowedUp_ >= kMaxInterstitials) {
        trace("reached Maximum Interstitial Limit");
        dispatchNamed(FAILED_LOAD);
        return;
    }
    // Null until onInitialised() has made the unit, so an earlier call ends here without an event.
    if (!interstitial_) return;
    // An ad already held is kept for the next show instead of being requested again.
    if (interstitial_->isLoaded()) {
        trace("preloading ad load interstitial already ready");
        return;
    }
    const auto error = interstitial_->load(buildRequest());
    trace("preloading ad load interstitial");
    if (error) {
        trace("error preloading ad load interstitial , error : " + *error);
        dispatchNamed(FAILED_LOAD);
    }
}

void AdMobAsV3::showInterstitialAd(bool displayLoadMc) {
    if (!showAds_) {
        // The app is in the background or closing: nothing is shown, and the caller hears so at once.
        trace("show ads false: no interstitial");
        dispatchNamed(FAILED_LOAD);
        return;
    }
    if (!isSupported() || !device_.sdk->isInterstitialSupported()) {
        trace("Interstitials not supported");
        dispatchNamed(FAILED_LOAD);
        return;
    }
    trace("pending interstitial showed!");
    destroyAd();
    if (!displayLoadMc) {
        // Without the overlay there is no countdown: the decision falls inside this call, so
        // FAILED_LOAD may reach the caller before it returns.
        overlayEnded();
        return;
    }
    putUpOverlay();
}

// ---- the banner view ----

void AdMobAsV3::setVisibility(bool visibility) {
    trace("Toggle visibility.");
    if (!adView_ || !adView_->setVisible(visibility))
        trace("cant change visibility - do you have an ad loaded?");
}

// DESTROY_BANNER is sent on every call, even when there is no view, so listeners hear it at each
// interstitial request that gets past the checks.
void AdMobAsV3::destroyAd() {
    trace("Destroying ad.**");
    if (adView_) adView_->destroy();  // a view already gone is no matter
    dispatchNamed(DESTROY_BANNER);
    trace("->ad destroyed");
}

// ---- the loading overlay ----

stage::ClipPtr AdMobAsV3::makeOverlay() const {
    // Falls through to the plain overlay both when the symbol is absent and when creating it
    // yields nothing, so the result is never null.
    if (device_.library && device_.library->has("Loading")) {
        if (auto clip = device_.library->create("Loading")) return clip;
    }
    // Without the content a plain dimmed screen with a bar still blocks presses and shows progress.
    trace("no \"Loading\" symbol; using a plain overlay");
    auto clip = stage::DisplayObject::create<stage::Clip>();
    clip->addChild(std::make_shared<stage::Shape>(stage::Rect{0, 0, 1280, 768}, 0xC8301A0Cu));
    auto holder = stage::DisplayObject::create<stage::Clip>();
    // This name and "bar" below form the path "progress_bar.bar", by which putUpOverlay() and
    // overlayStep() find the bar. At x 340 and 600 wide it ends at 940, which centres it in the
    // 1280 width.
    holder->setName("progress_bar");
    holder->setPosition(340, 400);
    auto bar = stage::DisplayObject::create<stage::Clip>();
    bar->setName("bar");
    bar->addChild(std::make_shared<stage::Shape>(stage::Rect{0, 0, 600, 32}, 0xFFF4A261u));
    holder->addChild(bar);
    clip->addChild(holder);
    return clip;
}

void AdMobAsV3::putUpOverlay() {
    // An overlay left from an earlier request, perhaps still fading, goes first so that two are
    // never stacked.
    if (loadingMc_) takeOverlayOff();
    loadingMc_ = makeOverlay();
    loadingMc_->stop();
    auto& loc = localization::LocalizationGAMETITLE::instance();
    // The cast gives null when the child is missing or is not a text field, as with the plain
    // overlay, and the text is then skipped.
    if (auto t = std::dynamic_pointer_cast<stage::TextField>(loadingMc_->child("loading")))
        loc.locText(t, localization::LocalizationGAMETITLE::IDS_TR_LOADING, 1, true, loc.CASE_UP, false);
    if (auto t = std::dynamic_pointer_cast<stage::TextField>(loadingMc_->child("wait")))
        loc.locText(t, localization::LocalizationGAMETITLE::IDS_TR_PLEASE_WAIT, 1);
    loadingMc_->setName(kOverlayName);
    loadingMc_->setPosition(0, 0);
    const double w = loadingMc_->width(), h = loadingMc_->height();
    // Stretches the clip to fill the stage, each axis on its own: a 1280 wide overlay on a 1920
    // wide stage gets scale 1.5. An empty clip has size 0 and is left unscaled to avoid dividing
    // by it.
    if (w > 0 && h > 0) {
        loadingMc_->setScaleX(stageWidth_ / w);
        loadingMc_->setScaleY(stageHeight_ / h);
    }
    frameLoaded_ = 0;
    percentage_ = 0;
    if (auto bar = loadingMc_->find("progress_bar.bar")) bar->setScaleX(0);
    stage_.addChild(loadingMc_);
    overlayCounting_ = true;
}

void AdMobAsV3::onFrame(stage::Event&) {
    // Polled before the overlay's step, so that an answer the SDK gives in this frame already
    // counts if the countdown ends in it.
    if (device_.sdk) device_.sdk->poll(static_cast<uint64_t>(nowMs()));
    if (overlayCounting_) overlayStep();
}

void AdMobAsV3::overlayStep() {
    // At 30 frames per second the total is 90: frame 89 gives 98 percent after rounding down and
    // frame 90 gives 100, which ends the count. The floor of 1 prevents a division by zero at a
    // frame rate of 0.
    const double total = std::max(1.0, stage_.frameRate() * kOverlaySeconds);
    if (!deactivateMode_) frameLoaded_ += 1;
    percentage_ = frameLoaded_ / total;
    if (loadingMc_) {
        if (auto bar = loadingMc_->find("progress_bar.bar")) bar->setScaleX(std::min(1.0, percentage_));
    }
    if (std::floor(percentage_ * 100) >= 100) {
        // Cleared before overlayEnded(), because a listener called from there may start a new
        // request, whose own count must stay switched on.
        overlayCounting_ = false;
        overlayEnded();
    }
}

void AdMobAsV3::overlayEnded() {
    if (!interstitial_) {
        trace("showLoadingCallBack error");
        overlayFailed();
        return;
    }
    // The cool-down is strict: after an activation at 10000, an ad is refused at 17000 and allowed
    // at 17001. Before the first activation the stamp is 0, so the clock's own value is tested.
    if (interstitial_->isLoaded() && showAds_ && nowMs() - timerLastActivate_ > ACTIVATE_TIME_DELAY) {
        // Counted when the show is asked for, so one that then fails still uses up a place under
        // the cap. The outcome arrives later through onShown() or onFailedToShow().
        ++interstialShowedUp_;
        interstitial_->show();
        return;
    }
    trace("interstitial not ready or loadinterstitial was set autodisplay to true");
    overlayFailed();
}

void AdMobAsV3::overlayFailed() {
    // The overlay this request put up: a listener may ask for the next advert at once, whose overlay must
    // not vanish under its caller.
    const stage::ClipPtr overlay = loadingMc_;
    dispatchNamed(FAILED_LOAD);
    dispatchNamed(TIMER_ENDED);
    if (overlay && overlay->onStage()) {
        laterOnce(kFadeStartMs, [overlay](AdMobAsV3& w) { w.fadeOverlay(overlay); });
    }
}

// Runs fn after the delay only if the wrapper still exists, and hands it the live wrapper, so
// callers need not capture this or a shared pointer.
void AdMobAsV3::laterOnce(double ms, std::function<void(AdMobAsV3&)> fn) {
    std::weak_ptr<AdMobAsV3> weak = weak_from_this();
    stage_.scheduler().delay(
        ms,
        [weak, fn = std::move(fn)] {
            if (auto w = weak.lock()) fn(*w);
        },
        weak);
}

// The delayed fades and closes name the overlay and the cover they were meant for: a new request may have
// put up its own meanwhile, and that one stays until its own answer.
void AdMobAsV3::fadeOverlay(const stage::ClipPtr& overlay) {
    if (!overlay || overlay != loadingMc_ || !overlay->onStage()) return;
    std::weak_ptr<AdMobAsV3> weak = weak_from_this();
    stage::TweenTo out;
    out.alpha = 0;
    stage_.tweens().to(overlay, kFadeSeconds, out, stage::Ease::Linear, [weak, overlay] {
        if (auto w = weak.lock()) w->closeMcLoading(overlay, w->transitionRec_);
    });
}

// Ends all that belongs to the overlay: its fade, its place on the stage and its count. A count
// left running would reach overlayEnded() for a request that is already over.
void AdMobAsV3::takeOverlayOff() {
    if (loadingMc_) {
        stage_.tweens().killTweensOf(loadingMc_.get());
        loadingMc_->removeFromParent();
    }
    loadingMc_.reset();
    overlayCounting_ = false;
}

void AdMobAsV3::fadeCover(const stage::DisplayObjectPtr& cover) {
    if (!cover || !cover->onStage()) {
        trace("transitionRec doesnt exist");
        return;
    }
    std::weak_ptr<AdMobAsV3> weak = weak_from_this();
    stage::TweenTo out;
    out.alpha = 0;
    stage_.tweens().to(cover, kFadeSeconds, out, stage::Ease::Linear, [weak, cover] {
        if (!cover->onStage()) trace("transitionRec doesnt exist");
        cover->removeFromParent();
        // A newer ad may have put up its own cover during the fade; only the cover faded here is
        // forgotten.
        if (auto w = weak.lock(); w && w->transitionRec_ == cover) w->transitionRec_.reset();
    });
}

// Takes the overlay off at once and starts the cover's fade 900 ms later. It may run twice for one
// ad: the second time the overlay no longer matches and the cover is already off the stage, so
// nothing changes.
void AdMobAsV3::closeMcLoading(const stage::ClipPtr& overlay, const stage::DisplayObjectPtr& cover) {
    trace("closeMcLoading called");
    laterOnce(kFadeStartMs, [cover](AdMobAsV3& w) {
        trace("removing _transitionRec");
        w.fadeCover(cover);
    });
    if (overlay && overlay == loadingMc_ && overlay->onStage()) takeOverlayOff();
}

// ---- the SDK's answers ----

void AdMobAsV3::onLoaded() { trace("Interstitial Received"); }

void AdMobAsV3::onFailedToShow(const std::string& code) {
    trace("ERROR receiving Interstitial Ad, error code: '" + code + "'");
    dispatchNamed(FAILED_LOAD);
    if (loadingMc_ && loadingMc_->onStage()) takeOverlayOff();
}

void AdMobAsV3::onShown() {
    trace("Interstitial Opened");
    dispatchNamed(SCREEN_PRESENTED);
    trace("Adding black transition scene");
    if (transitionRec_) transitionRec_->removeFromParent();
    transitionRec_ = std::make_shared<stage::Shape>(
        stage::Rect{0, 0, stage_.stageWidth(), stage_.stageHeight()}, 0xFF000000u);
    // Added last, so it lies above the overlay, whose texts and clips, the progress bar among
    // them, are then hidden.
    stage_.addChild(transitionRec_);
    if (loadingMc_ && loadingMc_->onStage()) {
        for (const auto& c : loadingMc_->children()) {
            if (c->kind() == stage::DisplayObject::Kind::Text ||
                c->kind() == stage::DisplayObject::Kind::Clip)
                c->setVisible(false);
        }
    }
}

void AdMobAsV3::onDismissed() {
    trace("Interstitial Closed.");
    // Sent before the preload, so a caller hears of the dismissal ahead of any FAILED_LOAD that a
    // refused preload sends.
    dispatchNamed(SCREEN_DISMISSED);
    if (preloadInterstitial_) {
        // loadInterstitialAd() returns at once while ads are off, so they are switched on first.
        showAds_ = true;
        trace("preloading next interstitial");
        loadInterstitialAd(false, 0, true);
    }
    if (loadingMc_ && loadingMc_->onStage()) {
        // Counted from the dismissal, the overlay fades from 900 to about 1000 ms, then the cover
        // from about 1900 to 2000. The forced close comes at 2900 and finds both gone if the fades
        // completed.
        laterOnce(kFadeStartMs, [overlay = loadingMc_, cover = transitionRec_](AdMobAsV3& w) {
            trace("start tweening");
            w.fadeOverlay(overlay);
            w.laterOnce(kForcedCloseMs, [overlay, cover](AdMobAsV3& again) {
                trace("forcing close");
                again.closeMcLoading(overlay, cover);
            });
        });
        return;
    }
    // With no overlay on the stage only the black cover has to go.
    laterOnce(kFadeStartMs, [cover = transitionRec_](AdMobAsV3& w) { w.fadeCover(cover); });
}

}  // namespace ads
