// Recipe 3's piping-cone steps: six cups on the step, any waiting cup takes the cone, each step's cream piped
// on the creams of the steps before (the cups are drawn so, tools/content/make_cone.py). Step 9 starts at
// once; steps 10 and 12 scale the cone in first; step 12 shows the mid-recipe advert after its tiles.
#include "kessaCake/cone_rows.h"

namespace kessaCake {

using steps::ConeRow;

const std::vector<std::pair<std::string, const ConeRow*>>& coneRows() {
    static const ConeRow k9{};
    // Steps 10 and 12 pipe over the creams of the steps before: the hint's finger comes down on the top one.
    static const ConeRow k10{.scaleIn = true, .hintAboveCup = 150};
    static const ConeRow k12{.scaleIn = true, .hintAboveCup = 185, .end = steps::kTilesThenAdvert};
    static const std::vector<std::pair<std::string, const ConeRow*>> kRows = {
        {"kessaCake.level9", &k9}, {"kessaCake.level10", &k10}, {"kessaCake.level12", &k12}};
    return kRows;
}

}  // namespace kessaCake
