// The kit's six events, dispatched on the kit's dispatcher: written once here, for the kit that sends them
// and for the game's root that listens to them.
#pragma once

namespace com::corvane {

struct KitEvents {
    static constexpr const char* MOREAPPS_CLICKED = "moreAppsClicked";
    static constexpr const char* MOREAPPS_DISMISSED = "moreAppsDismissed";
    static constexpr const char* BANNER_CLICKED = "bannerClicked";
    static constexpr const char* INTERSTITIAL_CLICKED = "interstitialClicked";
    static constexpr const char* INTERSTITIAL_DISPLAYED = "interstitialDisplayed";
    static constexpr const char* INTERSTITIAL_DISMISSED = "interstitialDismissed";
};

}  // namespace com::corvane
