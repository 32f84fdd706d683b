// The one place the dialogs ask the cross-promotion kit for its horizontal banner of sister games, so the
// dialog's code does not change when the kit's call does.
#pragma once

#include "shell/leave_ui.h"

namespace shell {

// Draws the kit's horizontal banner into the dialog at the placement (the dialog's own space), replacing any
// banner the kit showed before.
void showKitBanner(LeaveUi& dialog, const LeaveUi::BannerPlacement& placement);

// Whether the kit's banner stands in the dialog now: it is built a moment after the call above, and only when
// the kit has a list of games to show.
bool kitBannerShownIn(const LeaveUi& dialog);

}  // namespace shell
