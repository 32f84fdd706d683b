#include "com/corvane/kit_consent.h"

#include "gate/advert_consent.h"
#include "gate/boot_up.h"

namespace com::corvane {
namespace {

class GateConsent final : public KitConsent {
  public:
    std::string contentRating() const override {
        return gate::BootUp::exists() ? gate::BootUp::instance()->getContentRating() : "";
    }
    // The tracking id and the four rights are the gate's consent rights; before the gate has made them the
    // kit behaves as without any consent string: every right, no tracking id.
    std::optional<std::string> trackingId() const override {
        if (!gate::AdvertConsent::exists()) return std::nullopt;
        return gate::AdvertConsent::instance()->getTrackingId();
    }
    bool storageSupported() const override { return right(&gate::AdvertConsent::storageSupported); }
    bool createPersonalisedAdsSupported() const override {
        return right(&gate::AdvertConsent::createPersonalisedAdsSupported);
    }
    bool selectPersonalisedAdsSupported() const override {
        return right(&gate::AdvertConsent::selectPersonalisedAdsSupported);
    }
    bool measureAdPerformanceSupported() const override {
        return right(&gate::AdvertConsent::measureAdPerformanceSupported);
    }
    std::string advertiserId() const override {
        return gate::BootUp::exists() ? gate::BootUp::instance()->advertiserId() : "";
    }
    bool isIBA() const override { return !gate::BootUp::exists() || gate::BootUp::instance()->isIBA(); }

  private:
    static bool right(bool (gate::AdvertConsent::*supported)() const) {
        return !gate::AdvertConsent::exists() || (*gate::AdvertConsent::instance().*supported)();
    }
};

}  // namespace

std::shared_ptr<KitConsent> gateConsent() { return std::make_shared<GateConsent>(); }

}  // namespace com::corvane
