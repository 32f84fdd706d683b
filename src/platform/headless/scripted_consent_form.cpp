#include "platform/headless/scripted_consent_form.h"

namespace platform::headless {

void ScriptedConsentForm::requestInfoUpdate(const RequestParameters& parameters, Done ok, Failed failed) {
    ++updates_;
    last_ = parameters;
    const bool fails = updateFails_;
    due_.add(delayMs_, [ok = std::move(ok), failed = std::move(failed), fails] {
        if (fails) {
            if (failed) failed(2, "scripted update failure");
        } else if (ok) {
            ok();
        }
    });
}

void ScriptedConsentForm::loadForm(Done loaded, Failed failed) {
    ++loads_;
    const bool fails = loadFails_;
    due_.add(delayMs_, [loaded = std::move(loaded), failed = std::move(failed), fails] {
        if (fails) {
            if (failed) failed(3, "scripted load failure");
        } else if (loaded) {
            loaded();
        }
    });
}

void ScriptedConsentForm::showForm(Done dismissed) {
    ++shown_;
    due_.add(delayMs_, [this, dismissed = std::move(dismissed)] {
        if (defaults_)
            for (const auto& [k, v] : answers_) defaults_->setString(k, v);
        if (obtainedAfterDismissal_) status_ = kStatusObtained;
        if (dismissed) dismissed();
    });
}

}  // namespace platform::headless
