// One scripted player per step template, for the whole-recipe players (support/recipe_player.h). Each plays
// any row of its template the way a child would: it waits for what the screen offers (an armed item under
// the hint hand, the gesture-hint overlay, a door to tap) and does it, until the step hands over (its tiles
// begin, or the loop makes the next step). None of them knows a recipe: what differs between rows it reads
// from the step (its row, its children), so a new row of a template needs no new player.
//
// A template whose solver is missing makes the whole-recipe player fail with the class it could not play.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "stage/display_object.h"

namespace testing_support {

class RecipePlayer;

struct SolverEntry {
    const char* templateName;
    std::function<bool(const stage::DisplayObject& step)> matches;
    std::function<void(RecipePlayer&)> play;
};

// What an oven step arms, by the step's child path, and where a drag of it goes (nullptr: a tap): the baked
// tray, the tray, the door, the knob, the switch. Each is also what that moment's hint is for.
struct OvenMove {
    const char* what;
    const char* to;
};
const std::vector<OvenMove>& ovenMoves();

// Every template's solver, most specific first.
const std::vector<SolverEntry>& stepSolvers();
// The solver of the step's template; nullptr when none knows it.
const SolverEntry* solverFor(const stage::DisplayObject& step);

}  // namespace testing_support
