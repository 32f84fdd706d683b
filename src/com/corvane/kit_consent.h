// What the kit asks of the player's consent, each time it is about to store, read, send or report something:
// the content rating it sends as `age`, the tracking id it sends as `udid`/`device_id`, and the four rights
// (storage: its caches and stored device id; create: writing the installed-games list; select: reading and
// sending it; measure: device ids in requests and reports).
//
// gateConsent() answers from the start-up gate's flags; tests hand the kit a consent of their own.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace com::corvane {

class KitConsent {
  public:
    virtual ~KitConsent() = default;
    virtual std::string contentRating() const = 0;
    // nullopt while the gate has decided none.
    virtual std::optional<std::string> trackingId() const = 0;
    virtual bool storageSupported() const = 0;
    virtual bool createPersonalisedAdsSupported() const = 0;
    virtual bool selectPersonalisedAdsSupported() const = 0;
    virtual bool measureAdPerformanceSupported() const = 0;
    // For the kit's debug text only.
    virtual std::string advertiserId() const = 0;
    virtual bool isIBA() const = 0;
};

// The gate's answers. Until the consent form's rights exist the rights follow the gate's child flags as they
// do outside the consent zone: every right with no child flag set, all but measure with one.
std::shared_ptr<KitConsent> gateConsent();

// Fixed answers, set field by field (tests, and a game built without the gate).
struct FixedConsent final : KitConsent {
    std::string rating = "T";
    std::optional<std::string> tracking;
    bool storage = true, create = true, select = true, measure = true;
    std::string advertiser;
    bool iba = true;

    std::string contentRating() const override { return rating; }
    std::optional<std::string> trackingId() const override { return tracking; }
    bool storageSupported() const override { return storage; }
    bool createPersonalisedAdsSupported() const override { return create; }
    bool selectPersonalisedAdsSupported() const override { return select; }
    bool measureAdPerformanceSupported() const override { return measure; }
    std::string advertiserId() const override { return advertiser; }
    bool isIBA() const override { return iba; }
};

}  // namespace com::corvane
