// The ad SDK of a phone, played by our own stand-in, since this machine has none. It does what the game
// expects of the real one: it starts when asked and says so a frame later; it keeps the request configuration
// as it was last set; each load is served under the configuration in force at that moment and fills the unit
// `loadMs` later (or fails: scripted, or while the network is down); a shown interstitial is a test advert on
// the game's AdScreen until the player closes it; a banner view is made, shown, hidden and destroyed but,
// as the game never loads one, never holds an ad.
//
// The desktop game uses it with real players (makeDesktopAdNetwork); tests script it through the setters
// below and read back what it was asked.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ad_service.h"
#include "platform/clock.h"

namespace platform {

class Reachability;

class StandInAdNetwork : public AdService {
  public:
    // One load as the network received it.
    struct ServedRequest {
        std::string unitId;
        RequestConfiguration configuration;
        AdRequest request;
    };

    explicit StandInAdNetwork(const Clock& clock);
    ~StandInAdNetwork() override;

    bool isSupported() const override;
    void initialise(std::function<void()> initialised) override;
    bool initialised() const override;
    bool isInterstitialSupported() const override;
    RequestConfiguration requestConfiguration() const override;
    void setRequestConfiguration(const RequestConfiguration& configuration) override;
    std::shared_ptr<InterstitialAd> createInterstitial() override;
    std::shared_ptr<BannerView> createBanner(BannerSize size, const std::string& unitId) override;
    void setScreen(std::shared_ptr<AdScreen> screen) override;
    void poll(uint64_t nowMs) override;

    // Script. A device without the SDK, or an SDK without interstitials.
    void setSupported(bool on);
    void setInterstitialsSupported(bool on);
    // How long the SDK takes to report itself initialised; negative: it never does.
    void setInitialiseMs(int64_t ms);
    // Loads succeed or fail with "no fill", `loadMs` after the call.
    void setLoadSucceeds(bool ok, uint64_t loadMs = 0);
    // The load call itself is refused at once with this error text (nullopt: loads are taken).
    void setLoadCallRefused(std::optional<std::string> error);
    // Showing fails with the network's error code instead of presenting.
    void setShowFails(bool fails);
    // How long a shown ad stays up before the player closes it; negative: until the test advert's close
    // button is pressed or closeAd() is called.
    void setDismissAfterMs(int64_t ms);
    // While it says the network is down, loads fail (a network error); nullptr: always online.
    void setReachability(const Reachability* reachability);
    // The player closes the ad that is up (no effect when none is).
    void closeAd();

    // What it was asked.
    int initialiseCalls() const;
    const std::vector<ServedRequest>& requests() const;
    int loadRequests() const { return static_cast<int>(requests().size()); }
    const ServedRequest* lastRequest() const;
    int showRequests() const;
    bool adOnScreen() const;
    int bannersMade() const;
    // The last banner view made (nullptr before).
    std::shared_ptr<BannerView> banner() const;
    // Every call made on a banner view, in order: "show", "hide", "destroy" (with " refused" when the SDK
    // said no).
    const std::vector<std::string>& bannerCalls() const;

    struct State;

  private:
    std::shared_ptr<State> state_;
};

// The desktop's network: loads take a moment, and the player closes the test advert with its button.
std::unique_ptr<AdService> makeDesktopAdNetwork(const Clock& clock);

}  // namespace platform
