/*
 * Asks for a fresh interstitial preload, and runs the reauthentication callback, when the
 * connection returns after a loss. Each change report is compared with the previous state, and
 * only a step from off to on counts. If the app is in the background at that moment, the reload
 * waits for the wrapper's ACTIVATE_ON event.
 */
#include "ads/network_info_state.h"

#include "ads/ad_mob_as_v3.h"
#include "platform/reachability.h"
#include "stage/log.h"

namespace ads {
namespace {

void trace(const std::string& line) { stage::log("[NetworkInfoState] " + line); }

const char* yesNo(bool b) { return b ? "true" : "false"; }

}  // namespace

std::shared_ptr<NetworkInfoState> NetworkInfoState::create(std::shared_ptr<AdMobAsV3> admob,
                                                           platform::Reachability* reachability,
                                                           std::function<void()> reauthenticateKit) {
    auto watcher = std::make_shared<NetworkInfoState>(Token{}, std::move(admob), reachability,
                                                      std::move(reauthenticateKit));
    watcher->attach();
    return watcher;
}

NetworkInfoState::NetworkInfoState(Token, std::shared_ptr<AdMobAsV3> admob,
                                   platform::Reachability* reachability,
                                   std::function<void()> reauthenticateKit)
    : admob_(std::move(admob)),
      reachability_(reachability),
      reauthenticateKit_(std::move(reauthenticateKit)) {}

void NetworkInfoState::attach() {
    // Without a usable service the watcher stays idle, and onChange(), which uses reachability_
    // unchecked, is never registered.
    if (!reachability_ || !reachability_->isSupported()) return;
    // The service keeps its listeners for good; a watcher gone by then hears nothing.
    std::weak_ptr<NetworkInfoState> weak = shared_from_this();
    reachability_->onChange([weak](bool) {
        if (auto w = weak.lock()) w->onChange();
    });
}

void NetworkInfoState::onChange() {
    trace("inApp_networkInfo_changeHandler calle");
    const bool now = reachability_->reachable();
    trace(std::string("inApp_networkInfo_changeHandler calle state : ") + yesNo(now) +
          " - previous state : " + yesNo(previousNetworkState_));
    // The first report only sets the baseline. Reports of true, false, true therefore reload once,
    // at the third.
    if (!inited_) {
        trace("network null");
        inited_ = true;
        previousNetworkState_ = now;
        return;
    }
    if (now && !previousNetworkState_) {
        trace("connection is back on");
        if (admob_ && admob_->deactivateMode()) {
            // The connection may drop and return several times in the background; the flag keeps
            // it to one listener and so one reload.
            if (!waiting_) {
                waiting_ = true;
                admob_->on(AdMobAsV3::ACTIVATE_ON, shared_from_this(), &NetworkInfoState::onActivateOn);
            }
        } else {
            trace("reload admob now");
            reload();
        }
    }
    previousNetworkState_ = now;
}

void NetworkInfoState::onActivateOn(stage::Event&) {
    trace("reload admobActivateBackOn");
    // Removed after one use, or every later activation would reload. Clearing waiting_ lets the
    // next background reconnection register again.
    admob_->off(AdMobAsV3::ACTIVATE_ON, this, &NetworkInfoState::onActivateOn);
    waiting_ = false;
    reload();
}

void NetworkInfoState::reload() {
    // Fire and forget: the preload's own rules decide, and its refusal is the wrapper's to report.
    if (admob_) admob_->loadInterstitialAd(false, 0, true);
    // Runs whether or not the preload was accepted, and also when there is no wrapper.
    if (reauthenticateKit_) reauthenticateKit_();
}

}  // namespace ads
