// The scoop step: one tool carries batter from the bowl into cups. The player drops the empty tool on the
// bowl, the bowl scoops and hands it back full (`func1`); the full tool goes on a free cup, the cup fills and
// hands it back empty (`truefun`); and so on until every cup is counted. Then the bowl shrinks away, the
// tiles cover the screen and the step ends through the recipe's step end.
//
// Two forms share this class:
// - bowl to cups: `bowl` is itself a scoop prop, replayed from frame 2 for every scoop; `box` holds six
//   cup-fill props `c1`..`c6` (each with `hit`), any free one (resting on frame 1) takes the next portion;
//   `loader_mc` plays on at every counted drop; the tool is carried tilted and without its floor shadow.
// - box portions: `bowl` holds three scoop props `obj1`..`obj3`, `box` holds one drop area `hit` and three
//   portions `obj1`..`obj3`; both are used in the order 1, 2, 3; a click sounds at the pick-up.
//
// Placed children, by name: `bowl` (with `bowlhit`, the drop area of the empty tool), `box`, `item1` (the
// tool: frame 1 empty, frame 2 full; `hit` is the part that must meet a cup; `sh` its shadow), `hand_mc`.
// The tool is offered once and never goes home: a release that meets nothing leaves it on the finger.
// Everything the step does later holds it weakly: once the root has removed it, nothing calls back.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "stage/clip.h"
#include "stage/content/class_registry.h"
#include "stage/event.h"
#include "steps/context.h"
#include "steps/step.h"

namespace steps {

enum class ScoopForm { BowlToCups, BoxPortions };

struct ScoopRow {
    ScoopForm form = ScoopForm::BowlToCups;
    int cups = 6;  // N: cups (or portions) to count
    double firstDelayMs = 1000;
    double bowlInSeconds = 2, toolInSeconds = 1, boxInSeconds = 1;
    double hintAboveTool = 150;
    // Hint while the empty tool is carried: over the bowl, shifted by this.
    stage::Point hintAtBowl{0, -120};
    double hintAboveBowlAfterFill = 100;
    double hintAboveBox = 200;
    // Tool angles in hand; none keeps the editor's angle.
    std::optional<double> firstCarryAngle = -10, fullAngle = -10, emptyAgainAngle = -33;
    bool hideShadow = true;
    std::string pickSound;      // empty: silent
    int portionFillFrame = 10;  // box-portion form: where a box portion starts
    // After the last counted drop: the hidden tool glides here, then the bowl and tool shrink away.
    stage::Point toolParkAt{1089, 535};
    double parkSeconds = 1, shrinkSeconds = 0.3;
    // Two pauses of 500 ms, the tiles, 800 ms, the step end.
    StepEnd end{.beforeTilesMs = 1000, .tiles = true, .afterTilesMs = 800};
    Glow glow = Glow::White;
};

class ScoopStep : public Step {
  public:
    ScoopStep(std::shared_ptr<const stage::Timeline> timeline, Context& context, const ScoopRow& row,
              std::string className);
    void init() override;

    // ---- fields, public by name
    int count = 0;
    int nxtVar = 1;
    int str = 1;
    int myvar = 0;
    bool fr1 = false, fr2 = false, fr3 = false;
    double bx = 1, by = 1, bx1 = 1, by1 = 1, bx2 = 1, by2 = 1;
    std::shared_ptr<stage::Clip> dummy_mc;  // the tool in hand; empty until the first pick-up

    // ---- called by name: the intro, the offer, and the props' hand-backs
    void twenf();
    void startfun();
    void func1();    // the scoop is over: the tool comes back full
    void truefun();  // a cup is filled: the tool comes back empty, unless every cup is counted

    std::shared_ptr<stage::Clip> tool() const;
    std::shared_ptr<stage::Clip> bowl() const;
    std::shared_ptr<stage::Clip> box() const;
    // Bowl to cups: cup n of the box; box portions: the box's portion n.
    std::shared_ptr<stage::Clip> cup(int n) const;
    const ScoopRow& row() const { return row_; }

  private:
    void itemfun1(stage::Event& e);
    void itemfuns1(stage::Event& e);
    void successfun();
    void handBack(int frame, const std::optional<double>& angle, stage::Point hintAt);
    void takeAway();  // the hint hides, the drag stops, the tool hides

    void showHint(stage::Point at) { placeHand(at.x, at.y); }
    bool portionFlag(int n) const;
    void setPortionFlag(int n);

    const ScoopRow& row_;
};

}  // namespace steps
