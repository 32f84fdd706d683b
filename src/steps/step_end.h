// The one way a step hands back to the root: a pause, the tiles over the screen or none, another pause, an
// interstitial advert or none, a `lev` written to the root or none, then the step end of the recipe the step
// belongs to (the root's removeStep of that recipe). All of it is a row's data.
#pragma once

#include <memory>
#include <optional>

#include "stage/display_object.h"
#include "stage/scheduler.h"

namespace steps {

struct StepEnd {
    double beforeTilesMs = 500;
    bool tiles = true;
    double afterTilesMs = 800;
    bool interstitial = false;
    // Without an ad network, the wait that stands for the advert.
    double withoutAdsMs = 0;
    std::optional<int> lev;
};

// The end of the step after which the later recipes show their mid-recipe advert: a second, the tiles, then
// the interstitial at once (a second's wait where there is no ad network).
inline constexpr StepEnd kTilesThenAdvert{
    .beforeTilesMs = 1000, .tiles = true, .afterTilesMs = 0, .interstitial = true, .withoutAdsMs = 1000};

// The sixteen tiles of the root's `screen_mc.mc` (s1 .. s16) play from their frame 2, all at once.
void playTiles(stage::DisplayObject& root);

// Runs the end on `scheduler` for a step of recipe `recipe`. Every wait holds the step weakly: a step that is
// gone meanwhile (the player left the recipe) neither plays the tiles nor ends again.
void endStep(stage::Scheduler& scheduler, const std::shared_ptr<stage::DisplayObject>& step, int recipe,
             const StepEnd& end);

}  // namespace steps
