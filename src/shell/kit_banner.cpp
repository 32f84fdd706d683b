#include "shell/kit_banner.h"

#include "stage/log.h"

namespace shell {

void showKitBanner(LeaveUi& dialog, const LeaveUi::BannerPlacement& placement) {
    // Until the kit's facade is in the build the banner area stays as the dialog's art draws it.
    (void)dialog;
    stage::log("[LeaveUi] sister-game banner at " + std::to_string(placement.x) + ", " +
               std::to_string(placement.y));
}

}  // namespace shell
