// What the tilt and shake cards cover while a child pours or shakes. Watched on every frame of a play: while
// the root's gesture card asks for a tilt or a shake (its frames 1 and 2) and an item waits above the bowl,
// what the card draws (its panel with the gesture and the key card beside it) is compared with what the child
// works with: the waiting item, the bowl and the step's own demonstration of the gesture. The largest overlap
// met is kept per step.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "stage/geometry.h"
#include "steps/drag_step.h"
#include "support/headless_game.h"

namespace testing_support {

// The stage rectangle of what `node` draws: its visible pictures, not the hidden parts a frame keeps nor the
// drop areas ("bowlhit"), which take a finger but show nothing.
stage::Rect drawnBounds(const stage::DisplayObject& node);

struct CardCover {
    int frames = 0;     // frames on which the card asked for a tilt or a shake with an item waiting
    double area = 0;    // the largest overlap met, in square pixels
    std::string worst;  // that overlap, described
};

class GestureCardWatch {
  public:
    // Watches from now on, while the watch lives. `current` names the step being played (empty: none) and
    // gives it; the results are kept under that name.
    GestureCardWatch(HeadlessGame& game, std::function<steps::DragStep*(std::string&)> current);
    const std::map<std::string, CardCover>& byStep() const { return byStep_; }
    // "name: frames, worst" lines, one a step, for a failure message or the log.
    std::string report() const;

  private:
    void look();

    HeadlessGame& game_;
    std::function<steps::DragStep*(std::string&)> current_;
    std::map<std::string, CardCover> byStep_;
    std::shared_ptr<int> owner_ = std::make_shared<int>(0);
};

}  // namespace testing_support
