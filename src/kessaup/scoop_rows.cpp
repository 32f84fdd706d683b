// Recipe 5's scoop steps. They play as placed (nothing pops in), the tool glows blue under the finger until
// it is taken, and after the last cup the box slides to the middle while the bowl and the scoop shrink away.
// - step 6: the full scoop is carried to each of six cups;
// - step 8: first a container is poured into the box and mixed there by holding a finger down, then as 6;
// - in both, the full scoop's hint touches the cup to fill next (over the box it touched the tray's edge);
// - steps 12 and 13 (built, skipped in play): five scoops into one tin, then taps fill it up.
#include "kessaup/scoop_rows.h"

namespace kessaup {

using steps::BoxMixFirst;
using steps::CupStart;
using steps::Glow;
using steps::ScoopForm;
using steps::ScoopRow;
using steps::StepEnd;

namespace {

// 500 ms after the shrink, a further 1000 ms to the tiles, 1000 ms to the step end.
constexpr StepEnd kEnd{.beforeTilesMs = 1500, .tiles = true, .afterTilesMs = 1000};

ScoopRow carried(ScoopForm form, std::string_view dip, std::string_view fill) {
    return {.form = form,
            .popIn = false,
            .firstDelayMs = 0,
            .hintAboveTool = 100,
            .hintAtBowl = {-50, -120},
            .dipSound = std::string(dip),
            .fillSound = std::string(fill),
            .toolParkAt = {1031, 537},
            .boxParkAt = stage::Point{654, 533},
            .end = kEnd,
            .glow = Glow::Blue,
            .glowStays = true};
}

}  // namespace

const std::vector<std::pair<std::string, const ScoopRow*>>& scoopRows() {
    static const ScoopRow kCups = [] {
        ScoopRow r = carried(ScoopForm::BowlToCups, "", "oilPouring");
        r.cupStart = CupStart::AfterBoxFrame;
        r.hintAtNextCup = true;
        return r;
    }();
    static const ScoopRow kMixFirst = [] {
        ScoopRow r = carried(ScoopForm::BowlToCups, "objectPut", "objectPut");
        r.mixFirst = BoxMixFirst{};
        r.hintAtNextCup = true;
        return r;
    }();
    static const ScoopRow kTin = [] {
        ScoopRow r = carried(ScoopForm::SingleTin, "objectPut", "objectPut");
        r.cups = 5;  // the tin takes five scoops at most; its frame says when the taps begin
        r.bowlPlaysOn = true;
        r.cupStart = CupStart::AfterOwnFrame;
        r.hintAboveBox = 100;
        r.boxParkAt.reset();
        return r;
    }();
    static const std::vector<std::pair<std::string, const ScoopRow*>> kRows = {{"kessaup.level6", &kCups},
                                                                               {"kessaup.level8", &kMixFirst},
                                                                               {"kessaup.level12", &kTin},
                                                                               {"kessaup.level13", &kTin}};
    return kRows;
}

}  // namespace kessaup
