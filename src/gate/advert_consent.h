// The ad network's own consent form, run when the popup script chose it, and the consent rights the kit obeys
// before it stores, profiles, selects or reports anything. The rights come from the region and age the
// popups gave (fixed when this is built) and from the publisher's IAB TCF purpose texts that the form leaves
// in the application defaults.
//
//   AdvertConsent::events().on(AdvertConsent::COMPLETED, me, &Me::next);   // every consent step ends in one
//   AdvertConsent::init();                                                 // may complete inside the call
//   AdvertConsent::instance()->loadConsent(2);
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gate/gate_step.h"

namespace gate {

// One per run (instance(), exists(), reset() and its events, COMPLETED, come with GateStep).
class AdvertConsent : public GateStep<AdvertConsent> {
  public:
    static constexpr const char* COMPLETED = "COMPLETED";
    static constexpr int _NUMBER_PURPOSE = 10;

    // Builds it on the first call (reading the gate's flags as they are now); later calls do nothing.
    struct InitTag {};
    static void init(InitTag = {});

    explicit AdvertConsent(Token);
    std::string className() const override { return "AdvertConsent"; }

    // One consent step: the form is shown when the network's status equals `showStatus` (2: consent
    // required, at start; 3: consent obtained, from the settings). Ends in exactly one COMPLETED.
    void loadConsent(int showStatus = 2);
    void loadTFCSettings();

    void setPublisherConsent(const std::string& purposes) { publisherConsent_ = getPurposes(purposes); }
    void setPublisherLegitimateInterest(const std::string& purposes) {
        publisherLegitimateInterest_ = getPurposes(purposes);
    }
    void setAdvertSpecialFeatures(const std::string& purposes) {
        advertSpecialFeatures_ = getPurposes(purposes);
    }
    const std::vector<bool>& publisherConsent() const { return publisherConsent_; }
    const std::vector<bool>& publisherLegitimateInterest() const { return publisherLegitimateInterest_; }
    const std::vector<bool>& advertSpecialFeatures() const { return advertSpecialFeatures_; }

    bool gdprSupported() const { return gdprSupported_; }
    bool ageToConsent() const { return ageToConsent_; }
    bool allEnabled() const { return allEnabled_; }
    bool basicAdsSupported() const { return true; }

    // The consent rights, evaluated on every call.
    bool storageSupported() const;
    bool createPersonalisedAdsSupported() const;
    bool selectPersonalisedAdsSupported() const;
    bool measureAdPerformanceSupported() const;

    void setTrackingId(std::optional<std::string> id) { trackingId_ = std::move(id); }
    const std::optional<std::string>& getTrackingId() const { return trackingId_; }

    // Ten flags from an IAB TCF purpose text: flag i is true when character i is "1".
    static std::vector<bool> getPurposes(const std::string& text);

    int showStatus() const { return showStatus_; }

  private:
    void build();
    // Ends the step `step` once; later answers of the same step, or of an older one, are dropped.
    void complete(uint64_t step);
    static bool purpose(const std::vector<bool>& flags, int n) {
        return n >= 1 && static_cast<size_t>(n) <= flags.size() && flags[static_cast<size_t>(n - 1)];
    }

    int showStatus_ = 2;
    bool gdprSupported_ = false;
    bool ageToConsent_ = true;
    bool allEnabled_ = true;
    std::optional<std::string> trackingId_;
    std::vector<bool> publisherConsent_;
    std::vector<bool> publisherLegitimateInterest_;
    std::vector<bool> advertSpecialFeatures_;
    uint64_t step_ = 0;      // the consent step under way
    uint64_t finished_ = 0;  // the last step that sent COMPLETED
};

}  // namespace gate
