/*
 * Plays the part of an ad network in memory, with settable outcomes and delays. Calls that need an
 * answer put a timed entry in one queue, and poll delivers the entries that have fallen due to the
 * listeners. The network owns the shared state, while ads and banners hold it weakly and so can
 * outlive it. An ad loads only after initialise has been answered by a poll, and shows only after
 * a further poll has delivered its load.
 */
#include "platform/ad_network.h"

#include <algorithm>

#include "platform/reachability.h"

namespace platform {

const char* ratingName(MaxAdContentRating rating) {
    switch (rating) {
        case MaxAdContentRating::G:
            return "G";
        case MaxAdContentRating::PG:
            return "PG";
        case MaxAdContentRating::T:
            return "T";
        case MaxAdContentRating::MA:
            return "MA";
        case MaxAdContentRating::Unspecified:
            break;
    }
    return "unspecified";
}

namespace {
class Unit;
class Banner;

// The network's error codes, as the real one numbers them.
constexpr const char* kInternalError = "0";
constexpr const char* kNetworkError = "2";
constexpr const char* kNoFill = "3";
constexpr const char* kNotReady = "4";
}  // namespace

// Everything the network, its ads and its banners share: the queue of answers, the settings that
// decide them, and the records of calls made.
struct StandInAdNetwork::State {
    enum class What { Initialised, Loaded, LoadFailed, Shown, ShowFailed, Dismissed };
    // An answer waiting for its time. The unit is weak, so an ad released before its answer is
    // simply skipped; code is filled in for failures only.
    struct Due {
        uint64_t atMs;
        What what;
        std::weak_ptr<Unit> unit;
        std::string code;
    };

    explicit State(const Clock& c) : clock(c) {}
    uint64_t now() const { return clock.nowMs(); }
    // Even a delay of 0 waits for a poll, so a listener is not called from inside load or show. A
    // load asked at 1000 with a delay of 800 falls due at 1800.
    void later(uint64_t ms, What what, const std::shared_ptr<Unit>& unit = nullptr, std::string code = {}) {
        due.push_back({now() + ms, what, unit, std::move(code)});
    }

    const Clock& clock;
    std::vector<Due> due;
    std::function<void()> onInitialised;
    std::shared_ptr<AdScreen> screen;
    const Reachability* reachability = nullptr;
    RequestConfiguration configuration;
    std::vector<ServedRequest> requests;
    std::vector<std::string> bannerCalls;
    std::shared_ptr<BannerView> lastBanner;
    bool supported = true;
    bool interstitials = true;
    // Negative: initialising is never answered.
    int64_t initialiseMs = 0;
    bool initialiseAsked = false;
    bool isInitialised = false;
    int initialiseCalls = 0;
    bool loadSucceeds = true;
    uint64_t loadMs = 0;
    std::optional<std::string> loadRefused;
    bool showFails = false;
    // Negative: the advert stays up until it is closed.
    int64_t dismissAfterMs = 1000;
    int showRequests = 0;
    int bannersMade = 0;
    // The unit whose ad is on the screen.
    std::weak_ptr<Unit> onScreen;
};

namespace {

using State = StandInAdNetwork::State;

// One full-screen ad. It has to be owned by a shared_ptr, because load and show queue a pointer to
// it through shared_from_this.
class Unit final : public InterstitialAd, public std::enable_shared_from_this<Unit> {
  public:
    explicit Unit(std::weak_ptr<State> state) : state_(std::move(state)) {}

    void setAdUnitId(const std::string& id) override { id_ = id; }
    const std::string& adUnitId() const override { return id_; }
    void setListener(Listener listener) override { listener_ = std::move(listener); }

    // A returned text means the call itself was refused: no request is recorded and the listener
    // hears nothing. nullopt means it was accepted, and the listener gets the outcome later. That
    // outcome is fixed here, so changing the settings afterwards does not alter a load already
    // queued.
    std::optional<std::string> load(const AdRequest& request) override {
        auto s = state_.lock();
        if (!s) return std::string("the ad SDK is gone");
        if (!s->isInitialised) return std::string("the ad SDK is not initialised");
        if (s->loadRefused) return s->loadRefused;
        s->requests.push_back({id_, s->configuration, request});
        // With no reachability source, or one that is unsupported, the device counts as online.
        const bool online =
            !s->reachability || !s->reachability->isSupported() || s->reachability->reachable();
        if (!online)
            s->later(s->loadMs, State::What::LoadFailed, shared_from_this(), kNetworkError);
        else if (s->loadSucceeds)
            s->later(s->loadMs, State::What::Loaded, shared_from_this());
        else
            s->later(s->loadMs, State::What::LoadFailed, shared_from_this(), kNoFill);
        return std::nullopt;
    }

    bool isLoaded() const override { return loaded_; }

    void show() override {
        auto s = state_.lock();
        if (!s) return;
        ++s->showRequests;
        // An ad that is not loaded fails with "4"; a loaded one held back by the failure setting
        // or by another ad on screen fails with "0". The latter stays loaded and can be shown
        // again later.
        if (!loaded_ || s->showFails || s->onScreen.lock()) {
            s->later(0, State::What::ShowFailed, shared_from_this(), loaded_ ? kInternalError : kNotReady);
            return;
        }
        // A load is good for one showing. Clearing it now, not at delivery, makes a second show
        // before the next poll fail as not ready.
        loaded_ = false;
        s->later(0, State::What::Shown, shared_from_this());
    }

    void deliver(State& s, const State::Due& d) {
        switch (d.what) {
            case State::What::Loaded:
                loaded_ = true;
                if (listener_.loaded) listener_.loaded();
                break;
            case State::What::LoadFailed:
                if (listener_.failedToLoad) listener_.failedToLoad(d.code);
                break;
            case State::What::ShowFailed:
                if (listener_.failedToShow) listener_.failedToShow(d.code);
                break;
            case State::What::Shown:
                present(s);
                break;
            case State::What::Dismissed:
                // The close button and the timer can both fall due in one poll. The first clears
                // onScreen and the second stops here, so the app hears of one dismissal.
                if (s.onScreen.lock().get() != this) break;
                // The screen is free again before the listener runs, so the app can show another
                // loaded ad from inside it.
                s.onScreen.reset();
                if (s.screen) s.screen->removeTestAdvert();
                if (listener_.dismissed) listener_.dismissed();
                break;
            case State::What::Initialised:
                break;
        }
    }

  private:
    void present(State& s) {
        auto self = shared_from_this();
        s.onScreen = self;
        // The app hears first; the advert then goes over everything the app put up for it.
        if (listener_.shown) listener_.shown();
        // Tested after the listener, since app code may have changed the screen or the ad on it
        // meanwhile.
        if (s.screen && s.onScreen.lock() == self) {
            // The state owns the screen, so a callback kept by the screen must not own the state
            // in turn, or neither would be freed.
            std::weak_ptr<State> weakState = state_;
            std::weak_ptr<Unit> weakUnit = self;
            // The close button answers on the next poll, as a real SDK's view would.
            s.screen->showTestAdvert([weakState, weakUnit] {
                if (auto st = weakState.lock()) st->later(0, State::What::Dismissed, weakUnit.lock());
            });
        }
        // The timer starts with or without a screen, so a showing also ends when nothing draws it.
        if (s.dismissAfterMs >= 0)
            s.later(static_cast<uint64_t>(s.dismissAfterMs), State::What::Dismissed, self);
    }

    std::weak_ptr<State> state_;
    std::string id_;
    Listener listener_;
    bool loaded_ = false;
};

// A banner that only tracks its visibility and logs the calls made on it, refused ones included.
// It starts visible and never reports an ad as loaded.
class Banner final : public BannerView {
  public:
    explicit Banner(std::weak_ptr<State> state) : state_(std::move(state)) {}

    // After destroy this changes nothing: hiding returns false and logs "hide refused".
    bool setVisible(bool visible) override {
        const bool ok = !destroyed_;
        if (ok) visible_ = visible;
        record(std::string(visible ? "show" : "hide") + (ok ? "" : " refused"));
        return ok;
    }
    bool destroy() override {
        const bool ok = !destroyed_;
        destroyed_ = true;
        visible_ = false;
        record(ok ? "destroy" : "destroy refused");
        return ok;
    }
    bool visible() const override { return visible_; }
    bool loaded() const override { return false; }

  private:
    void record(std::string call) {
        if (auto s = state_.lock()) s->bannerCalls.push_back(std::move(call));
    }

    std::weak_ptr<State> state_;
    bool visible_ = true;
    bool destroyed_ = false;
};

}  // namespace

// The clock is kept by reference and has to outlive the network.
StandInAdNetwork::StandInAdNetwork(const Clock& clock) : state_(std::make_shared<State>(clock)) {}
StandInAdNetwork::~StandInAdNetwork() {
    // Take down a test advert still up: its screen outlives the network.
    if (state_->screen && state_->onScreen.lock()) state_->screen->removeTestAdvert();
}

bool StandInAdNetwork::isSupported() const { return state_->supported; }
bool StandInAdNetwork::initialised() const { return state_->isInitialised; }
bool StandInAdNetwork::isInterstitialSupported() const { return state_->supported && state_->interstitials; }

// Repeated calls are counted, but only the first one's callback is kept and queued. Without
// support nothing is counted and the callback never runs.
void StandInAdNetwork::initialise(std::function<void()> initialised) {
    State& s = *state_;
    if (!s.supported) return;
    ++s.initialiseCalls;
    if (s.initialiseAsked) return;
    s.initialiseAsked = true;
    s.onInitialised = std::move(initialised);
    if (s.initialiseMs >= 0) s.later(static_cast<uint64_t>(s.initialiseMs), State::What::Initialised);
}

RequestConfiguration StandInAdNetwork::requestConfiguration() const { return state_->configuration; }
void StandInAdNetwork::setRequestConfiguration(const RequestConfiguration& c) { state_->configuration = c; }

std::shared_ptr<InterstitialAd> StandInAdNetwork::createInterstitial() {
    if (!isInterstitialSupported()) return nullptr;
    return std::make_shared<Unit>(state_);
}

std::shared_ptr<BannerView> StandInAdNetwork::createBanner(BannerSize, const std::string&) {
    if (!state_->supported) return nullptr;
    ++state_->bannersMade;
    state_->lastBanner = std::make_shared<Banner>(state_);
    return state_->lastBanner;
}

void StandInAdNetwork::setScreen(std::shared_ptr<AdScreen> screen) { state_->screen = std::move(screen); }

// Delivers the answers due by nowMs, oldest first. With entries at 900, 300 and 500, poll(600)
// leaves 900 in the queue and delivers 300, then 500. The stable partition and sort keep entries
// of equal time in the order they were asked for.
void StandInAdNetwork::poll(uint64_t nowMs) {
    State& s = *state_;
    // Take what is due first: an answer may ask for more (a preload after a dismissal), which waits for a
    // later poll, as the real network's answers would.
    const auto firstReady = std::stable_partition(s.due.begin(), s.due.end(),
                                                  [&](const State::Due& d) { return d.atMs > nowMs; });
    std::vector<State::Due> ready(std::make_move_iterator(firstReady), std::make_move_iterator(s.due.end()));
    s.due.erase(firstReady, s.due.end());
    std::stable_sort(ready.begin(), ready.end(),
                     [](const State::Due& a, const State::Due& b) { return a.atMs < b.atMs; });
    // The state may be left by its network during a callback; keep it for this round.
    const auto keep = state_;
    for (const State::Due& d : ready) {
        if (d.what == State::What::Initialised) {
            // Set before the callback, so that it can already load an ad.
            s.isInitialised = true;
            if (auto cb = std::move(s.onInitialised)) cb();
            continue;
        }
        // The locked pointer keeps the ad alive through its listener, even if the app drops its
        // own reference there.
        if (auto unit = d.unit.lock()) unit->deliver(s, d);
    }
}

void StandInAdNetwork::setSupported(bool on) { state_->supported = on; }
void StandInAdNetwork::setInterstitialsSupported(bool on) { state_->interstitials = on; }
void StandInAdNetwork::setInitialiseMs(int64_t ms) { state_->initialiseMs = ms; }
void StandInAdNetwork::setLoadSucceeds(bool ok, uint64_t loadMs) {
    state_->loadSucceeds = ok;
    state_->loadMs = loadMs;
}
void StandInAdNetwork::setLoadCallRefused(std::optional<std::string> error) {
    state_->loadRefused = std::move(error);
}
void StandInAdNetwork::setShowFails(bool fails) { state_->showFails = fails; }
void StandInAdNetwork::setDismissAfterMs(int64_t ms) { state_->dismissAfterMs = ms; }
void StandInAdNetwork::setReachability(const Reachability* r) { state_->reachability = r; }

// Closing goes through the queue too, so the ad stays on screen until the next poll.
void StandInAdNetwork::closeAd() {
    if (auto unit = state_->onScreen.lock()) state_->later(0, State::What::Dismissed, unit);
}

int StandInAdNetwork::initialiseCalls() const { return state_->initialiseCalls; }
const std::vector<StandInAdNetwork::ServedRequest>& StandInAdNetwork::requests() const {
    return state_->requests;
}
// The pointer leads into the vector of requests; a later accepted load may move its elements, so
// it should not be kept.
const StandInAdNetwork::ServedRequest* StandInAdNetwork::lastRequest() const {
    return state_->requests.empty() ? nullptr : &state_->requests.back();
}
int StandInAdNetwork::showRequests() const { return state_->showRequests; }
bool StandInAdNetwork::adOnScreen() const { return state_->onScreen.lock() != nullptr; }
int StandInAdNetwork::bannersMade() const { return state_->bannersMade; }
std::shared_ptr<BannerView> StandInAdNetwork::banner() const { return state_->lastBanner; }
const std::vector<std::string>& StandInAdNetwork::bannerCalls() const { return state_->bannerCalls; }

// Loads take 800 ms and always succeed while online; an advert has no timer and waits to be
// closed.
std::unique_ptr<AdService> makeDesktopAdNetwork(const Clock& clock) {
    auto network = std::make_unique<StandInAdNetwork>(clock);
    network->setLoadSucceeds(true, 800);
    network->setDismissAfterMs(-1);
    return network;
}

}  // namespace platform

namespace platform {
namespace {

// Nothing is ever due on a device without the SDK, so its clock never moves.
class StoppedClock final : public Clock {
  public:
    uint64_t nowMs() const override { return 0; }
};

}  // namespace

// The clock is static because the network refers to it after this function returns. Switching
// support off makes initialise do nothing and both create calls return null.
std::unique_ptr<AdService> makeUnsupportedAdService() {
    static const StoppedClock clock;
    auto network = std::make_unique<StandInAdNetwork>(clock);
    network->setSupported(false);
    return network;
}

}  // namespace platform
