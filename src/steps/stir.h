// Stirring: a tool kept on the pointer is moved about inside a bowl. Pointer moves are counted; every
// `movesPerAdvance`-th one is a stroke, and a stroke made while the tool overlaps the bowl moves the bowl one
// frame on and fills the progress clip by `loaderStep` frames. When the progress clip is full, stirring is
// over: the clip hides and starts again from its first frame, and the bowl is sent to its end frame, whose
// own action calls the step.
//
// Recipe 5's bowls count every third move (the counter starts at 1, so the first stroke comes on the second
// move); recipe 6's count every move (movesPerAdvance 1).
#pragma once

#include <functional>

#include "stage/clip.h"

namespace steps {

struct StirRow {
    int movesPerAdvance = 3;
    int loaderStep = 1;
    // The progress frame that ends stirring.
    int loaderEnd = 99;
    // The bowl frame it is sent to at the end; strokes only move a bowl that stands at or before it.
    int endFrame = 0;
    // The gesture-hint frame while stirring.
    int hintFrame = 4;
    // The tool's frame while it stirs (0: it keeps the one it has): a spoon shown head down, its head where
    // the finger holds it.
    int toolFrame = 0;
};

class Stir {
  public:
    // `counter` is the step's own public field (`movecnt1`), 1 when the step is made.
    explicit Stir(int& counter) : counter_(counter) {}

    // One pointer move of `tool`. Returns true when it ended stirring; `release` has then run (the step lets
    // go of the tool and takes its hints away) before the bowl goes to its end frame, so the bowl's call
    // finds the step ready for it.
    bool move(const stage::DisplayObject& tool, stage::Clip& bowl, stage::Clip* progress, const StirRow& row,
              const std::function<void()>& release);

  private:
    int& counter_;
};

}  // namespace steps
