// What the root clip needs of the services around it, each as a narrow interface: the start-up gate, the
// ad-network wrapper, the cross-promotion kit, the rating prompt, the leave/resume dialog, the network check
// and the no-network notice.
//
// The root clip never names the concrete classes. The game wires the real ones (service_adapters.cpp);
// tests wire scripted ones (tests/support/shell_doubles.h) to put the shell into any situation: a gate that
// takes ten seconds, an ad that fails, a kit click. `ServiceFactory` makes each service when the root clip's
// first frame asks for it, in the root's own order (the gate first: the ad wrapper reads it when it is made).
#pragma once

#include <memory>
#include <string>

#include "com/corvane/kit_events.h"
#include "stage/clip.h"
#include "stage/event.h"

namespace shell {

class Mainclass;
class RateBoxExample;

// Ad events, dispatched on Ads::events().
inline constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
inline constexpr const char* FAILED_LOAD = "FAILED_LOAD";

// The kit's six events, dispatched on Kit::dispatcher(), by the names the kit sends.
using KitEvents = com::corvane::KitEvents;

// The start-up gate: privacy popups, consent, advertising id. It finishes once per run.
class Gate {
  public:
    virtual ~Gate() = default;
    // The gate's clip; the root adds it as its child, and the gate works on the root's members from there
    // (`preloaderActive`, `bar_content`). Every call gives the same clip.
    virtual stage::DisplayObjectPtr clip() = 0;
    // False until the consent chain first completes, then true for the rest of the run.
    virtual bool isInit() const = 0;
};

class Ads {
  public:
    virtual ~Ads() = default;
    virtual bool isSupported() const = 0;
    // With the loading overlay when `overlay`. Ends in SCREEN_DISMISSED or FAILED_LOAD on events(), which
    // may come from inside this call; while ads are off (the app in the background) it returns and sends
    // nothing (the interstitial handshake copes with that).
    virtual void showInterstitialAd(bool overlay) = 0;
    // Whether a call now would be refused without an event (ads off). Nothing is refused by default.
    virtual bool refusesNow() const { return false; }
    // The ad banner; harmless when none is loaded.
    virtual void setVisibility(bool visible) = 0;
    virtual stage::EventDispatcher& events() = 0;
};

class Kit {
  public:
    virtual ~Kit() = default;
    // Stores the host and the game key; sends nothing.
    virtual void init(const std::shared_ptr<Mainclass>& host, const std::string& gameKey) = 0;
    // Starts the kit on the first call; later calls return at once.
    virtual void initByEvent() = 0;
    virtual void showMoreGamesApp(const std::shared_ptr<Mainclass>& host) = 0;
    // Whether showMoreGamesApp would open the panel: it has games, from its cache or the kit's server.
    virtual bool hasMoreGames() const { return true; }
    // Whether the kit's server has answered this run with no games at all: the panel has nothing to show and
    // the network is not to blame.
    virtual bool answeredWithoutGames() const { return false; }
    // The kit's interstitial, which the end screens show.
    virtual void showInterstitialAds(const std::shared_ptr<Mainclass>& host) = 0;
    virtual stage::EventDispatcher& dispatcher() = 0;
};

class RatingPrompt {
  public:
    virtual ~RatingPrompt() = default;
    virtual bool areRatingConditionsMet() = 0;
    virtual bool didRateCurrentVersion() = 0;
    virtual bool isRatingControllerLimitReached() = 0;
    virtual void showRatingDialog() = 0;
    virtual void incrementEventCounter() = 0;
    virtual void enableInlineStoreView() {}
    // The dialogs' rating prompt behind this one, for the rate-us buttons; none for a scripted prompt.
    virtual std::shared_ptr<RateBoxExample> object() const { return nullptr; }
};

// The leave/resume dialog; it listens to the app's lifecycle and keys by itself.
class LeaveDialog {
  public:
    virtual ~LeaveDialog() = default;
    virtual bool resumeOn() const = 0;
    virtual bool backgroundMode() const = 0;
};

class Reachability {
  public:
    virtual ~Reachability() = default;
    virtual bool isSupported() const = 0;
    virtual bool reachable() const = 0;
};

// Makes each service once, when the root's first frame asks for it.
class ServiceFactory {
  public:
    virtual ~ServiceFactory() = default;
    virtual std::unique_ptr<Gate> makeGate(Mainclass& root) = 0;
    virtual std::unique_ptr<Ads> makeAds(Mainclass& root) = 0;
    virtual std::unique_ptr<Kit> makeKit(Mainclass& root) = 0;
    // `android`: the device's maker string names Android (the prompt then needs no application id).
    virtual std::unique_ptr<RatingPrompt> makeRatingPrompt(Mainclass& root, bool android) = 0;
    virtual std::unique_ptr<LeaveDialog> makeLeaveDialog(Mainclass& root) = 0;
    virtual std::unique_ptr<Reachability> makeReachability(Mainclass& root) = 0;
    // Shows the no-network notice on the stage; false when the game has none.
    virtual bool showNoNetworkDialog(Mainclass& root) = 0;
};

}  // namespace shell
