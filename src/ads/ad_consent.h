// What the ad-network wrapper reads of the start-up gate: whether it has finished, the moment it gets the
// player's consent, and the consent flags every request is tagged from. The game's own reads the gate
// (gateConsent()); tests hand the wrapper flags of their own.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ads {

class AdConsent {
  public:
    virtual ~AdConsent() = default;

    // True once the gate's first pass has given consent.
    virtual bool isInit() const = 0;
    // Calls `acquired` once, when the gate dispatches CONSENT_ACQUIRE. A second call replaces the first.
    virtual void whenAcquired(std::function<void()> acquired) = 0;
    // Forgets the call above (the wrapper no longer waits).
    virtual void stopWaiting() = 0;

    virtual bool isIBA() const = 0;
    virtual bool isCoppa() const = 0;
    virtual bool isCoppaEU() const = 0;
    virtual bool isCoppaWR() const = 0;
    virtual bool isFundingChoice() const = 0;
    virtual bool isSkipFundingChoice() const = 0;
    // The gate's rating letter; empty when it has none.
    virtual std::string getContentRating() const = 0;
};

// The start-up gate's (gate::BootUp::instance()). Before the gate exists it reads the gate's defaults and
// never calls `acquired`.
std::shared_ptr<AdConsent> gateConsent();

}  // namespace ads
