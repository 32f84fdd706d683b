// The application defaults: the small key-value texts a system keeps for the app, where the ad network's
// consent form leaves the IAB TCF values ("IABTCF_PublisherConsent", ...), and the device's unique id.
// The desktop keeps them in the local store "appDefaults" (nothing writes TCF texts there on this machine,
// so they read empty); tests script them (platform/headless/scripted_consent.h).
#pragma once

#include <memory>
#include <string>

namespace platform {

class Storage;

class ApplicationDefaults {
  public:
    virtual ~ApplicationDefaults() = default;
    virtual bool isAvailable() const = 0;
    // The text under key; empty when none is stored (or it is not a text).
    virtual std::string getString(const std::string& key) const = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    // The device's unique id for this vendor; empty when the system gives none.
    virtual std::string deviceUniqueId() const = 0;
};

// The nine IAB TCF keys the game logs and reads.
inline constexpr const char* kIabTcfKeys[] = {
    "IABTCF_gdprApplies",           "IABTCF_TCString",
    "IABTCF_VendorConsents",        "IABTCF_VendorLegitimateInterests",
    "IABTCF_PurposeConsents",       "IABTCF_PurposeLegitimateInterests",
    "IABTCF_PublisherConsent",      "IABTCF_PublisherLegitimateInterests",
    "IABTCF_SpecialFeaturesOptIns",
};

// Defaults kept in the local store "appDefaults" of `storage` (which must outlive it); no device id.
std::unique_ptr<ApplicationDefaults> makeStoredApplicationDefaults(Storage& storage);

}  // namespace platform
