// Recipe 0's piping-cone step: five cups filled strictly in order, the cone parked by the cups after each
// fill until the finger moves again, a click at the press.
#include "recipe0/cone_rows.h"

namespace recipe0 {

using steps::ConeRow;

const std::vector<std::pair<std::string, const ConeRow*>>& coneRows() {
    static const ConeRow k10{.cups = 5,
                             .nextCupOnly = true,
                             .blockUntilStart = false,
                             .hintAboveCone = 100,
                             .raiseConeAtPress = true,
                             .pressSound = "click",
                             .coneBackAt = stage::Point{1146, 513},
                             .end = {.beforeTilesMs = 1000, .tiles = true, .afterTilesMs = 800}};
    static const std::vector<std::pair<std::string, const ConeRow*>> kRows = {{"level10", &k10}};
    return kRows;
}

}  // namespace recipe0
