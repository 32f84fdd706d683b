// How a step of recipe 1 hands back to the root: a pause, the tile transition over the screen, another pause,
// then the root's step end (`removefun1`), which removes the step. Most steps wait 500 ms and 800 ms; a few
// play no tiles or wait otherwise, so the times are a row's data.
#pragma once

#include <memory>
#include <string>

#include "stage/display_object.h"
#include "stage/scheduler.h"

namespace kessa {

struct StepEndTimes {
    double beforeTilesMs = 500;
    bool tiles = true;
    double afterTilesMs = 800;
    std::string stepEnd = "removefun1";
};

// The sixteen tiles of the root's `screen_mc.mc` (s1 .. s16) play from their frame 2, all at once.
void playTiles(stage::DisplayObject& root);

// Runs the end on `scheduler`. The delays hold the step weakly: a step that is gone meanwhile (the player
// left the recipe) neither plays the tiles nor ends again.
void endStep(stage::Scheduler& scheduler, const std::shared_ptr<stage::DisplayObject>& step,
             const StepEndTimes& times);

}  // namespace kessa
