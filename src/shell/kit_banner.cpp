/*
 * Passes a dialog's banner request on to the kit and tells whether the kit's current clip sits
 * directly inside that dialog.
 */
#include "shell/kit_banner.h"

#include "com/corvane/banner.h"
#include "com/corvane/cor_vane.h"

namespace shell {

void showKitBanner(LeaveUi& dialog, const LeaveUi::BannerPlacement& p) {
    com::corvane::CorVane::show("horizontal", p.x, p.y, p.width, p.height, dialog.self(), p.containerX,
                                p.containerY, p.containerWidth, p.containerHeight, p.thumbSize);
}

bool kitBannerShownIn(const LeaveUi& dialog) {
    const auto clip = com::corvane::Banner::bannerClip();
    // No clip yet, or one under another parent, counts as not shown.
    return clip && clip->parent() == &dialog;
}

}  // namespace shell
