// Recipe 3's scoop steps: tap to fill. The scoop goes into the bowl, a tap on the bowl's toy fills the next
// cell of the box, six times; the template's intro, hints and angles as they are.
#include "kessaCake/scoop_rows.h"

namespace kessaCake {

using steps::ScoopForm;
using steps::ScoopRow;

const std::vector<std::pair<std::string, const ScoopRow*>>& scoopRows() {
    static const ScoopRow kTapToFill{.form = ScoopForm::TapToFill,
                                     .handBackUnderFinger = true,
                                     .end = {.beforeTilesMs = 1000, .tiles = true, .afterTilesMs = 1000}};
    // Steps 4 and 7 are the same step.
    static const std::vector<std::pair<std::string, const ScoopRow*>> kRows = {
        {"kessaCake.level4", &kTapToFill}, {"kessaCake.level7", &kTapToFill}};
    return kRows;
}

}  // namespace kessaCake
