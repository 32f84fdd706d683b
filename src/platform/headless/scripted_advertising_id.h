// The advertising-identifier service as tests script it: its authorisation status, the player's answer to
// the tracking prompt, the identifier and its limit-ad-tracking flag. Answers come a moment later, or inside
// the calls with setAtOnce.
#pragma once

#include <string>

#include "platform/advertising_id.h"
#include "platform/headless/due_calls.h"

namespace platform::headless {

class ScriptedAdvertisingId final : public DueService<AdvertisingId> {
  public:
    explicit ScriptedAdvertisingId(const Clock& clock) : DueService(clock) {}

    std::string version() const override { return "1.0"; }
    Authorization authorizationStatus() const override { return status_; }
    void requestAuthorization(std::function<void(Authorization)> answer) override;
    void setCompletion(Completion completion) override { completion_ = std::move(completion); }
    void requestIdentifier() override;

    // Script (besides the ones every scripted service has).
    void setStatus(Authorization status) { status_ = status; }
    void setPromptAnswer(Authorization answer) { promptAnswer_ = answer; }
    void setIdentifier(std::string id, bool limitAdTracking) {
        id_ = std::move(id);
        limited_ = limitAdTracking;
    }

    // What it was asked.
    int prompts() const { return prompts_; }
    int identifierRequests() const { return idRequests_; }

  private:
    Completion completion_;
    Authorization status_ = Authorization::Authorized;
    Authorization promptAnswer_ = Authorization::Authorized;
    std::string id_ = "38400000-8cf0-11bd-b23e-10b96e40000d";
    bool limited_ = false;
    int prompts_ = 0;
    int idRequests_ = 0;
};

}  // namespace platform::headless
