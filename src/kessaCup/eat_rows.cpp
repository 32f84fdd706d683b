// Recipe 2's decorate-and-eat step: four cupcakes, eaten from a square in the middle of the plate.
#include "kessaCup/eat_rows.h"

namespace kessaCup {

using steps::EatRow;

namespace {

EatRow level13() {
    // The paper cup (and its rim beside it), the cream, sprinkles, fruit and the topper.
    return steps::laterEatRow();
}

}  // namespace

const steps::Rows<EatRow>& eatRows() {
    static const auto kRows = steps::rows<EatRow>({{"kessaCup.level13", level13()}});
    return kRows;
}

}  // namespace kessaCup
