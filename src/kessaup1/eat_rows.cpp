// Recipe 6's drag-decorate-and-eat step: five categories of four choices, the category buttons straight on
// the panel; icing and fruit on each cake, bunting and tablecloth on the step and a board on the plate for
// the whole plate.
#include "kessaup1/eat_rows.h"

#include "steps/row_builders.h"

namespace kessaup1 {

namespace {

steps::DragEatRow level19() {
    steps::DragEatRow r;
    r.categories = 5;
    r.choices = 4;
    r.categoryButtons = "panel";
    r.carrierBase = 10;  // desup11 .. desup15
    r.perCake = 2;
    r.plateWide = {{3, "c3"}, {4, "c4"}, {5, "plate.c5"}};
    r.heldAtSix = {3, 4};
    r.categoryIn = {95, 369};
    r.choiceOut = {597, -150};
    r.choiceIn = {597, 95};
    r.end.rateX = 1131;
    return r;
}

}  // namespace

const steps::Rows<steps::DragEatRow>& dragEatRows() { return steps::oneRow<level19>("kessaup1.level19"); }

}  // namespace kessaup1
