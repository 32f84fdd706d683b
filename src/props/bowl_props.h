// The bowls of the bowl steps and the small props that go with them, each described the way the game's
// frame list reads: which stop frames call the step (and with what), the plain rests between shakes, and the
// frames that sound. Every bowl stops on frame 1 (empty) and waits for its step.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "props/prop.h"
#include "stage/content/class_registry.h"

namespace props {

struct BowlProp {
    std::string symbol;
    // Stop frames that call the step they are placed on, in frame order: {40, "tweenfun"}, {41,
    // "mixCallFun"}.
    std::vector<std::pair<int, std::string>> calls;
    // Stop frames without a call (a shake segment's rest).
    std::vector<int> rests;
    std::vector<std::pair<int, std::string>> sounds;
    // Boolean step fields set true on a call frame, just before its call.
    std::vector<std::pair<int, std::string>> flags;
    // Calls made on the way, without stopping: the bowl calls, then plays on from the next frame even when
    // the step held it inside the call.
    std::vector<std::pair<int, std::string>> passes;
    // A bowl that ends its step: at `frame` it stops and, `ms` later, calls `member` on the root's current
    // step (recipe 4's step 3 ends through its own `removefun4`).
    struct EndsStep {
        int frame;
        double ms;
        std::string member;
    };
    std::optional<EndsStep> endsStep;
    // The step class it is placed on (the first, when steps of one kind share it), for a reader.
    std::string host;
    // The step keeps a progress clip on the bowl's frame (recipe 1's bowl steps).
    bool progress = false;
};

// Every bowl prop: the bowls of the bowl steps of every recipe, the single-segment bowls, the cups under the
// piping cone and the roll cake. Those with `progress` have a progress clip whose frames run parallel to the
// bowl's (it stops wherever the bowl stops), under progressSymbol().
const std::vector<BowlProp>& bowlProps();
FrameTable bowlTable(const BowlProp& bowl);
FrameTable progressTable(const BowlProp& bowl);
std::string progressSymbol(const BowlProp& bowl);

// An item: frame 1 its fresh look, frame 2 its used (or opened) look; it rests on either.
const FrameTable& itemTable();
// Binds every bowl, progress clip and the spoon. The jar of the jar-and-spoon phase is one of the cup-fill
// props (props/cup_props.h).
void registerBowlProps(stage::ClassRegistry& registry);
// Binds a recipe's item symbols `itemSymbols`.
void registerBowlItems(stage::ClassRegistry& registry, const std::vector<std::string>& itemSymbols);

}  // namespace props
