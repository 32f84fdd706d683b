#include "platform/consent_form.h"

namespace platform {
namespace {

// Without an ad network every request fails at once: nobody waits for a form that cannot come.
class UnsupportedConsentForm final : public ConsentForm {
  public:
    bool isSupported() const override { return false; }
    void requestInfoUpdate(const RequestParameters&, Done, Failed failed) override {
        if (failed) failed(-1, "no consent service on this device");
    }
    bool formAvailable() const override { return false; }
    void loadForm(Done, Failed failed) override {
        if (failed) failed(-1, "no consent service on this device");
    }
    int consentStatus() const override { return kStatusUnknown; }
    void showForm(Done dismissed) override {
        if (dismissed) dismissed();
    }
    void poll(uint64_t) override {}
};

}  // namespace

std::unique_ptr<ConsentForm> makeUnsupportedConsentForm() {
    return std::make_unique<UnsupportedConsentForm>();
}

}  // namespace platform
