/*
 * Asks the platform for the advertising identifier and tells the outcome through IDFA_RECEIVED.
 * loadIDFA() numbers the request, reads the authorisation status and then takes one of three ways:
 * ask for the identifier, show the prompt first, or give up through noIdentifier(). The identifier
 * itself comes back through a completion set once on the service. Listeners must subscribe before
 * loadIDFA(), since without a service the event is sent inside the call.
 */
#include "gate/ad_id.h"

#include "com/privacy/privacy_policy.h"
#include "gate/boot_up.h"
#include "platform/advertising_id.h"

namespace gate {
namespace {

void trace(const std::string& line) { BootUp::log_trace("[AdId] " + line); }

bool setAndNotZero(const char* name) {
    if (!com::privacy::PrivacyPolicy::exists()) return false;
    const auto v = com::privacy::PrivacyPolicy::INS()->intValue(name);
    return v && *v != 0;
}

}  // namespace

void AdId::init(InitTag) {
    if (!held()) held() = std::make_shared<AdId>(Token{});
}

void AdId::report(uint64_t request) {
    // Drops an answer of a superseded request and a second answer of the same one: with request_
    // at 2, report(1) does nothing, and report(2) sends the event once.
    if (request != request_ || reported_ == request) return;
    reported_ = request;
    stage::Event e(IDFA_RECEIVED);
    events().dispatchEvent(e);
}

void AdId::noIdentifier(uint64_t request, const char* why) {
    trace(why);
    id_.reset();
    trackingEnabled_ = true;
    report(request);
}

void AdId::loadIDFA() {
    using A = platform::AdvertisingId::Authorization;
    const uint64_t request = ++request_;
    auto* service = BootUp::environment().advertisingId;
    if (!service || !service->isSupported()) {
        noIdentifier(request, "IDFA not supported");
        return;
    }
    const A status = service->authorizationStatus();
    trace(std::string("available, version ") + service->version() + ", status " +
          platform::authorizationName(status));
    if (!completionSet_) {
        completionSet_ = true;
        std::weak_ptr<AdId> weak = selfAs<AdId>();
        // The completion stays: a later answer of the service reports again (the gate no longer listens).
        service->setCompletion([weak](const std::string& id, bool limitAdTracking) {
            auto me = weak.lock();
            if (!me) return;
            trace("identifier " + id + ", limit ad tracking " + (limitAdTracking ? "yes" : "no"));
            me->id_ = id;
            me->trackingEnabled_ = limitAdTracking;
            // Every answer is reported; one that belongs to an older request still counts as the latest.
            me->reported_ = 0;
            // request_ is at least 1 by now, so clearing reported_ to 0 lets this answer through
            // even when the request was already reported.
            me->report(me->request_);
        });
    }
    std::weak_ptr<AdId> weak = selfAs<AdId>();
    auto byStatus = [weak, request, service](A s) {
        auto me = weak.lock();
        if (!me) return;
        if (s == A::Authorized || s == A::Restricted) {
            service->requestIdentifier();
        } else {
            // Denied, still undecided, or a status the service should not give: no identifier.
            me->noIdentifier(request, "tracking not authorised");
        }
    };
    if (status == A::NotDetermined) {
        const auto gate = BootUp::instance();
        const bool ios = gate->os() == std::optional<std::string>("IOS");
        const bool skip =
            setAndNotZero("int_skip_fundingchoice") || setAndNotZero("int_skip_fundingchoice_idfa_form");
        const bool child = gate->isCoppaEU() || gate->isCoppa() || gate->isCoppaWR();
        // Example: on iOS with int_skip_fundingchoice 1 and int_coppa 1 the prompt needs
        // int_ask_idfa as well; with that at 0 the request ends at once without an identifier.
        if (ios && skip && (!child || setAndNotZero("int_ask_idfa"))) {
            service->requestAuthorization([byStatus](A answer) { byStatus(answer); });
        } else {
            noIdentifier(request, "tracking prompt not allowed");
        }
        return;
    }
    byStatus(status);
}

}  // namespace gate
