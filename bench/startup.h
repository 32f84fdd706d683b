// Figures of the game as a player meets it: process start to the first presented frame, the library load,
// and the heap allocations of an idle frame on the start page.
#pragma once

namespace bench {

// The child's side of the start-up figure: builds the headless game, draws and finishes its first frame,
// says so on stdout and exits. Returns the exit code.
int firstFrameChild();

// Runs `self --first-frame` a few times and prints the median time from spawn to the child's first frame,
// then the library load and the idle frame's allocations, each beside its target.
void printPlayerFigures(const char* self);

}  // namespace bench
