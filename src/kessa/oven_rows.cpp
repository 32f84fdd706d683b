// Recipe 1's two oven steps.
#include "kessa/recipe.h"
#include "kessa/rows.h"
#include "props/oven_props.h"
#include "steps/oven_step.h"
#include "steps/recipe_table.h"

namespace kessa {

const std::vector<std::pair<std::string, const OvenRow*>>& ovenRows() {
    // The list below stores the addresses of these rows, so they are static and outlive the call.
    // The first keeps every default of OvenRow; the second replaces just the three fields it
    // names.
    static const OvenRow k3{};
    static const OvenRow k15{.clickOnPress = false, .growSet = 0.4, .growBy = 0.1};
    static const std::vector<std::pair<std::string, const OvenRow*>> kRows = {
        {"kessa.level3", &k3},
        {"kessa.level15", &k15},
    };
    return kRows;
}

void registerOvenSteps(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRows<OvenStep>(registry, context, ovenRows(), kRecipe);
}

}  // namespace kessa
