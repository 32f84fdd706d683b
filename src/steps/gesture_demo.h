// The gesture demonstrations: while the gesture-hint overlay asks for a gesture (tilt to pour, shake, hold
// to mix, roll), a small replay clip (props/replay_clips.h) beside it shows the gesture being made, once,
// and then rests with its replay button, so a child who did not get it can watch it again.
//
// Which clip shows for which overlay frame, and where it stands, is row data of the recipe (its table's
// `demos`), since each recipe's overlay has its own frames. A frame without a demonstration shows none; a
// recipe without demonstrations shows none at all. The clip takes no press but its replay button's, and it
// goes when the overlay goes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stage/clip.h"
#include "stage/container.h"
#include "stage/content/library.h"
#include "stage/geometry.h"

namespace steps {

struct Demo {
    int hintFrame = 0;  // the overlay frame it goes with
    std::string clip;   // a replay clip's symbol
    stage::Point at{};  // where it stands on the step
    double scale = 1;
};
using Demos = std::vector<Demo>;

class GestureDemo {
  public:
    // The name of the shown clip on its step.
    static constexpr const char* kChildName = "demo_mc";

    void setDemos(Demos demos) { demos_ = std::move(demos); }
    const Demos& demos() const { return demos_; }

    // Shows the demonstration of this overlay frame on `step`, above the step's own things, in place of
    // another one; the same frame again leaves a shown one as it is (it is not restarted); a frame without a
    // demonstration (0: none) takes the shown one away.
    void show(stage::Container& step, const stage::Library& library, int hintFrame);
    void hide();
    stage::ClipPtr shown() const { return shown_.lock(); }

  private:
    Demos demos_;
    std::weak_ptr<stage::Clip> shown_;
    int frame_ = 0;
};

}  // namespace steps

namespace steps {

// Which of a recipe's overlay frames ask for which gesture; each gets the shared clip of its gesture.
struct DemoFrames {
    std::vector<int> tilt, shake, hold, roll;
};
// Where a demonstration stands: left of the overlay's card, clear of the bowls, the items coming in from the
// right, the progress bar and the hint hand's usual places.
inline constexpr stage::Point kDemoAt{1140, 130};
Demos demosFor(const DemoFrames& frames, stage::Point at = kDemoAt);

}  // namespace steps
