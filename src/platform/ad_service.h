// The ad network as the game sees it: one interstitial unit that loads an ad and shows it full screen.
// This machine has no ad network: the desktop service says so (isSupported() false) and does nothing, and
// tests use the scriptable headless one (platform/headless/scripted_services.h).
//
// The network answers later, never inside the call that asked: loaded, failed, presented and dismissed come
// as callbacks from poll(), which the ad-network wrapper calls once per frame. A unit holds at most one
// loaded ad; showing it uses it up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// What every ad request carries: the highest content rating allowed and at most one consent tag.
struct AdRequest {
    enum class Consent {
        None,             // personalised ads allowed
        UnderAge,         // the player is under the age of consent
        ChildDirected,    // the app is treated as directed at children
        NonPersonalised,  // no interest-based ads
    };
    std::string maxContentRating = "T";  // "G", "PG", "T" or "MA"
    Consent consent = Consent::None;
    bool testing = false;
};

class AdService {
  public:
    struct Callbacks {
        std::function<void()> loaded;                    // the unit holds an ad
        std::function<void(const std::string&)> failed;  // loading or showing failed (the network's code)
        std::function<void()> presented;                 // the ad is on the screen
        std::function<void()> dismissed;                 // the player closed it
    };

    virtual ~AdService() = default;

    // Whether this device has the ad network at all; without it every other call does nothing.
    virtual bool isSupported() const = 0;
    // Whether the network offers interstitials here (false whenever isSupported() is false).
    virtual bool interstitialsSupported() const = 0;

    // Starts the network once; until then loads are refused with a failure. True when it started.
    virtual bool initialise() = 0;
    virtual bool initialised() const = 0;

    virtual void setCallbacks(Callbacks callbacks) = 0;
    // Asks the unit for an ad; the answer comes as loaded or failed from a later poll(). False when the call
    // itself was refused at once (not started, unsupported).
    virtual bool loadInterstitial(const std::string& unitId, const AdRequest& request) = 0;
    virtual bool interstitialLoaded() const = 0;
    // Shows the loaded ad: presented, then dismissed when the player closes it; failed when it cannot.
    virtual void showInterstitial() = 0;

    // Delivers what happened since the last poll. Called by the ad-network wrapper every frame.
    virtual void poll(uint64_t nowMs) = 0;
};

// The desktop: no ad network.
std::unique_ptr<AdService> makeUnsupportedAdService();

}  // namespace platform
