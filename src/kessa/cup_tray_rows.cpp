// Recipe 1's cup-tray step.
#include "kessa/recipe.h"
#include "kessa/rows.h"
#include "steps/cup_tray_step.h"
#include "steps/recipe_table.h"

namespace kessa {

using steps::CupTrayRow;
using steps::CupTrayStep;

const std::vector<std::pair<std::string, const CupTrayRow*>>& cupTrayRows() {
    // The hint above the cups stands over cup 2, the one above the tray over slot 5; once that cup is set in
    // or that slot filled, it goes over a cup still there, or a free slot (its hand reaches 180 px down).
    static const CupTrayRow kLevel11 = [] {
        CupTrayRow r;
        r.hintAboveACupLeft = 180;
        r.hintAboveAFreeSlot = 180;  // above the tray it points at slot 5, which may be filled
        return r;
    }();
    static const std::vector<std::pair<std::string, const CupTrayRow*>> kRows = {
        {"kessa.level11", &kLevel11}};
    return kRows;
}

void registerCupTraySteps(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRows<CupTrayStep>(registry, context, cupTrayRows(), kRecipe);
}

}  // namespace kessa
