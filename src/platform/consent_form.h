// The ad network's consent form (its user-messaging service): it asks the network whether this user must give
// consent, loads the network's own form and shows it; the form leaves its answers as IAB TCF texts in the
// application defaults (application_defaults.h). This machine has no ad network: the desktop service says so
// (isSupported() false) and every step of the gate's consent chain then completes at once. Tests use the
// scriptable headless one (platform/headless/scripted_consent.h).
//
// Answers may come inside the call that asked (a service that knows at once) or from a later poll(), which
// the start-up gate calls on every frame; either way each request gets exactly one answer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class ConsentForm {
  public:
    // The network's consent status codes.
    static constexpr int kStatusUnknown = 0;
    static constexpr int kStatusNotRequired = 1;
    static constexpr int kStatusRequired = 2;
    static constexpr int kStatusObtained = 3;

    struct RequestParameters {
        bool underAgeOfConsent = false;  // the user is under the age of consent
    };
    using Done = std::function<void()>;
    using Failed = std::function<void(int errorId, const std::string& message)>;

    virtual ~ConsentForm() = default;

    // Whether this device has the ad network's consent service at all.
    virtual bool isSupported() const = 0;
    // Asks the network for this user's consent information; then ok() or failed().
    virtual void requestInfoUpdate(const RequestParameters& parameters, Done ok, Failed failed) = 0;
    // After a successful update: whether the network has a form for this user.
    virtual bool formAvailable() const = 0;
    // Loads the form; then loaded() or failed().
    virtual void loadForm(Done loaded, Failed failed) = 0;
    // The status from the latest update.
    virtual int consentStatus() const = 0;
    // Shows the loaded form; dismissed() once the user closes it (the answers are in the defaults by then).
    virtual void showForm(Done dismissed) = 0;

    // Delivers answers that are due.
    virtual void poll(uint64_t nowMs) = 0;
};

// The desktop: no ad network, so no consent service.
std::unique_ptr<ConsentForm> makeUnsupportedConsentForm();

}  // namespace platform
