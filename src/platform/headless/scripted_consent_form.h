// The ad network's consent form as tests script it. By default it works: the update succeeds, a form is
// available, the status is "required", the form loads and the player closes it a moment later, leaving the
// scripted TCF answers in the application defaults. Each step can be made to fail, and the whole service can
// answer inside the calls (setAtOnce) instead of on later frames.
#pragma once

#include <map>
#include <string>

#include "platform/application_defaults.h"
#include "platform/consent_form.h"
#include "platform/headless/due_calls.h"

namespace platform::headless {

class ScriptedConsentForm final : public DueService<ConsentForm> {
  public:
    ScriptedConsentForm(const Clock& clock, ApplicationDefaults* defaults)
        : DueService(clock), defaults_(defaults) {}

    void requestInfoUpdate(const RequestParameters& parameters, Done ok, Failed failed) override;
    bool formAvailable() const override { return formAvailable_; }
    void loadForm(Done loaded, Failed failed) override;
    int consentStatus() const override { return status_; }
    void showForm(Done dismissed) override;

    // Script (besides the ones every scripted service has).
    void setUpdateFails(bool fails) { updateFails_ = fails; }
    void setFormAvailable(bool on) { formAvailable_ = on; }
    void setLoadFails(bool fails) { loadFails_ = fails; }
    void setStatus(int status) { status_ = status; }
    // What the player's answers leave in the defaults when the form is closed.
    void setAnswers(std::map<std::string, std::string> tcf) { answers_ = std::move(tcf); }
    // After a dismissal the network reports consent as obtained (as the real one does).
    void setObtainedAfterDismissal(bool on) { obtainedAfterDismissal_ = on; }

    // What it was asked.
    int updates() const { return updates_; }
    int loads() const { return loads_; }
    int formsShown() const { return shown_; }
    const RequestParameters& lastParameters() const { return last_; }

  private:
    ApplicationDefaults* defaults_;
    bool updateFails_ = false;
    bool formAvailable_ = true;
    bool loadFails_ = false;
    int status_ = kStatusRequired;
    bool obtainedAfterDismissal_ = true;
    std::map<std::string, std::string> answers_;
    int updates_ = 0;
    int loads_ = 0;
    int shown_ = 0;
    RequestParameters last_;
};

}  // namespace platform::headless
