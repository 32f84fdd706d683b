// Recipe 3's decorate-and-eat step: the four creamed cupcakes of the second oven, eaten from a square in the
// middle of the plate.
#include "kessaCake/eat_rows.h"

#include "steps/row_builders.h"

namespace kessaCake {

using steps::EatRow;

namespace {

EatRow level16() {
    EatRow r = steps::laterEatRow();
    // The paper cup (and its saucer under it), the icing over the creams, sprinkles, fruit and the topper. The
    // icing's panel comes in one option ahead and always shows what its next tap gives.
    r.panels[1] = {20, 20, 2, true};
    return r;
}

}  // namespace

const steps::Rows<EatRow>& eatRows() { return steps::oneRow<level16>("kessaCake.level16"); }

}  // namespace kessaCake
