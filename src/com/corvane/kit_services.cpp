/*
 * Copies the platform's raw service pointers and two settings strings into the struct the kit is
 * configured with. The platform keeps ownership, so it has to outlive every use; library and
 * consent keep their null defaults.
 */
#include "com/corvane/kit_services.h"

#include "platform/platform.h"
#include "platform/settings.h"

namespace com::corvane {

KitServices kitServicesFrom(platform::Platform& p, const platform::Settings& settings) {
    return {.http = p.http.get(),
            .storage = p.storage.get(),
            .device = p.device.get(),
            .links = p.links.get(),
            .reachability = p.reachability.get(),
            .extensions = p.extensions.get(),
            .appGroup = p.appGroup.get(),
            .externalFiles = p.externalFiles.get(),
            .kitHost = settings.kitHost,
            .appGroupSetupKey = settings.appGroupSetupKey};
}

}  // namespace com::corvane
