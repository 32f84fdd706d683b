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
    static const EatRow kLevel23{};
    static const std::vector<std::pair<std::string, const EatRow*>> kRows = {{"kessa.level23", &kLevel23}};
    return kRows;
}

std::vector<std::pair<std::string, const props::FrameTable*>> eatPropTables() {
    // The cakes' layers and the panels' option strips rest on their first frame until a tap moves them.
    static const props::FrameTable kRest = {{1, {props::stop()}}};
    std::vector<std::pair<std::string, const props::FrameTable*>> tables;
    for (const char* layer : {"c1", "cc1", "c2", "c3", "c4", "c5"})
        tables.emplace_back(std::string("kessa.level23.") + layer, &kRest);
    for (int n = 1; n <= EatStep::kPanels; ++n)
        tables.emplace_back("kessa.level23.options" + std::to_string(n), &kRest);
    return tables;
}

void registerEatSteps(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRows<EatStep>(registry, context, eatRows(), kRecipe);
}

}  // namespace kessa
