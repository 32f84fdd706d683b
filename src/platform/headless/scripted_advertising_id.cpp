/*
 * Counts each request at once but reads the scripted answer when it comes due, so a script change
 * made in between still counts.
 */
#include "platform/headless/scripted_advertising_id.h"

namespace platform::headless {

void ScriptedAdvertisingId::requestAuthorization(std::function<void(Authorization)> answer) {
    ++prompts_;
    answerLater([this, answer = std::move(answer)] {
        // Set first, so authorizationStatus() agrees inside the callback.
        status_ = promptAnswer_;
        if (answer) answer(status_);
    });
}

void ScriptedAdvertisingId::requestIdentifier() {
    ++idRequests_;
    answerLater([this] {
        if (completion_) completion_(id_, limited_);
    });
}

}  // namespace platform::headless
