// Recipe 1's scoop steps.
#include "kessa/recipe.h"
#include "kessa/rows.h"
#include "steps/cup_tray_step.h"
#include "steps/recipe_table.h"
#include "steps/scoop_step.h"

namespace kessa {

using steps::ScoopForm;
using steps::ScoopRow;
using steps::ScoopStep;

// ---- rows

const std::vector<std::pair<std::string, const ScoopRow*>>& scoopRows() {
    // A press on the bowl or the box before the ladle is taken makes the ladle hop.
    constexpr double kHop = 0.2;
    static const ScoopRow kCups{.hopOnEarlyPress = kHop};
    static const ScoopRow kPortions{.form = ScoopForm::BoxPortions,
                                    .cups = 3,
                                    .hintAtBowl = {-50, -120},
                                    .firstCarryAngle = std::nullopt,
                                    .fullAngle = std::nullopt,
                                    .emptyAgainAngle = std::nullopt,
                                    .hideShadow = false,
                                    .pickSound = "click",
                                    .hopOnEarlyPress = kHop};
    static const std::vector<std::pair<std::string, const ScoopRow*>> kRows = {{"kessa.level4", &kPortions},
                                                                               {"kessa.level12", &kCups},
                                                                               {"kessa.level13", &kCups},
                                                                               {"kessa.level14", &kCups}};
    return kRows;
}

// Each step pours its own batter into the six cups, and its progress bar shows the batters of the steps
// before it; it moves on one stage per cup, as the cup tray's.
std::vector<std::pair<std::string, const props::FrameTable*>> scoopPropTables() {
    std::vector<std::pair<std::string, const props::FrameTable*>> tables;
    for (const auto& [name, row] : scoopRows()) {
        if (row->form == ScoopForm::BowlToCups)
            tables.emplace_back(name + ".loader", &steps::cupTrayProgressTable());
    }
    return tables;
}

void registerScoopSteps(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRows<ScoopStep>(registry, context, scoopRows(), kRecipe);
}

}  // namespace kessa
