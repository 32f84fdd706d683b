// Recipe 5's ovens (steps 7 and 9): a quicker fly-in behind the blocker, a push button that serves as knob
// and switch (one hint for both), the blue glow on the tray, the hint left of the oven after each drop, and
// step 9's advert after its tiles.
#include "kessaup/oven_rows.h"

namespace kessaup {

using steps::OvenRow;

namespace {

// The later recipes' knob-and-switch oven, with one push button for both.
constexpr OvenRow pushButtonOven(steps::StepEnd end) {
    OvenRow r = steps::kKnobAndSwitchOven;
    r.flySeconds = 1;
    r.blockFlyIn = true;
    r.knobX = r.switchX = 720;
    r.knobY = r.switchY = 458;
    r.placeX = 1036;
    r.placeY = 483;
    r.afterDrop = {-300, -50};
    r.glow = steps::Glow::Blue;
    r.end = end;
    return r;
}

}  // namespace

const std::vector<std::pair<std::string, const OvenRow*>>& ovenRows() {
    static const OvenRow k7 = pushButtonOven({.beforeTilesMs = 1000, .tiles = true, .afterTilesMs = 1000});
    static const OvenRow k9 = pushButtonOven({.beforeTilesMs = 1000,
                                              .tiles = true,
                                              .afterTilesMs = 0,
                                              .interstitial = true,
                                              .withoutAdsMs = 1000});
    static const std::vector<std::pair<std::string, const OvenRow*>> kRows = {{"kessaup.level7", &k7},
                                                                              {"kessaup.level9", &k9}};
    return kRows;
}

}  // namespace kessaup
