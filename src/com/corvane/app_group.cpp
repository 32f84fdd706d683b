/*
 * Keeps one gate in front of the platform's shared defaults. init() makes the object and starts
 * the service's setup; its callback sets enabled_, and until then reads give nullopt and writes
 * give false.
 */
#include "com/corvane/app_group.h"

#include <memory>

#include "com/corvane/cor_vane.h"
#include "platform/app_group.h"
#include "platform/device.h"
#include "stage/log.h"

namespace com::corvane {

// Found anywhere in the string, and case counts: "iOS" matches, "ios" does not.
bool isAppleMaker(const std::string& manufacturer) {
    return manufacturer.find("Mac") != std::string::npos || manufacturer.find("iOS") != std::string::npos;
}

AppGroup& AppGroup::init() {
    auto& g = held();
    if (!g) {
        const KitServices& s = CorVane::services();
        const bool apple = s.device && isAppleMaker(s.device->manufacturer());
        // Stored in held() before setup() starts, because the callback looks the group up there
        // and would do nothing if it ran first.
        g = std::make_shared<AppGroup>(Token{}, s.appGroup, apple);
        if (s.appGroup) {
            s.appGroup->setup(s.appGroupSetupKey, GROUP_IDENTIFIER, CONTENT_PROVIDER, [] {
                auto& me = held();
                // The group may have been reset before the service answered.
                if (!me) return;
                me->enabled_ = me->appleDevice_;
                stage::log(std::string("[AppGroup] ready, ") +
                           (me->enabled_ ? "enabled" : "not an Apple device"));
            });
        }
    }
    return *g;
}

void AppGroup::reset() { held().reset(); }

AppGroup::AppGroup(Token, platform::AppGroupDefaults* service, bool appleDevice)
    : service_(service), appleDevice_(appleDevice) {}

std::optional<std::string> AppGroup::getKeyValue(const std::optional<std::string>& key) const {
    if (!enabled_ || !service_ || !key) return std::nullopt;
    return service_->getValue(*key);
}

bool AppGroup::setKeyValue(const std::string& key, const std::string& value) {
    if (!enabled_ || !service_) return false;
    return service_->setValue(key, value);
}

}  // namespace com::corvane
