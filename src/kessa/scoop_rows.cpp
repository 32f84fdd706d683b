// Recipe 1's scoop steps.
#include "kessa/recipe.h"
#include "kessa/rows.h"
#include "steps/recipe_table.h"
#include "steps/scoop_step.h"

namespace kessa {

using steps::ScoopForm;
using steps::ScoopRow;
using steps::ScoopStep;

// ---- rows

const std::vector<std::pair<std::string, const ScoopRow*>>& scoopRows() {
    static const ScoopRow kCups{};
    static const ScoopRow kPortions{.form = ScoopForm::BoxPortions,
                                    .cups = 3,
                                    .hintAtBowl = {-50, -120},
                                    .firstCarryAngle = std::nullopt,
                                    .fullAngle = std::nullopt,
                                    .emptyAgainAngle = std::nullopt,
                                    .hideShadow = false,
                                    .pickSound = "click"};
    static const std::vector<std::pair<std::string, const ScoopRow*>> kRows = {{"kessa.level4", &kPortions},
                                                                               {"kessa.level12", &kCups},
                                                                               {"kessa.level13", &kCups},
                                                                               {"kessa.level14", &kCups}};
    return kRows;
}

void registerScoopSteps(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRows<ScoopStep>(registry, context, scoopRows(), kRecipe);
}

}  // namespace kessa
