// Recipe 5's drag-decorate-and-eat step: three layer cakes on a plate, nine categories of five choices
// (icing, sponge, sprinkles, board, topper, ribbon and fruit on each cake; bunting and tablecloth for the
// whole plate). It is the template's own form: the row's defaults, but for the cakes' start.
#include "kessaup/eat_rows.h"

#include "steps/row_builders.h"

namespace kessaup {

namespace {

steps::DragEatRow level15() {
    steps::DragEatRow r;
    // The cakes come as step 14 left them: its sponge on a white stand and its toppings, no topper (5) and
    // no ribbon (6) before the child chooses one.
    r.heldAtSix = {1, 3, 5, 6, 7, 8};
    return r;
}

}  // namespace

const steps::Rows<steps::DragEatRow>& dragEatRows() {
    return steps::oneRow<level15>("kessaup.level15");
}

}  // namespace kessaup
