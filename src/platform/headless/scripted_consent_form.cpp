/*
 * Counts each step when asked and owes its answer through answerLater(). An update or load has its
 * success or failure fixed at the asking, while a shown form reads its script when it is
 * dismissed.
 */
#include "platform/headless/scripted_consent_form.h"

namespace platform::headless {
namespace {

// The answer of a step that succeeds or fails as scripted when it is asked.
std::function<void()> outcome(bool fails, ConsentForm::Done ok, ConsentForm::Failed failed, int errorId,
                              const char* message) {
    // Either callback may be empty; the answer then passes silently.
    return [fails, ok = std::move(ok), failed = std::move(failed), errorId, message] {
        if (fails) {
            if (failed) failed(errorId, message);
        } else if (ok) {
            ok();
        }
    };
}

}  // namespace

void ScriptedConsentForm::requestInfoUpdate(const RequestParameters& parameters, Done ok, Failed failed) {
    ++updates_;
    last_ = parameters;
    answerLater(outcome(updateFails_, std::move(ok), std::move(failed), 2, "scripted update failure"));
}

void ScriptedConsentForm::loadForm(Done loaded, Failed failed) {
    ++loads_;
    answerLater(outcome(loadFails_, std::move(loaded), std::move(failed), 3, "scripted load failure"));
}

void ScriptedConsentForm::showForm(Done dismissed) {
    ++shown_;
    answerLater([this, dismissed = std::move(dismissed)] {
        // Answers and status are in place before dismissed() runs, so the callback can read both;
        // without defaults the answers go nowhere.
        if (defaults_)
            for (const auto& [k, v] : answers_) defaults_->setString(k, v);
        if (obtainedAfterDismissal_) status_ = kStatusObtained;
        if (dismissed) dismissed();
    });
}

}  // namespace platform::headless
