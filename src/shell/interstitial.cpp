#include "shell/interstitial.h"

#include "shell/mainclass.h"
#include "stage/log.h"
#include "stage/stage.h"

namespace shell {
namespace {

// Whether a weak pointer was never given an owner (as opposed to one that has gone since).
bool noOwner(const std::weak_ptr<const void>& w) {
    const std::weak_ptr<const void> none;
    return !w.owner_before(none) && !none.owner_before(w);
}

// One request in flight. It keeps itself alive through its two listeners and lets go of itself when the
// first event ends it (the listeners are removed, and with them the last reference).
class Handshake : public std::enable_shared_from_this<Handshake> {
  public:
    Handshake(std::weak_ptr<Mainclass> root, std::function<void()> next, std::weak_ptr<const void> owner)
        : root_(std::move(root)),
          next_(std::move(next)),
          owner_(std::move(owner)),
          hasOwner_(!noOwner(owner_)) {}

    void start(Mainclass& root, Ads& ads) {
        ads_ = &ads;
        root.activateSound(false);
        root.preloaderActive = true;
        auto self = shared_from_this();
        for (const char* type : {SCREEN_DISMISSED, FAILED_LOAD}) {
            ads.events().addListener(type, std::weak_ptr<const void>(self), "interstitialHandshake",
                                     [self](stage::Event&) { self->finish(); });
        }
        const bool refused = ads.refusesNow();
        ads.showInterstitialAd(true);
        if (refused && !done_) {
            stage::log("[Mainclass] the advert was refused (ads are off); going on without it");
            finish();
        }
    }

  private:
    void finish() {
        if (done_) return;
        done_ = true;
        if (ads_) {
            for (const char* type : {SCREEN_DISMISSED, FAILED_LOAD}) {
                ads_->events().removeListener(type, this, "interstitialHandshake");
            }
        }
        auto root = root_.lock();
        if (root) {
            // Behind the resume screen the hold stays: the player's tap lifts it.
            const bool resumeScreen = root->leaveui() && root->leaveui()->resumeOn();
            if (!resumeScreen) root->activateSound(true);
            root->preloaderActive = false;
        }
        // A step removed meanwhile is not called back; the root is put right either way.
        if (hasOwner_ && owner_.expired()) return;
        if (root && next_) next_();
    }

    std::weak_ptr<Mainclass> root_;
    std::function<void()> next_;
    std::weak_ptr<const void> owner_;
    bool hasOwner_ = false;
    Ads* ads_ = nullptr;
    bool done_ = false;
};

}  // namespace

void showInterstitialThen(Mainclass& root, std::function<void()> next, double delayWithoutAdsMs,
                          std::weak_ptr<const void> owner) {
    Ads* ads = root.adMob();
    if (!ads || !ads->isSupported()) {
        if (delayWithoutAdsMs <= 0) {
            if (next && (noOwner(owner) || !owner.expired())) next();
            return;
        }
        stage::Stage* s = root.stage();
        stage::Scheduler& scheduler = s ? s->scheduler() : root.context().stage().scheduler();
        scheduler.delay(delayWithoutAdsMs, std::move(next), noOwner(owner) ? root.weak_from_this() : owner);
        return;
    }
    auto handshake = std::make_shared<Handshake>(root.selfAs<Mainclass>(), std::move(next), std::move(owner));
    handshake->start(root, *ads);
}

}  // namespace shell
