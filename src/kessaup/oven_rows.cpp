// Recipe 5's ovens (steps 7 and 9): a quicker fly-in behind the blocker, a push button that serves as knob
// and switch (one hint for both), the blue glow on the tray, the hint left of the oven after each drop, and
// step 9's advert after its tiles.
#include "kessaup/oven_rows.h"

namespace kessaup {

using steps::OvenRow;

namespace {

constexpr OvenRow pushButtonOven(steps::StepEnd end) {
    return {.flySeconds = 1,
            .blockFlyIn = true,
            .clickOnPress = false,
            .growSet = 0.4,
            .growBy = 0.1,
            .knobX = 720,
            .knobY = 458,
            .switchX = 720,
            .switchY = 458,
            .placeX = 1036,
            .placeY = 483,
            .afterDrop = {-300, -50},
            .glow = steps::Glow::Blue,
            .end = end};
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
