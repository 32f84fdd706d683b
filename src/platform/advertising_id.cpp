/*
 * Answers tracking and identifier requests on a device with no such service, calling back inside
 * the asking call, so poll() has nothing to deliver.
 */
#include "platform/advertising_id.h"

namespace platform {
namespace {

class UnsupportedAdvertisingId final : public AdvertisingId {
  public:
    bool isSupported() const override { return false; }
    std::string version() const override { return {}; }
    Authorization authorizationStatus() const override { return Authorization::Denied; }
    // The answer arrives before this returns, so a caller must have its own state ready first; an
    // empty function is skipped.
    void requestAuthorization(std::function<void(Authorization)> answer) override {
        if (answer) answer(Authorization::Denied);
    }
    void setCompletion(Completion completion) override { completion_ = std::move(completion); }
    // Reports an empty id with tracking limited, through the handler kept by setCompletion();
    // without a handler nothing is reported.
    void requestIdentifier() override {
        if (completion_) completion_({}, true);
    }
    void poll(uint64_t) override {}

  private:
    Completion completion_;
};

}  // namespace

const char* authorizationName(AdvertisingId::Authorization a) {
    switch (a) {
        case AdvertisingId::Authorization::NotDetermined:
            return "not determined";
        case AdvertisingId::Authorization::Authorized:
            return "authorized";
        case AdvertisingId::Authorization::Denied:
            return "denied";
        case AdvertisingId::Authorization::Restricted:
            return "restricted";
    }
    // Reached only by a value outside the four enumerators, such as a cast integer.
    return "unknown";
}

std::unique_ptr<AdvertisingId> makeUnsupportedAdvertisingId() {
    return std::make_unique<UnsupportedAdvertisingId>();
}

}  // namespace platform
