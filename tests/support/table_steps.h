// The step classes that one template makes, over every recipe table the game registers: each class of each
// table is made once from its symbol, off the stage, and asked which template it is. A player suite that
// lists its rows by hand checks against this that a row a recipe gains has its play.
//
//   for (const auto& s : testing_support::tableStepsOf<steps::OvenStep>(game)) ...   // 1.3, 1.15, 2.12, ...
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/recipes.h"
#include "steps/recipe_table.h"
#include "support/headless_game.h"
#include "support/open_step.h"

namespace testing_support {

struct TableStep {
    int recipe = 0;
    int lev = 0;
    std::string className;
};

// `game` is the real game (startGame), whose library and context the steps are made with.
template <class Step>
std::vector<TableStep> tableStepsOf(HeadlessGame& game) {
    std::vector<TableStep> out;
    if (!game.game()) return out;
    for (const steps::RecipeTable* table : game::recipeTables()) {
        for (const steps::StepBinding& binding : table->steps) {
            auto timeline = game.library().timeline(binding.className);
            if (!timeline) continue;
            if (!std::dynamic_pointer_cast<Step>(binding.make(timeline, game.game()->context()))) continue;
            out.push_back({table->number, stepLevOf(binding.className), binding.className});
        }
    }
    return out;
}

}  // namespace testing_support
