#include "platform/headless/scripted_services.h"

#include <algorithm>

#include "base/log.h"

namespace platform::headless {

// ---- ScriptedAdService ----

bool ScriptedAdService::initialise() {
    if (!supported_) return false;
    initialised_ = true;
    return true;
}

bool ScriptedAdService::loadInterstitial(const std::string& unitId, const AdRequest& request) {
    if (!interstitialsSupported() || !initialised_) return false;
    ++loadRequests_;
    lastUnit_ = unitId;
    lastRequest_ = request;
    if (loaded_ || loading_) return true;
    loading_ = true;
    due_.push_back({clock_.nowMs() + loadMs_, loadSucceeds_ ? Pending::Loaded : Pending::LoadFailed});
    return true;
}

void ScriptedAdService::showInterstitial() {
    ++showRequests_;
    if (!loaded_ || showFails_ || onScreen_) {
        due_.push_back({clock_.nowMs(), Pending::ShowFailed});
        return;
    }
    loaded_ = false;
    due_.push_back({clock_.nowMs(), Pending::Presented});
}

void ScriptedAdService::closeAd() {
    if (onScreen_) due_.push_back({clock_.nowMs(), Pending::Dismissed});
}

void ScriptedAdService::poll(uint64_t nowMs) {
    // Take what is due first: a callback may ask for more (a preload after a dismissal), which waits for a
    // later poll as the real network's answers would.
    const auto firstReady =
        std::stable_partition(due_.begin(), due_.end(), [&](const Due& d) { return d.atMs > nowMs; });
    std::vector<Due> ready(firstReady, due_.end());
    due_.erase(firstReady, due_.end());
    std::stable_sort(ready.begin(), ready.end(), [](const Due& a, const Due& b) { return a.atMs < b.atMs; });

    for (const Due& d : ready) {
        switch (d.what) {
            case Pending::Loaded:
                loading_ = false;
                loaded_ = true;
                if (callbacks_.loaded) callbacks_.loaded();
                break;
            case Pending::LoadFailed:
                loading_ = false;
                if (callbacks_.failed) callbacks_.failed("3");  // no fill
                break;
            case Pending::Presented:
                onScreen_ = true;
                if (dismissAfterMs_ >= 0)
                    due_.push_back({nowMs + static_cast<uint64_t>(dismissAfterMs_), Pending::Dismissed});
                if (callbacks_.presented) callbacks_.presented();
                break;
            case Pending::ShowFailed:
                if (callbacks_.failed) callbacks_.failed("0");  // internal error
                break;
            case Pending::Dismissed:
                if (!onScreen_) break;
                onScreen_ = false;
                if (callbacks_.dismissed) callbacks_.dismissed();
                break;
        }
    }
}

// ---- ScriptedAppRating ----

ScriptedAppRating::ScriptedAppRating(Storage& storage, const Clock& clock, std::string version)
    : counters_(storage.store("apprating_" + version)), clock_(clock) {
    if (counters_ && !counters_->has("firstLaunchMs")) counters_->set("firstLaunchMs", clock_.nowMs());
}

void ScriptedAppRating::setApplicationId(const std::string& id, Implementation implementation) {
    appId_ = id;
    implementation_ = implementation;
}

int ScriptedAppRating::counter(const char* key) const {
    if (!counters_) return 0;
    const auto v = counters_->get(key);
    return v.is_number_integer() ? v.get<int>() : 0;
}

int ScriptedAppRating::launches() const { return counter("launches"); }
int ScriptedAppRating::significantEvents() const { return counter("events"); }

void ScriptedAppRating::countLaunch() {
    if (supported_ && counters_) counters_->set("launches", launches() + 1);
}

void ScriptedAppRating::countSignificantEvent() {
    if (supported_ && counters_) counters_->set("events", significantEvents() + 1);
}

bool ScriptedAppRating::conditionsMet() const {
    if (!supported_ || !counters_ || counter("declined") != 0) return false;
    const Thresholds& t = thresholds_;
    if (t.launchesUntilPrompt >= 0 && launches() < t.launchesUntilPrompt) return false;
    if (t.significantEventsUntilPrompt >= 0 && significantEvents() < t.significantEventsUntilPrompt)
        return false;
    if (t.daysUntilPrompt >= 0) {
        const auto first = counters_->get("firstLaunchMs");
        const uint64_t since = first.is_number_unsigned() ? first.get<uint64_t>() : 0;
        const uint64_t dayMs = 24ull * 3600 * 1000;
        if (clock_.nowMs() < since + static_cast<uint64_t>(t.daysUntilPrompt) * dayMs) return false;
    }
    return true;
}

void ScriptedAppRating::requestInAppReview() {
    if (!inAppReviewSupported()) return;
    ++reviewRequests_;
    if (callbacks_.reviewComplete) callbacks_.reviewComplete();
}

void ScriptedAppRating::showRateDialog() {
    if (!supported_) return;
    dialogOpen_ = true;
    ++dialogsShown_;
    if (callbacks_.dialogDisplayed) callbacks_.dialogDisplayed();
}

void ScriptedAppRating::choose(Choice choice) {
    if (!dialogOpen_) {
        base::log("[AppRating] a choice with no dialog open is ignored");
        return;
    }
    dialogOpen_ = false;
    switch (choice) {
        case Choice::Rate:
            if (callbacks_.rateChosen) callbacks_.rateChosen();
            break;
        case Choice::Later:
            if (callbacks_.laterChosen) callbacks_.laterChosen();
            break;
        case Choice::Never:
            if (counters_) counters_->set("declined", 1);
            if (callbacks_.neverChosen) callbacks_.neverChosen();
            break;
    }
}

// ---- ScriptedReachability ----

void ScriptedReachability::setReachable(bool on) {
    if (on == reachable_) return;
    reachable_ = on;
    notifyChange(on);
}

}  // namespace platform::headless
