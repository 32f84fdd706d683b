// Opens any recipe's step directly, the way a player reaches it: from the start page through the recipe menu
// to the recipe's page, with the root's `lev` set to the step wanted before the page makes it.
//
//   auto step = testing_support::openStep(game, 1, 7);   // recipe 1's step 7, "kessa.level7"
#pragma once

#include <functional>
#include <string>

#include "shell/mainclass.h"
#include "stage/clip.h"
#include "support/headless_game.h"

namespace testing_support {

struct OpenStepOptions {
    // How long the menu may take to come (an advert may come first).
    double menuMs = 5000;
    // Sets what an earlier step would have left on the root, before the page makes the step.
    std::function<void(shell::Mainclass&)> prepare;
    // The language picked on the start page first, by its flag's label ("ar", "ja"); empty: the game's own.
    std::string language;
};

// The step on the page; nullptr (with the reason in `why`) when the game did not get there.
stage::ClipPtr openStep(HeadlessGame& game, int recipe, int lev, const OpenStepOptions& options,
                        std::string& why);

// The class name the step loop asks for: "<package>.level<lev>", or "level<lev>" for recipe 0.
std::string stepClassName(int recipe, int lev);
// The other way: the step number in such a class name; 0 where the name has none.
int stepLevOf(const std::string& className);

}  // namespace testing_support
