/*
 * Records the links that isOpenableLink accepts; a refused one is only logged and returns false.
 */
#include "platform/headless/headless_services.h"

#include "base/log.h"

namespace platform::headless {

bool RecordingLinks::open(const std::string& url) {
    if (!isOpenableLink(url)) {
        base::log("[Links] refused '" + url + "'");
        return false;
    }
    opened_.push_back(url);
    return true;
}

}  // namespace platform::headless
