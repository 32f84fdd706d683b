// Recipe 2's decorate-and-eat step: four cupcakes, eaten from a square in the middle of the plate.
#include "kessaCup/eat_rows.h"

#include "steps/row_builders.h"

namespace kessaCup {

using steps::EatRow;

namespace {

EatRow level13() {
    // The paper cup (and its rim beside it), the cream, sprinkles, fruit and the topper.
    return steps::laterEatRow();
}

}  // namespace

const steps::Rows<EatRow>& eatRows() { return steps::oneRow<level13>("kessaCup.level13"); }

}  // namespace kessaCup
