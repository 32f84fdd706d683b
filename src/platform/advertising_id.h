// The device's advertising-identifier service, with the tracking-authorisation prompt of the systems that
// have one. This machine has none: the desktop service says so (isSupported() false) and the gate reports no
// identifier with tracking off. Tests use the scriptable headless one (platform/headless/scripted_consent.h).
//
// As with the consent form, answers may come inside the call or from a later poll() (the gate polls every
// frame).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class AdvertisingId {
  public:
    enum class Authorization { NotDetermined, Authorized, Denied, Restricted };
    // The identifier and whether the user limits ad tracking.
    using Completion = std::function<void(const std::string& id, bool limitAdTracking)>;

    virtual ~AdvertisingId() = default;

    virtual bool isSupported() const = 0;
    virtual std::string version() const = 0;
    virtual Authorization authorizationStatus() const = 0;
    // Shows the system's tracking prompt; the answer is the new status.
    virtual void requestAuthorization(std::function<void(Authorization)> answer) = 0;
    // The handler of every identifier answer; it stays until replaced.
    virtual void setCompletion(Completion completion) = 0;
    // Asks for the identifier; the answer goes to the completion handler.
    virtual void requestIdentifier() = 0;

    virtual void poll(uint64_t nowMs) = 0;
};

const char* authorizationName(AdvertisingId::Authorization a);

// The desktop: no advertising identifier.
std::unique_ptr<AdvertisingId> makeUnsupportedAdvertisingId();

}  // namespace platform
