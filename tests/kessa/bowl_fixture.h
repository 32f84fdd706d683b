// Recipe 1's bowl steps inside the real game: the root clip on the headless platform with scripted services,
// stub steps for every other step class and the real bowl steps, driven by the bowl step's scripted player
// (support/bowl_game.h) on virtual time.
#pragma once

#include "kessa/rows.h"
#include "recipe1_player.h"
#include "support/bowl_game.h"

namespace kessa_tests {

using testing_support::HeadlessGame;
using testing_support::playTurn;
using testing_support::Turn;
using testing_support::Use;

inline testing_support::HeadlessGameOptions bowlGameOptions() {
    return recipeOneOptions(kessa::registerBowlSteps);
}

class BowlGame : public testing_support::BowlGame {
  public:
    BowlGame() : testing_support::BowlGame(1, bowlGameOptions()) {}
};

}  // namespace kessa_tests
