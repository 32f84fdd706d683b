// The eating phase that ends the decorate-and-eat steps: the eat hint slides in, the cakes move into their
// group (keeping their place on the screen), the group is masked by an erasable mask of the stage's size,
// and from then on every pointer-down on the stage inside the bite area is a bite: a sound and one more
// round hole cut out of the cakes (steps/bite_mask.h). An eat hint with a frame per bite counts them. After
// the last bite the eat hint slides out, bites stop counting and the template is told. The end screen then
// takes the mask off (finish), so the cakes show whole again.
//
// It belongs to a step and holds it weakly: its stage listener and tweens never call into a step that is
// gone.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/bitmap.h"
#include "stage/clip.h"
#include "stage/event.h"
#include "steps/bite_mask.h"

namespace steps {

class Step;

// Where a tap counts as a bite: strictly inside these bounds, in the step's coordinates.
struct BiteArea {
    double left = -1e9, top = -1e9, right = 1e9, bottom = 1e9;
    bool contains(stage::Point p) const { return p.x > left && p.x < right && p.y > top && p.y < bottom; }
};

struct EatingRow {
    double eatIn = 138, eatOut = -500;  // the eat hint `eat_mc`'s y
    double slideSeconds = 1;
    BiteArea area;
    double biteRadius = 40;
    int bites = 3;
    std::string biteSound = "cut";
};

class EatingPhase {
  public:
    // Starts the phase on `step`: `cakes` go into `group` in this order (a missing group leaves them where
    // they stand, masked themselves), `bitten` runs after every bite but the last and `eaten` after the last.
    void start(Step& step, const EatingRow& row, const std::shared_ptr<stage::Container>& group,
               const std::vector<stage::DisplayObjectPtr>& cakes, std::function<void()> eaten,
               std::function<void()> bitten = {});
    // The mask comes off and is let go; taps stop counting. Safe to call at any time, also twice.
    void finish();

    bool started() const { return started_; }
    bool active() const { return active_; }
    int bites() const { return bites_; }
    const BiteMask* mask() const { return mask_ ? &*mask_ : nullptr; }
    // Whether a bite's hole reaches within `clear` of a stage point (a hint's finger kept off the holes).
    bool bittenNear(stage::Point onStage, double clear) const;
    // The bitmap on the step whose alpha masks the cakes (nullptr before the phase and after finish).
    const stage::BitmapPtr& maskBitmap() const { return bitmap_; }

  private:
    void stageDown(stage::Event& e);
    void showBites(Step& step) const;
    void stopListening();

    std::weak_ptr<Step> step_;
    stage::Stage* stage_ = nullptr;
    const EatingRow* row_ = nullptr;
    std::function<void()> eaten_, bitten_;
    std::optional<BiteMask> mask_;
    stage::BitmapPtr bitmap_;
    std::vector<std::weak_ptr<stage::DisplayObject>> masked_;
    bool started_ = false;
    bool active_ = false;
    int bites_ = 0;
};

}  // namespace steps
