// Recipe 2's oven (step 12): the knob-and-switch oven, as recipe 3's first oven, ending through this recipe's
// step end.
#include "kessaCup/oven_rows.h"

namespace kessaCup {

using steps::OvenRow;

const std::vector<std::pair<std::string, const OvenRow*>>& ovenRows() {
    static const std::vector<std::pair<std::string, const OvenRow*>> kRows = {
        {"kessaCup.level12", &steps::kKnobAndSwitchOven}};
    return kRows;
}

}  // namespace kessaCup
