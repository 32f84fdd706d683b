#include "com/corvane/kit_consent.h"

#include "gate/boot_up.h"

namespace com::corvane {
namespace {

class GateConsent final : public KitConsent {
  public:
    std::string contentRating() const override {
        return gate::BootUp::exists() ? gate::BootUp::instance()->getContentRating() : "";
    }
    std::optional<std::string> trackingId() const override {
        const std::string id = advertiserId();
        if (id.empty()) return std::nullopt;
        return id;
    }
    bool storageSupported() const override { return true; }
    bool createPersonalisedAdsSupported() const override { return true; }
    bool selectPersonalisedAdsSupported() const override { return true; }
    bool measureAdPerformanceSupported() const override { return !childFlag(); }
    std::string advertiserId() const override {
        return gate::BootUp::exists() ? gate::BootUp::instance()->advertiserId() : "";
    }
    bool isIBA() const override { return !gate::BootUp::exists() || gate::BootUp::instance()->isIBA(); }

  private:
    static bool childFlag() {
        if (!gate::BootUp::exists()) return false;
        const auto g = gate::BootUp::instance();
        return g->isCoppa() || g->isCoppaEU() || g->isCoppaWR();
    }
};

}  // namespace

std::shared_ptr<KitConsent> gateConsent() { return std::make_shared<GateConsent>(); }

}  // namespace com::corvane
