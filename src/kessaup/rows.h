// Recipe 5's rows of the shared templates, by class name (for its table and for tests), and the props its
// content binds.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "props/prop.h"
#include "steps/bowl2_step.h"
#include "steps/three_container_step.h"

namespace kessaup {

template <class Row>
using Rows = std::vector<std::pair<std::string, const Row*>>;

// Steps 2 to 5, 10 and 11: the bowl's second form.
const Rows<steps::Bowl2Row>& bowlRows();
// Step 14: three cakes, six toppings.
const Rows<steps::ThreeContainerRow>& threeContainerRows();

// The symbols of those steps that rest on their frames: every item ("<step>.item<n>"), the egg box and the
// stir progress clip.
std::vector<std::string> bowlItemSymbols();
std::vector<std::pair<std::string, const props::FrameTable*>> bowlPropTables();
// Step 14's toppings ("<step>.item<n>"), and its cakes and landing clips, which rest on their frames.
std::vector<std::string> threeContainerItemSymbols();
std::vector<std::pair<std::string, const props::FrameTable*>> threeContainerPropTables();
// A clip that stops on each of its first `frames` frames; a landing that stops on frame 1 and at its end.
const props::FrameTable& restingTable(int frames);

}  // namespace kessaup
