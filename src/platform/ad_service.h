// The ad network's SDK as the game's native bridge sees it: initialisation, the request configuration that
// every later request is served under, requests, one interstitial unit and a banner view.
//
// Everything the SDK reports comes later, from poll() (which the ad-network wrapper calls once per frame),
// never from inside the call that asked: initialised, an ad loaded or not, an interstitial shown, failed to
// show or dismissed. A unit holds at most one loaded ad; showing it uses it up.
//
// This machine has no ad network, so the stand-in of platform/ad_network.h plays one: it serves a plain test
// advert (drawn by whoever the game gives it as its AdScreen), on the desktop and, scripted, in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The highest content rating of the ads the network may serve.
enum class MaxAdContentRating { Unspecified, G, PG, T, MA };
const char* ratingName(MaxAdContentRating rating);

// The SDK-wide settings every request is served under. They stay as set until set again: a tag applied for
// one request is still in force for the next.
struct RequestConfiguration {
    MaxAdContentRating maxAdContentRating = MaxAdContentRating::Unspecified;
    bool tagForUnderAgeOfConsent = false;
    bool tagForChildDirectedTreatment = false;
    std::vector<std::string> testDeviceIds;
    bool operator==(const RequestConfiguration&) const = default;
};

// One ad request: what belongs to it alone.
struct AdRequest {
    bool nonPersonalisedAds = false;
    bool operator==(const AdRequest&) const = default;
};

class InterstitialAd {
  public:
    struct Listener {
        std::function<void()> loaded;
        std::function<void(const std::string& code)> failedToLoad;
        std::function<void(const std::string& code)> failedToShow;
        std::function<void()> shown;
        std::function<void()> dismissed;
    };

    virtual ~InterstitialAd() = default;
    virtual void setAdUnitId(const std::string& id) = 0;
    virtual const std::string& adUnitId() const = 0;
    virtual void setListener(Listener listener) = 0;
    // Asks for an ad under the SDK's configuration now. The text of the error when the call itself is
    // refused at once; nullopt when the load is under way (its answer comes from a later poll()).
    virtual std::optional<std::string> load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows the loaded ad: shown, then dismissed when the player closes it; failedToShow when it cannot.
    virtual void show() = 0;
};

enum class BannerSize { Adaptive };

class BannerView {
  public:
    virtual ~BannerView() = default;
    // False when the SDK refuses (a destroyed view).
    virtual bool setVisible(bool visible) = 0;
    // False when there was nothing left to destroy.
    virtual bool destroy() = 0;
    virtual bool visible() const = 0;
    // Whether an ad was ever loaded into it; the game never loads one.
    virtual bool loaded() const = 0;
};

// Where the stand-in puts the test advert it shows: the game draws it on its own stage. The SDK calls
// `closed` when the player closes it.
class AdScreen {
  public:
    virtual ~AdScreen() = default;
    virtual void showTestAdvert(std::function<void()> closed) = 0;
    virtual void removeTestAdvert() = 0;
};

class AdService {
  public:
    virtual ~AdService() = default;

    // Whether this device has the ad SDK at all. Without it nothing else does anything.
    virtual bool isSupported() const = 0;
    // Starts the SDK once; `initialised` comes from a later poll(). Later calls change nothing.
    virtual void initialise(std::function<void()> initialised) = 0;
    virtual bool initialised() const = 0;
    // Whether the SDK offers interstitials here (false whenever isSupported() is false).
    virtual bool isInterstitialSupported() const = 0;

    virtual RequestConfiguration requestConfiguration() const = 0;
    virtual void setRequestConfiguration(const RequestConfiguration& configuration) = 0;

    // The units; nullptr where the SDK does not offer them.
    virtual std::shared_ptr<InterstitialAd> createInterstitial() = 0;
    virtual std::shared_ptr<BannerView> createBanner(BannerSize size, const std::string& unitId) = 0;

    // Where the SDK draws what it shows (none: it shows nothing a player could see).
    virtual void setScreen(std::shared_ptr<AdScreen> screen) = 0;

    // Delivers what happened since the last poll.
    virtual void poll(uint64_t nowMs) = 0;
};

// A device without the ad SDK: isSupported() is false and every call does nothing.
std::unique_ptr<AdService> makeUnsupportedAdService();

}  // namespace platform
