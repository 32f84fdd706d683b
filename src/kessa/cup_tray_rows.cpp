// Recipe 1's cup-tray step.
#include "kessa/recipe.h"
#include "kessa/rows.h"
#include "steps/cup_tray_step.h"
#include "steps/recipe_table.h"

namespace kessa {

using steps::CupTrayRow;
using steps::CupTrayStep;

const std::vector<std::pair<std::string, const CupTrayRow*>>& cupTrayRows() {
    static const CupTrayRow kLevel11{};
    static const std::vector<std::pair<std::string, const CupTrayRow*>> kRows = {
        {"kessa.level11", &kLevel11}};
    return kRows;
}

void registerCupTraySteps(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRows<CupTrayStep>(registry, context, cupTrayRows(), kRecipe);
}

}  // namespace kessa
