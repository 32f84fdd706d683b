// The tap-to-pour bowls (a closed bowl: a tap opens it, the step pours into it, a second tap shuts it and
// ends the step) and the progress clips that fill by segments of their own, not frame by frame with a bowl.
//
// A tap-to-pour bowl, frame by frame: 1 stops and arms `bowlhit` for the opening tap, which shows frame 2;
// 2 stops and calls the current step's `startfun`; the step plays it on and it sounds its pour; 20 stops,
// puts the step's hint hand on the bowl, calls the step's `tweenfun` and arms `bowlhit` for the closing tap,
// which counts only while the step's `MMvar` is true and shows frame 21; 21 stops, sets the step's
// `loader_mc` to frame 21, hides the hint hand and calls the step's `repeatfun1`.
#pragma once

#include <string>
#include <vector>

#include "props/progress_props.h"
#include "props/prop.h"
#include "stage/content/class_registry.h"
#include "stage/geometry.h"

namespace props {

struct TapBowl {
    std::string symbol;
    int soundFrame;
    stage::Point handAt;  // where the hint hand points for the closing tap
    std::string host;     // for a reader
};
inline constexpr int kTapBowlOpen = 2, kTapBowlPoured = 20, kTapBowlShut = 21;
const std::vector<TapBowl>& tapBowls();

// The tap-to-pour bowl's progress clip ("<bowl>_loader"): it runs with the pour and rests where it ends; the
// bowl itself sets it to its last frame.
const FrameTable& tapBowlProgressTable();

void registerPourBowlProps(stage::ClassRegistry& registry);

}  // namespace props
