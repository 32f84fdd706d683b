#include "ads/ad_mob_as_v3.h"

#include <cmath>
#include <stdexcept>

#include "gate/boot_up.h"
#include "stage/log.h"
#include "stage/picture.h"
#include "stage/stage.h"
#include "steps/context.h"

namespace ads {
namespace {

void trace(const std::string& line) { stage::log("[AdMobAsV3] " + line); }

}  // namespace

std::shared_ptr<AdMobAsV3> AdMobAsV3::create(steps::Context& context, stage::Stage& stage,
                                             std::string androidBannerId, std::string androidInterstitialId,
                                             std::string iosBannerId, std::string iosInterstitialId,
                                             double stageWidth, double stageHeight, bool childDirected,
                                             bool testing, bool preloadInterstitials, std::string iosAppId,
                                             std::string androidRewardId, std::string iosRewardId) {
    Options o;
    o.androidBannerId = std::move(androidBannerId);
    o.androidInterstitialId = std::move(androidInterstitialId);
    o.iosBannerId = std::move(iosBannerId);
    o.iosInterstitialId = std::move(iosInterstitialId);
    o.stageWidth = stageWidth;
    o.stageHeight = stageHeight;
    o.childDirected = childDirected;
    o.testing = testing;
    o.preloadInterstitials = preloadInterstitials;
    o.iosAppId = std::move(iosAppId);
    o.androidRewardId = std::move(androidRewardId);
    o.iosRewardId = std::move(iosRewardId);
    auto wrapper = std::make_shared<AdMobAsV3>(Token{}, context, stage, std::move(o));
    wrapper->attach();
    return wrapper;
}

AdMobAsV3::AdMobAsV3(Token, steps::Context& context, stage::Stage& stage, Options options)
    : context_(context), stage_(stage), options_(std::move(options)) {
    const bool ios =
        context_.platform.device && context_.platform.device->manufacturer().find("iOS") != std::string::npos;
    bannerId_ = ios ? options_.iosBannerId : options_.androidBannerId;
    interstitialId_ = ios ? options_.iosInterstitialId : options_.androidInterstitialId;
}

AdMobAsV3::~AdMobAsV3() {
    if (auto g = gate_.lock()) g->off(gate::BootUp::CONSENT_ACQUIRE, this, &AdMobAsV3::onConsent);
    // The context may be gone already (the root clip that holds the wrapper can outlive the game); the ad
    // service's callbacks hold the wrapper weakly, so they need no clearing.
}

bool AdMobAsV3::isSupported() const { return supported_; }

double AdMobAsV3::nowMs() const {
    return context_.platform.clock ? static_cast<double>(context_.platform.clock->nowMs()) : stage_.now();
}

void AdMobAsV3::attach() {
    platform::AdService* service = context_.platform.ads.get();
    supported_ = service && service->isSupported();
    if (!supported_) {
        trace("AdMob is not supported on this platform.");
        return;
    }
    auto self = shared_from_this();
    std::weak_ptr<AdMobAsV3> weak = self;
    platform::AdService::Callbacks cb;
    cb.loaded = [weak] {
        if (auto w = weak.lock()) w->onLoaded();
    };
    cb.failed = [weak](const std::string& code) {
        if (auto w = weak.lock()) w->onFailed(code);
    };
    cb.presented = [weak] {
        if (auto w = weak.lock()) w->onPresented();
    };
    cb.dismissed = [weak] {
        if (auto w = weak.lock()) w->onDismissed();
    };
    service->setCallbacks(std::move(cb));

    stage_.on(stage::events::ACTIVATE, self, &AdMobAsV3::onActivate);
    stage_.on(stage::events::DEACTIVATE, self, &AdMobAsV3::onDeactivate);
    stage_.on(stage::events::EXITING, self, &AdMobAsV3::onExiting);
    stage_.on(stage::events::ENTER_FRAME, self, &AdMobAsV3::onFrame);

    std::shared_ptr<gate::BootUp> gate;
    try {
        gate = gate::BootUp::instance();
    } catch (const std::logic_error& e) {
        // The root clip makes the gate first; without one nobody will ever give consent, so start at once
        // with the gate's defaults rather than never showing an ad.
        trace(std::string("no start-up gate (") + e.what() + "); starting without waiting for consent");
    }
    if (!gate || gate->isInit()) {
        startSdk();
        return;
    }
    gate_ = gate;
    gate->on(gate::BootUp::CONSENT_ACQUIRE, self, &AdMobAsV3::onConsent);
}

void AdMobAsV3::onConsent(stage::Event&) {
    if (auto g = gate_.lock()) g->off(gate::BootUp::CONSENT_ACQUIRE, this, &AdMobAsV3::onConsent);
    startSdk();
}

void AdMobAsV3::startSdk() {
    if (sdkStarted_) return;
    if (!context_.platform.ads->initialise()) {
        trace("the ad network did not start");
        return;
    }
    sdkStarted_ = true;
    trace("ad network started");
    if (!bannerId_.empty()) {
        banner_ = Banner::Made;
        bannerVisible_ = true;
    }
    if (options_.preloadInterstitials) loadInterstitialAd(false, 0, true);
}

platform::AdRequest AdMobAsV3::adRequest() const {
    platform::AdRequest r;
    r.testing = options_.testing;
    if (!gate::BootUp::exists()) return r;
    const auto g = gate::BootUp::instance();
    r.maxContentRating = g->getContentRating();
    using C = platform::AdRequest::Consent;
    const bool consentFormOff = !g->isFundingChoice() || g->isSkipFundingChoice();
    if (g->isCoppaEU())
        r.consent = C::UnderAge;
    else if (g->isCoppa())
        r.consent = C::ChildDirected;
    else if (g->isCoppaWR() || (!g->isIBA() && consentFormOff))
        r.consent = C::NonPersonalised;
    return r;
}

// ---- lifecycle ----

void AdMobAsV3::onActivate(stage::Event&) {
    trace("onActivate AdMob");
    timerLastActivate_ = nowMs();
    showAds_ = true;
    deactivateMode_ = false;
    stage::Event e(ACTIVATE_ON);
    dispatchEvent(e);
}

void AdMobAsV3::onDeactivate(stage::Event&) {
    trace("onDeactivate AdMob");
    showAds_ = false;
    deactivateMode_ = true;
}

void AdMobAsV3::onExiting(stage::Event&) {
    trace("onExiting AdMob");
    showAds_ = false;
}

// ---- requests ----

void AdMobAsV3::dispatchNamed(const char* type) {
    stage::Event e(type);
    dispatchEvent(e);
}

void AdMobAsV3::loadInterstitialAd(bool /*autoDisplay*/, int /*maxDelaySecond*/, bool /*preload*/) {
    platform::AdService* service = context_.platform.ads.get();
    if (!showAds_) {
        trace("show ads false");
        return;
    }
    if (!supported_ || !service->interstitialsSupported()) {
        trace("Interstitials Ad not supported");
        dispatchNamed(FAILED_LOAD);
        return;
    }
    if (interstialShowedUp_ >= kMaxInterstitials) {
        trace("reached Maximum Interstitial Limit");
        dispatchNamed(FAILED_LOAD);
        return;
    }
    if (!sdkStarted_) return;
    if (service->interstitialLoaded()) {
        trace("preloading ad load interstitial already ready");
        return;
    }
    if (!service->loadInterstitial(interstitialId_, adRequest())) {
        trace("error preloading ad load interstitial , error : the load was refused");
        dispatchNamed(FAILED_LOAD);
        return;
    }
    trace("preloading ad load interstitial");
}

void AdMobAsV3::showInterstitialAd(bool displayLoadMc) {
    if (!showAds_) {
        // The app is in the background or closing: answer at once, so that no caller waits for ever.
        trace("ads are off; the request fails at once");
        dispatchNamed(FAILED_LOAD);
        return;
    }
    if (!supported_ || !context_.platform.ads->interstitialsSupported()) {
        trace("Interstitials not supported");
        dispatchNamed(FAILED_LOAD);
        return;
    }
    trace("pending interstitial showed!");
    destroyAd();
    if (!displayLoadMc) {
        overlayEnded();
        return;
    }
    putUpOverlay();
}

void AdMobAsV3::destroyAd() {
    if (banner_ == Banner::None) return;
    trace("Destroying ad.**");
    banner_ = Banner::Destroyed;
    bannerVisible_ = false;
}

void AdMobAsV3::setVisibility(bool visible) {
    trace("Toggle visibility.");
    if (banner_ != Banner::Made) {
        trace("cant change visibility - do you have an ad loaded?");
        return;
    }
    bannerVisible_ = visible;
}

// ---- the loading overlay ----

stage::ClipPtr AdMobAsV3::makeOverlay() const {
    if (context_.library.has("Loading")) {
        if (auto clip = context_.library.create("Loading")) return clip;
    }
    // Without the content, a plain dimmed screen with a bar still blocks presses and shows progress.
    trace("no \"Loading\" symbol; using a plain overlay");
    auto clip = stage::DisplayObject::create<stage::Clip>();
    clip->addChild(std::make_shared<stage::Shape>(stage::Rect{0, 0, 1280, 768}, 0xC8301A0Cu));
    auto barHolder = stage::DisplayObject::create<stage::Clip>();
    barHolder->setName("progress_bar");
    barHolder->setPosition(340, 400);
    auto bar = stage::DisplayObject::create<stage::Clip>();
    bar->setName("bar");
    bar->addChild(std::make_shared<stage::Shape>(stage::Rect{0, 0, 600, 32}, 0xFFF4A261u));
    barHolder->addChild(bar);
    clip->addChild(barHolder);
    return clip;
}

void AdMobAsV3::putUpOverlay() {
    if (loadingMc_) removeOverlayNow();
    loadingMc_ = makeOverlay();
    loadingMc_->stop();
    loadingMc_->setName(kOverlayName);
    loadingMc_->setPosition(0, 0);
    const double w = loadingMc_->width(), h = loadingMc_->height();
    if (w > 0 && h > 0) {
        loadingMc_->setScaleX(stage_.stageWidth() / w);
        loadingMc_->setScaleY(stage_.stageHeight() / h);
    }
    frameLoaded_ = 0;
    percentage_ = 0;
    if (auto bar = loadingMc_->find("progress_bar.bar")) bar->setScaleX(0);
    stage_.addChild(loadingMc_);
    overlayCounting_ = true;
}

void AdMobAsV3::onFrame(stage::Event&) {
    if (platform::AdService* service = context_.platform.ads.get())
        service->poll(static_cast<uint64_t>(nowMs()));
    if (overlayCounting_) overlayStep();
}

void AdMobAsV3::overlayStep() {
    const double total = std::max(1.0, stage_.frameRate() * kOverlaySeconds);
    if (!deactivateMode_) frameLoaded_ += 1;
    percentage_ = frameLoaded_ / total;
    if (loadingMc_) {
        if (auto bar = loadingMc_->find("progress_bar.bar")) bar->setScaleX(std::min(1.0, percentage_));
    }
    if (std::floor(percentage_ * 100) >= 100) {
        overlayCounting_ = false;
        overlayEnded();
    }
}

void AdMobAsV3::overlayEnded() {
    platform::AdService* service = context_.platform.ads.get();
    const bool ready = sdkStarted_ && service->interstitialLoaded() && showAds_ &&
                       nowMs() - timerLastActivate_ > ACTIVATE_TIME_DELAY;
    if (ready) {
        showPending_ = true;
        ++interstialShowedUp_;
        service->showInterstitial();
        return;
    }
    trace("interstitial not ready or loadinterstitial was set autodisplay to true");
    dispatchNamed(FAILED_LOAD);
    dispatchNamed(TIMER_ENDED);
    if (loadingMc_ && loadingMc_->onStage()) {
        laterOnce(kFadeStartMs, [overlay = loadingMc_](AdMobAsV3& w) { w.fadeOverlay(overlay); });
    }
}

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
// put up an overlay of its own meanwhile, and it must not vanish under its caller before it has answered.
void AdMobAsV3::fadeOverlay(const stage::ClipPtr& overlay) {
    if (!overlay || overlay != loadingMc_ || !overlay->onStage()) return;
    std::weak_ptr<AdMobAsV3> weak = weak_from_this();
    stage::TweenTo out;
    out.alpha = 0;
    stage_.tweens().to(overlay, kFadeSeconds, out, stage::Ease::Linear, [weak, overlay] {
        if (auto w = weak.lock()) w->closeMcLoading(overlay);
    });
}

void AdMobAsV3::removeOverlayNow() {
    if (loadingMc_) {
        stage_.tweens().killTweensOf(loadingMc_.get());
        loadingMc_->removeFromParent();
    }
    loadingMc_.reset();
    overlayCounting_ = false;
}

void AdMobAsV3::fadeCover(const std::shared_ptr<stage::DisplayObject>& cover) {
    if (!cover || !cover->onStage()) {
        trace("transitionRec doesnt exist");
        return;
    }
    std::weak_ptr<AdMobAsV3> weak = weak_from_this();
    stage::TweenTo out;
    out.alpha = 0;
    stage_.tweens().to(cover, kFadeSeconds, out, stage::Ease::Linear, [weak, cover] {
        cover->removeFromParent();
        if (auto w = weak.lock(); w && w->transitionRec_ == cover) w->transitionRec_.reset();
    });
}

void AdMobAsV3::closeMcLoading(const stage::ClipPtr& overlay) {
    trace("closeMcLoading called");
    laterOnce(kFadeStartMs, [cover = transitionRec_](AdMobAsV3& w) {
        trace("removing _transitionRec");
        w.fadeCover(cover);
    });
    if (overlay && overlay == loadingMc_) removeOverlayNow();
}

// ---- the network's answers ----

void AdMobAsV3::onLoaded() { trace("Interstitial Received"); }

void AdMobAsV3::onFailed(const std::string& code) {
    if (!showPending_) {
        // A load that fails later leaves the unit empty; the next request ends at its overlay's end.
        trace("interstitial failed to load, error code: '" + code + "'");
        return;
    }
    showPending_ = false;
    trace("ERROR receiving Interstitial Ad, error code: '" + code + "'");
    dispatchNamed(FAILED_LOAD);
    if (loadingMc_ && loadingMc_->onStage()) removeOverlayNow();
}

void AdMobAsV3::onPresented() {
    showPending_ = false;
    trace("Interstitial Opened");
    dispatchNamed(SCREEN_PRESENTED);
    trace("Adding black transition scene");
    if (transitionRec_) transitionRec_->removeFromParent();
    transitionRec_ = std::make_shared<stage::Shape>(
        stage::Rect{0, 0, stage_.stageWidth(), stage_.stageHeight()}, 0xFF000000u);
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
    dispatchNamed(SCREEN_DISMISSED);
    if (options_.preloadInterstitials) {
        showAds_ = true;
        trace("preloading next interstitial");
        loadInterstitialAd(false, 0, true);
    }
    if (loadingMc_ && loadingMc_->onStage()) {
        laterOnce(kFadeStartMs, [overlay = loadingMc_](AdMobAsV3& w) {
            trace("start tweening");
            w.fadeOverlay(overlay);
            w.laterOnce(kForcedCloseMs, [overlay](AdMobAsV3& again) {
                trace("forcing close");
                again.closeMcLoading(overlay);
            });
        });
        return;
    }
    laterOnce(kFadeStartMs, [cover = transitionRec_](AdMobAsV3& w) { w.fadeCover(cover); });
}

}  // namespace ads
