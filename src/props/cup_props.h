// The props of the scoop steps: cups, box cells, tins and jars that fill and tell the step (`truefun`), and
// scoop bowls that fill the tool (`func1`). Each is described the way the game's frame list reads: its stop
// frames, which of them call the step, its sound frames. All of them rest on frame 1 until their step plays
// them.
//
// Which prop stands where is the steps' layout: a box cell is one of `box.c1`..`box.c6` and is free while it
// rests on frame 1; a tin is filled five times (segments 2-19, 20-39, 40-59, 60-79, 80-100); the jar of a
// bowl step's jar-and-spoon phase stands directly on its step. The muffin tray's slots are small props
// (props/small_props.h).
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "props/prop.h"
#include "stage/content/class_registry.h"

namespace props {

struct SegmentProp {
    std::string symbol;
    // Children that the host steps touch (`hit`, `bowlhit`, `shadow3`); the content must have them.
    std::vector<std::string> children;
    // Stop frames that call the step, in frame order.
    std::vector<std::pair<int, std::string>> calls;
    // Stop frames without a call.
    std::vector<int> rests;
    std::vector<std::pair<int, std::string>> sounds;
    // How the calls reach the step: nested props reach the current step; the jar that stands on its step
    // may call the step it is placed on.
    Reach reach = Reach::Current;
    // The last frame the content must have (frames the host shows beyond the last action: a tin's 101, 102).
    int lastFrame = 0;
};

// Cups, cells, portions, jars and tins: each filling ends with `truefun` (one tin's fifth with `successfun`).
const std::vector<SegmentProp>& cupFillProps();
// Scoop bowls and bowl portions: each scoop ends with `func1`.
const std::vector<SegmentProp>& scoopProps();

// The frame table of a prop: frame 1 rests; stops first, sounds, the call last (the step may play the prop
// on from inside it).
FrameTable segmentTable(const SegmentProp& prop);
// The tables of every prop of the families, each with its symbol, in order.
SymbolTables segmentTables(std::initializer_list<const std::vector<SegmentProp>*> families);
// The last frame a prop's content needs.
int lastFrameOf(const SegmentProp& prop);

// Binds every prop of both families to its symbol.
void registerCupProps(stage::ClassRegistry& registry);

}  // namespace props
