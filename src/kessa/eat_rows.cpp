// Recipe 1's decorate-and-eat step.
#include "kessa/recipe.h"
#include "kessa/rows.h"
#include "props/prop.h"
#include "steps/eat_step.h"
#include "steps/recipe_table.h"

namespace kessa {

using steps::EatRow;
using steps::EatStep;

// ---- rows

const std::vector<std::pair<std::string, const EatRow*>>& eatRows() {
    // Keeps the defaults of EatRow throughout. It is static because the table below holds its
    // address, which must stay valid after this call returns.
    static const EatRow kLevel23{};
    static const std::vector<std::pair<std::string, const EatRow*>> kRows = {{"kessa.level23", &kLevel23}};
    return kRows;
}

void registerEatSteps(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRows<EatStep>(registry, context, eatRows(), kRecipe);
}

}  // namespace kessa
