/*
 * Runs the ad network's consent form as numbered steps and works out the ad rights from region,
 * age and stored purposes. init() fixes region and age from the gate's values, so the popups must
 * have been answered by then. loadConsent() chains info update, form load and form display,
 * checking the step number before it moves on, and complete() ends the step with one COMPLETED.
 * The pending callbacks hold the form service as a plain pointer, so it must outlive them.
 */
#include "gate/advert_consent.h"

#include "com/privacy/privacy_policy.h"
#include "gate/boot_up.h"
#include "platform/application_defaults.h"
#include "platform/consent_form.h"

namespace gate {
namespace {

void trace(const std::string& line) { BootUp::log_trace("[AdvertConsent] " + line); }

}  // namespace

void AdvertConsent::init(InitTag) {
    auto& one = held();
    if (one) return;
    one = std::make_shared<AdvertConsent>(Token{});
    // The object is already in held() when build() runs, because build() may send COMPLETED, whose
    // listeners can then call instance().
    one->build();
}

AdvertConsent::AdvertConsent(Token) { stop(); }

void AdvertConsent::build() {
    const auto gate = BootUp::instance();
    ageToConsent_ = !(gate->isCoppaWR() || gate->isCoppa() || gate->isCoppaEU());
    gdprSupported_ = gate->approximativeRegion() == std::optional<std::string>("EU");
    // True only outside the EU and of age; the rights then need no purpose at all. The region must
    // read exactly EU, so an unset one counts as outside.
    allEnabled_ = !gdprSupported_ && ageToConsent_;
    loadTFCSettings();
    auto* form = BootUp::environment().consentForm;
    const auto country = gate->approximativeRegion();
    trace("country code : " + country.value_or("null"));
    if (!form || !form->isSupported()) {
        const uint64_t step = ++step_;
        complete(step);
    }
}

std::vector<bool> AdvertConsent::getPurposes(const std::string& text) {
    std::vector<bool> flags(_NUMBER_PURPOSE, false);
    // Missing characters stay false and extra ones are ignored: "101" sets flags 0 and 2, which
    // purpose() reads as purposes 1 and 3.
    for (size_t i = 0; i < flags.size() && i < text.size(); ++i) flags[i] = text[i] == '1';
    return flags;
}

void AdvertConsent::loadTFCSettings() {
    auto* defaults = BootUp::environment().appDefaults;
    if (!defaults || !defaults->isAvailable()) return;
    publisherConsent_ = getPurposes(defaults->getString("IABTCF_PublisherConsent"));
    publisherLegitimateInterest_ = getPurposes(defaults->getString("IABTCF_PublisherLegitimateInterests"));
    advertSpecialFeatures_ = getPurposes(defaults->getString("IABTCF_SpecialFeaturesOptIns"));
}

void AdvertConsent::complete(uint64_t step) {
    // One COMPLETED per step: a late or repeated answer of a step already ended is dropped.
    if (step != step_ || finished_ == step) return;
    finished_ = step;
    stage::Event e(COMPLETED);
    events().dispatchEvent(e);
}

void AdvertConsent::loadConsent(int showStatus) {
    showStatus_ = showStatus;
    // A new number makes the callbacks of an earlier step fail their test, so they neither move on
    // nor complete this one.
    const uint64_t step = ++step_;
    auto* form = BootUp::environment().consentForm;
    if (!form || !form->isSupported()) {
        loadTFCSettings();
        complete(step);
        return;
    }
    platform::ConsentForm::RequestParameters parameters;
    if (BootUp::instance()->approximativeRegion() == std::optional<std::string>("EU") && !ageToConsent_)
        parameters.underAgeOfConsent = true;
    std::weak_ptr<AdvertConsent> weak = selfAs<AdvertConsent>();
    auto failed = [weak, step](int id, const std::string& message) {
        trace("ERROR: [" + std::to_string(id) + "] " + message);
        if (auto me = weak.lock()) me->complete(step);
    };
    form->requestInfoUpdate(
        parameters,
        [weak, step, form] {
            auto me = weak.lock();
            if (!me || step != me->step_) return;
            if (!form->formAvailable()) {
                trace("FAILED: consent NOT Available");
                me->loadTFCSettings();
                me->complete(step);
                return;
            }
            form->loadForm(
                [weak, step, form] {
                    auto me = weak.lock();
                    if (!me || step != me->step_) return;
                    // Example: the start asks with 2; a status of 3 ends the step here without a
                    // form, after the stored purposes have been read.
                    if (form->consentStatus() != me->showStatus_) {
                        me->loadTFCSettings();
                        me->complete(step);
                        return;
                    }
                    form->showForm([weak, step] {
                        auto me = weak.lock();
                        // Tested again because the form may close after a newer step began;
                        // int_agree is then left untouched.
                        if (!me || step != me->step_) return;
                        // Closing the form is an agreement, whatever was chosen in it (saved with the next
                        // save of the values).
                        if (com::privacy::PrivacyPolicy::exists())
                            com::privacy::PrivacyPolicy::INS()->setGlobalValue("int_agree", 1);
                        me->loadTFCSettings();
                        me->complete(step);
                    });
                },
                [weak, step](int, const std::string&) {
                    if (auto me = weak.lock()) me->complete(step);
                });
        },
        failed);
}

bool AdvertConsent::storageSupported() const {
    // Example for the EU and of age: publisher consent "1" is enough here, but with legitimate
    // interest "0" the other three rights fail, as they need its purposes 3, 4 and 7. In the EU
    // and under age none of the clauses holds.
    const bool gdpr = gdprSupported_, age = ageToConsent_;
    return allEnabled_ ||
           (gdpr && age && (purpose(publisherConsent_, 1) || purpose(publisherLegitimateInterest_, 1))) ||
           (!gdpr && !age);
}

bool AdvertConsent::createPersonalisedAdsSupported() const {
    const bool gdpr = gdprSupported_, age = ageToConsent_;
    return allEnabled_ || (gdpr && age && storageSupported() && purpose(publisherLegitimateInterest_, 3)) ||
           (!gdpr && !age);
}

bool AdvertConsent::selectPersonalisedAdsSupported() const {
    const bool gdpr = gdprSupported_, age = ageToConsent_;
    return allEnabled_ ||
           (gdpr && age && storageSupported() && basicAdsSupported() &&
            purpose(publisherLegitimateInterest_, 4)) ||
           (!gdpr && !age);
}

bool AdvertConsent::measureAdPerformanceSupported() const {
    // There is no clause for under age outside the EU, so this right is false there while the
    // three above are true.
    return allEnabled_ || (gdprSupported_ && ageToConsent_ && storageSupported() &&
                           purpose(publisherLegitimateInterest_, 7));
}

}  // namespace gate
