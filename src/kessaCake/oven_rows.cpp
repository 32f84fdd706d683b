// Recipe 3's ovens (steps 8 and 14, the same step; 14 only holds one more picture): the knob-and-switch oven.
#include "kessaCake/oven_rows.h"

namespace kessaCake {

using steps::OvenRow;

const std::vector<std::pair<std::string, const OvenRow*>>& ovenRows() {
    static const std::vector<std::pair<std::string, const OvenRow*>> kRows = {
        {"kessaCake.level8", &steps::kKnobAndSwitchOven}, {"kessaCake.level14", &steps::kKnobAndSwitchOven}};
    return kRows;
}

}  // namespace kessaCake
