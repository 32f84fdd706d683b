// Recipe 5's drag-decorate-and-eat step: three layer cakes on a plate, nine categories of five choices
// (icing, sponge, sprinkles, board, topper, ribbon and fruit on each cake; bunting and tablecloth for the
// whole plate). It is the template's own form: the row's defaults.
#include "kessaup/eat_rows.h"

namespace kessaup {

const steps::Rows<steps::DragEatRow>& dragEatRows() {
    static const auto kRows = steps::rows<steps::DragEatRow>({{"kessaup.level15", {}}});
    return kRows;
}

}  // namespace kessaup
