/*
 * Plays the store's rating service and the network's reachability for tests. Launch and event
 * counts, the first-launch time and a refusal go into the store, where conditionsMet() reads them
 * back; the open dialog and the tallies live only in the object. Rating callbacks run inside the
 * call that triggers them.
 */
#include "platform/headless/scripted_services.h"

#include <algorithm>

#include "base/log.h"

namespace platform::headless {

// ---- ScriptedAppRating ----

ScriptedAppRating::ScriptedAppRating(Storage& storage, const Clock& clock, std::string version)
    : counters_(storage.store("apprating_" + version)), clock_(clock) {
    // Written only when absent, so a later object over the same store goes on counting days from
    // the first launch.
    if (counters_ && !counters_->has("firstLaunchMs")) counters_->set("firstLaunchMs", clock_.nowMs());
}

void ScriptedAppRating::setApplicationId(const std::string& id, Implementation implementation) {
    appId_ = id;
    implementation_ = implementation;
}

int ScriptedAppRating::counter(const char* key) const {
    if (!counters_) return 0;
    const auto v = counters_->get(key);
    // A value that is no integer reads as 0 instead of throwing.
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

// A negative threshold switches its own test off; those left must all pass.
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
        // With daysUntilPrompt 2 and a first launch at 1000 ms, this fails until the clock reads
        // 172801000.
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
    // Closed before the callbacks run, so one that calls showRateDialog() leaves its new dialog
    // open.
    dialogOpen_ = false;
    switch (choice) {
        case Choice::Rate:
            if (callbacks_.rateChosen) callbacks_.rateChosen();
            break;
        case Choice::Later:
            if (callbacks_.laterChosen) callbacks_.laterChosen();
            break;
        case Choice::Never:
            // Stored before the callback, so conditionsMet() is already false when neverChosen
            // runs.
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
