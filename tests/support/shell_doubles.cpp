#include "support/shell_doubles.h"

#include "stage/stage.h"

namespace testing_support {

void ScriptedAds::send(const char* type) {
    stage::Event e(type);
    events_.dispatchEvent(e);
}

void ScriptedAds::showInterstitialAd(bool) {
    // Counted before anything can return, so refused requests show up in `shows` as well.
    ++shows;
    auto root = root_.lock();
    if (!root) return;
    switch (outcome_) {
        case AdOutcome::RefuseSilently:
            return;
        case AdOutcome::FailInside:
            // Sent before this call returns, so the caller's listeners run while it is still
            // inside showInterstitialAd().
            send(shell::FAILED_LOAD);
            return;
        case AdOutcome::Dismiss:
        case AdOutcome::Fail: {
            const char* type = outcome_ == AdOutcome::Dismiss ? shell::SCREEN_DISMISSED : shell::FAILED_LOAD;
            // The callback holds a bare `this`, so alive_, a member that goes when this object
            // does, is passed along with it.
            root->context().stage().scheduler().delay(
                ms_, [this, type] { send(type); }, alive_);
            return;
        }
    }
}

ScriptedLeave::ScriptedLeave(shell::Mainclass& root) : root_(root.selfAs<shell::Mainclass>()) {
    auto& s = root.context().stage();
    std::weak_ptr<State> weak = state_;
    std::weak_ptr<shell::Mainclass> weakRoot = root_;
    // The listener captures weak pointers only, so it keeps neither the root nor the state alive.
    s.addListener(stage::events::DEACTIVATE, weak, "scriptedLeave", [weak, weakRoot](stage::Event&) {
        auto st = weak.lock();
        auto r = weakRoot.lock();
        if (!st || !r) return;
        st->background = true;
        if (!r->preloaderActive && !r->corvaneInterstitial) {
            r->activateSound(false);
            st->resumeOn = true;
        }
        // The flag excuses a single deactivation: the one that comes with an advert leaves the
        // sound alone, and the next one puts the resume screen up.
        r->corvaneInterstitial = false;
    });
    s.addListener(stage::events::ACTIVATE, weak, "scriptedLeave", [weak](stage::Event&) {
        // Coming back leaves resumeOn as it is; that waits for tapResume().
        if (auto st = weak.lock()) st->background = false;
    });
}

void ScriptedLeave::tapResume() {
    if (!state_->resumeOn) return;
    state_->resumeOn = false;
    if (auto r = root_.lock()) r->activateSound(true);
}

std::unique_ptr<shell::Gate> ScriptedServices::makeGate(shell::Mainclass& root) {
    return std::make_unique<shell::TimedGate>(root, gateMs);
}
std::unique_ptr<shell::Ads> ScriptedServices::makeAds(shell::Mainclass& root) {
    auto a = std::make_unique<ScriptedAds>(root, adsSupported, adOutcome, adMs);
    ads = a.get();
    return a;
}
std::unique_ptr<shell::Kit> ScriptedServices::makeKit(shell::Mainclass&) {
    auto k = std::make_unique<ScriptedKit>();
    kit = k.get();
    return k;
}
std::unique_ptr<shell::RatingPrompt> ScriptedServices::makeRatingPrompt(shell::Mainclass&, bool) {
    // `rating` is left as it was here, so it stays null if no prompt was ever made.
    if (!withRating) return nullptr;
    auto r = std::make_unique<ScriptedRating>();
    rating = r.get();
    return r;
}
std::unique_ptr<shell::LeaveDialog> ScriptedServices::makeLeaveDialog(shell::Mainclass& root) {
    auto l = std::make_unique<ScriptedLeave>(root);
    leave = l.get();
    return l;
}
std::unique_ptr<shell::Reachability> ScriptedServices::makeReachability(shell::Mainclass&) {
    auto r = std::make_unique<ScriptedReachability>();
    reachability = r.get();
    return r;
}

// Gives 121 names: 23 plain ones, as level6 is left out, and 98 from the packages.
std::vector<std::string> allStepClassNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= 24; ++i) {
        if (i != 6) names.push_back("level" + std::to_string(i));
    }
    const std::pair<const char*, int> packages[] = {{"kessa", 23},    {"kessaCup", 13}, {"kessaCake", 16},
                                                    {"kessanew", 12}, {"kessaup", 15},  {"kessaup1", 19}};
    for (const auto& [package, count] : packages) {
        for (int i = 1; i <= count; ++i) names.push_back(std::string(package) + ".level" + std::to_string(i));
    }
    return names;
}

void registerStubSteps(stage::ClassRegistry& registry, const std::vector<std::string>& names,
                       std::shared_ptr<std::vector<std::string>> made) {
    for (const auto& name : names) {
        registry.registerClass(name, [made](std::shared_ptr<const stage::Timeline> t, const std::string& n) {
            // Noted when a step is created, not when it is registered, so a step made twice is
            // listed twice. `made` may be null when no list is wanted.
            if (made) made->push_back(n);
            return stage::DisplayObject::create<StubStep>(std::move(t), n);
        });
    }
}

}  // namespace testing_support
