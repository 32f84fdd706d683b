// Recipe 3's piping-cone steps: six cups on the step, any waiting cup takes the cone. Step 9 starts at once;
// steps 10 and 12 scale the cone in first; step 12 shows the mid-recipe advert after its tiles.
#include "kessaCake/cone_rows.h"

namespace kessaCake {

using steps::ConeRow;

const std::vector<std::pair<std::string, const ConeRow*>>& coneRows() {
    static const ConeRow k9{};
    static const ConeRow k10{.scaleIn = true};
    static const ConeRow k12{.scaleIn = true, .end = steps::kTilesThenAdvert};
    static const std::vector<std::pair<std::string, const ConeRow*>> kRows = {
        {"kessaCake.level9", &k9}, {"kessaCake.level10", &k10}, {"kessaCake.level12", &k12}};
    return kRows;
}

}  // namespace kessaCake
