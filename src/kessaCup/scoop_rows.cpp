// Recipe 2's spoon fill: recipe 3's tap-to-fill scoop with a spoon, ending on the recipe's mid-way advert
// (right after the tiles; without an ad network a second stands in for it).
#include "kessaCup/scoop_rows.h"

namespace kessaCup {

using steps::ScoopForm;
using steps::ScoopRow;

const std::vector<std::pair<std::string, const ScoopRow*>>& scoopRows() {
    static const ScoopRow kSpoonFill{
        .form = ScoopForm::TapToFill, .handBackUnderFinger = true, .end = steps::kTilesThenAdvert};
    static const std::vector<std::pair<std::string, const ScoopRow*>> kRows = {
        {"kessaCup.level9", &kSpoonFill}};
    return kRows;
}

}  // namespace kessaCup
