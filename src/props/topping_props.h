// Props one level below their step that report each finished segment to the current step (`bgClip`):
//
// - Nested segment props: a cake or a cup inside the step's bowl, plate or box (`bowl.cake`, `plate.cake`,
//   `plate.cup1`..`cup5`, `box.cup1`..`cup6`). Each drop of the player's item plays one segment (a topping, a
//   cut, a pour, a piping) and its stop frame calls `tweenfun`. The topping cakes of recipe 1 are resumed
//   from the frame they rest on, so their last stop frame is the step's end frame.
// - Auto-advance props: the containers of the three-container steps and the small bowls where their tool is
//   filled. A container moves through fixed state frames, one segment per accepted drop, and calls `autofun`
//   at each state; a tool bowl calls `autofun1` when the tool is full.
//
// None of them holds state; the counts (`scc`) are the host step's.
#pragma once

#include <string>
#include <vector>

#include "props/cup_props.h"
#include "props/prop.h"
#include "stage/content/class_registry.h"

namespace props {

// The three topping cakes of recipe 1's topping steps, then the plate cake, the plate cups and the box cups.
const std::vector<SegmentProp>& nestedSegmentProps();
// The two tool bowls: played from frame 2, they fill the tool and call `autofun1`.
const std::vector<SegmentProp>& toolBowlProps();

// A prop whose table does more than stop and call: a call that plays on, a count taken back before a call.
struct TableProp {
    std::string symbol;
    std::vector<std::string> children;  // that the host tests
    FrameTable table;
    int lastFrame;
    std::vector<int> stateFrames;  // where the container rests between drops, frame 1 first
};
// The containers: `vcghg_4958` (the content `c` of a container) and `xsdsf_4993` (a container).
const std::vector<TableProp>& containerProps();

// Binds every prop above to its symbol.
void registerToppingProps(stage::ClassRegistry& registry);

}  // namespace props
