// Scripted players of the bowl's second form and of the three-container step, as a child plays them: each
// waits for what the screen offers (an item still under the hint hand that a touch reaches, the gesture card,
// the switch to tap first) and does it. They read what differs between rows from the step's row, so a new
// row needs no new player. The template tests and the whole-recipe players both use them.
#pragma once

#include <string>

#include "stage/geometry.h"
#include "steps/bowl2_step.h"
#include "steps/three_container_step.h"
#include "support/headless_game.h"

namespace testing_support {

// How the player makes the device gestures: with the sensor, or by taps (no sensor, or the desktop's keys
// standing in for it, where the mouse alone must do).
enum class Gestures { Sensor, NoSensor, Keys };

// The row's next mix-end frame after `frame` (its last once none is after it).
int nextMixEnd(const steps::Bowl2Row& row, int frame);

class Bowl2Player {
  public:
    // The step stands on the page (`cont_mc.bgClip`).
    Bowl2Player(HeadlessGame& game, steps::Bowl2Step& step) : game_(game), step_(step) {}

    std::string path(const std::string& child) const { return "cont_mc.bgClip." + child; }
    std::string itemPath(int n) const { return path("item" + std::to_string(n)); }
    // A touch at the middle of that child of the step reaches it: nothing covers it (the tiles, the blocker).
    bool takesTouch(const std::string& child);
    // Item n is offered as a player sees it: it stands still on the stage under the hint hand, takes a
    // touch, nothing covers it and nothing is in hand.
    bool offered(int n);
    bool waitOffered(int n, double ms = 12000);
    // The gesture card's frame while it shows; 0 while hidden.
    int hintFrame();
    // Moves the pointer round the bowl's middle, `moves` times (a spoon on the pointer stirs).
    void stirRound(int moves, double radius = 40);

    // Item n (the box, for eggs) used once: taken to the bowl (or tapped), then its gesture, until the bowl
    // took it. False, with the reason in `why`, when the step does not answer as a player expects.
    bool useItem(int n, Gestures gestures, std::string& why);
    // What a step asks to be tapped before its first item (the stove's switch), tapped; true when none.
    bool tapFirst(std::string& why);
    // The whole step from its first offer (or the switch to tap first) to the bowl's end frame.
    bool play(Gestures gestures, std::string& why);

  private:
    HeadlessGame& game_;
    steps::Bowl2Step& step_;
};

// Step 14's toppings, each put on the cake the hint points at, until every cake has all of them.
bool playThreeContainers(HeadlessGame& game, steps::ThreeContainerStep& step, std::string& why);

// The two as solvers of the whole-recipe players (support/step_solvers.h).
class RecipePlayer;
void solveBowl2(RecipePlayer& p);
void solveThreeContainers(RecipePlayer& p);

}  // namespace testing_support
