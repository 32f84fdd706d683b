// The consent callback and the consent button's settings re-entry.
#include <cmath>

#include "base/percent_encode.h"
#include "com/privacy/consent_query.h"
#include "com/privacy/ctrl_eu.h"
#include "com/privacy/ctrl_eu_impl.h"

namespace com::privacy {

// The map is walked in name order, so equal values give the same query each time, such as
// "int_agree=1&int_callback=1".
std::string consentQuery(const std::map<std::string, ScriptValue>& values) {
    std::string query;
    for (const auto& [name, value] : values) {
        if (name == "int_from_menu") continue;  // tells a re-entry from the start; the server never sees it
        if (!query.empty()) query += '&';
        query += base::percentEncode(name);
        query += '=';
        query += base::percentEncode(value.toText());
    }
    return query;
}

std::string consentCallbackUrl(const std::string& host, const std::map<std::string, ScriptValue>& values) {
    const std::string query = consentQuery(values);
    return host + "/consent.php" + (query.empty() ? "" : "?" + query);
}

void CtrlEU::makeCallbackToServer(bool checkCallBackVar) {
    // With the flag set, a callback goes out only while int_callback is 1, the mark toGame()
    // leaves; without it the mark is not looked at.
    if (checkCallBackVar && getVal("int_callback").toText() != "1") return;
    if (!context_.http) {
        debug("no network service: the consent callback is not sent");
        return;
    }
    const std::string url = consentCallbackUrl(context_.consentHost, dicVal_);
    if (!platform::isHttpUrl(url)) {
        debug("the consent host is not an http address: the consent callback is not sent");
        return;
    }
    ++callbacksInFlight_;
    // The request may outlive the interpreter, so it holds only a weak reference and a late answer
    // is dropped.
    std::weak_ptr<CtrlEU> weak = selfAs<CtrlEU>();
    context_.http->get(url, [weak](const platform::HttpResult& result) {
        auto self = weak.lock();
        if (!self) return;
        // Counted down before the status check, so a failed request also leaves the count.
        --self->callbacksInFlight_;
        if (result.status == 0) {
            // No answer: int_callback stays as it is, so the next start sends it again.
            debug("consent callback failed: " + result.error);
            return;
        }
        // 0 and not unset: toGame() writes 1 only over an unset value, so closing the popups again
        // does not ask for another callback.
        self->setVal("int_callback", 0);
        self->save();
    });
}

void CtrlEU::showSettings() {
    // Set before either form opens, so its script can already read where it was opened from.
    setVal("int_from_menu", 1);
    if (getVal("int_fundingchoice").toText() == "1") {
        debug("show consent form from funding choice");
        if (hooks.openConsentForm) hooks.openConsentForm();
        return;
    }
    debug("show consent form normal popup");
    makePopup("popup_parents_flag");
}

void CtrlEU::reloadRights() {
    // Reloaded first, so the summary traced below reports the fresh rights.
    if (hooks.reloadStorageRights) hooks.reloadStorageRights();
    const auto trace = [this](const std::string& line) { hooks.trace ? hooks.trace(line) : debug(line); };
    trace("RESUME CONSENT BUTTON");
    if (hooks.rightsSummary) {
        for (const auto& line : hooks.rightsSummary()) trace(line);
    }
    trace("EXCEL");
    for (const auto& [name, value] : dicVal_) trace(name + ": " + value.toText());
    trace("END RESUME");
}

}  // namespace com::privacy
