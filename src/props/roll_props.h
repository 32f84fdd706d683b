// The roll step's props: the dough on its board and the progress bar. Neither calls its step: both rest on
// frame 1, and only the step moves them on, one frame per stroke that rolls.
#pragma once

#include <string>
#include <vector>

#include "props/prop.h"

namespace props {

// The dough of each roll step and the progress bar they share.
const std::vector<std::string>& rollPropSymbols();
// Their table: rest on frame 1.
const FrameTable& restingTable();

void registerRollProps(stage::ClassRegistry& registry);

}  // namespace props
