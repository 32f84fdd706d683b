// The scoop step: one tool carries batter from the bowl into a box. The player drops the empty tool on the
// bowl, the bowl scoops; what the full tool does next is the step's form; when the box is full the bowl
// shrinks away, the tiles cover the screen and the step ends through the recipe's step end.
//
// The forms, one class:
// - bowl to cups: `bowl` is a scoop prop; it hands the tool back full (`func1`); the full tool goes on a free
//   cup `c1`..`c6` of `box` (cup-fill props with `hit`, tried in order), the cup fills and hands it back
//   empty (`truefun`). A row may first have a container `item2` poured into the box and mixed there by
//   holding a finger down (box mix first).
// - box portions: `bowl` holds three scoop props `obj1`..`obj3`, `box` one drop area `hit` and three
//   portions `obj1`..`obj3`; both are used in the order 1, 2, 3.
// - tap to fill: `bowl` is a clicktoy bowl: with the tool in it, it waits for a tap on its toy and then tells
//   the step (`funcV`), which fills the next cell of the box in the order `c1`..`c6`; the cell hands the
//   empty tool back. The full tool is never carried.
// - single tin: the box holds one tin `c1` filled portion by portion (the bowl plays on one scoop per dip);
//   once the tin is nearly full the tool goes away and taps on the box fill it up frame by frame.
//
// Placed children, by name: `bowl` (with `bowlhit`, the drop area of the empty tool), `box`, `item1` (the
// tool: frame 1 empty, frame 2 full; `hit` is the part that must meet a cup; `sh` its shadow), `hand_mc`,
// and where the row has them `loader_mc` (played on at every fill), `stop_mc` (hidden throughout) and the
// container `item2`.
// The tool is offered once and never goes home: a release that meets nothing leaves it on the finger.
// Everything the step does later holds it weakly: once the root has removed it, nothing calls back.
#pragma once

#include <array>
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
#include "steps/mix_phase.h"
#include "steps/step.h"

namespace steps {

enum class ScoopForm { BowlToCups, BoxPortions, TapToFill, SingleTin };

// Where a cup (or the tin) plays from when the full tool is emptied over it.
enum class CupStart { Frame2, AfterBoxFrame, AfterOwnFrame };

// A container poured into the box before any scoop, then mixed in the box by holding a finger down.
struct BoxMixFirst {
    int container = 2;  // item<n>; it shows frame 2 once taken
    stage::Point hintAtBox{-50, -50};
    int mixEndFrame = 64;
    int hintFrame = 7;  // of the gesture-hint overlay, with `pl` replayed
    std::string hintChild = "pl";
    double armMs = 100;
};

// The single tin's end: once a drop leaves it at `fromFrame` or later, each tap on the box moves it one
// frame on, up to `lastFrame`.
struct TinTaps {
    int fromFrame = 79;
    int lastFrame = 102;
};

struct ScoopRow {
    ScoopForm form = ScoopForm::BowlToCups;
    int cups = 6;  // cups (portions, cells) to count; the single tin counts drops and ends on its frame
    // The parts pop in one after another (bowl, tool, box); without it the step plays as placed.
    bool popIn = true;
    double firstDelayMs = 1000;
    double bowlInSeconds = 2, toolInSeconds = 1, boxInSeconds = 1;
    double hintAboveTool = 150;
    // Hint while the empty tool is carried: over the bowl, shifted by this.
    stage::Point hintAtBowl{0, -120};
    double hintAboveBowlAfterFill = 100;
    double hintAboveBox = 200;
    // Bowl to cups: with the full tool in hand the hint's fingertip touches the first cup still to fill,
    // instead of standing `hintAboveBox` over the box.
    bool hintAtNextCup = false;
    // Tool angles in hand; none keeps the editor's angle.
    std::optional<double> firstCarryAngle = -10, fullAngle = -10, emptyAgainAngle = -33;
    bool hideShadow = true;
    // Handed back, the tool stays under the finger. Without it, the finger's next move takes the tool back
    // to the distance it had when it went into the bowl or cup (where the finger stays put meanwhile, the
    // same); where the finger must tap a toy in between, that would throw the tool away from it.
    bool handBackUnderFinger = false;
    std::string pickSound;  // empty: silent
    std::string dipSound;   // the empty tool goes into the bowl
    std::string fillSound;  // the full tool is emptied over a cup
    // The bowl scoops from frame 2 every time, or plays on one segment per dip.
    bool bowlPlaysOn = false;
    CupStart cupStart = CupStart::Frame2;
    int portionFillFrame = 10;  // box-portion form: where a box portion starts
    std::optional<BoxMixFirst> mixFirst;
    TinTaps tin;  // the hint over the box while tapping stands as high as after a scoop
    // After the last counted drop: the hidden tool glides here, then the bowl and tool shrink away (and the
    // box may slide to the middle).
    stage::Point toolParkAt{1089, 535};
    std::optional<stage::Point> boxParkAt;
    double parkSeconds = 1, shrinkSeconds = 0.3, boxParkSeconds = 2;
    // From the shrink (the single tin: from the last tap): two pauses of 500 ms, the tiles, 800 ms, the end.
    StepEnd end{.beforeTilesMs = 1000, .tiles = true, .afterTilesMs = 800};
    Glow glow = Glow::White;
    // The glow comes on pointer over and stays until the tool is taken (no pointer-out handler).
    bool glowStays = false;
    // A press on the bowl or the box while the item on offer waits to be taken shows that item: it hops
    // (grows by this much and back) and the hint starts its carry from it again. 0: such a press does
    // nothing.
    double hopOnEarlyPress = 0;
    double hopSeconds = 0.15;
};

class ScoopStep : public RowStep<ScoopRow> {
  public:
    static constexpr int kMaxCups = 6;

    ScoopStep(std::shared_ptr<const stage::Timeline> timeline, Context& context, const ScoopRow& row,
              std::string className);
    void init() override;

    // ---- fields, public by name
    int count = 0;
    int nxtVar = 1;
    int str = 1;
    int myvar = 0;
    bool mixVar = false;
    bool fr1 = false, fr2 = false, fr3 = false, fr4 = false, fr5 = false, fr6 = false;
    double bx = 1, by = 1, bx1 = 1, by1 = 1, bx2 = 1, by2 = 1;
    std::shared_ptr<stage::Clip> dummy_mc;  // the item in hand; empty until the first pick-up

    // ---- called by name: the intro, the offer, and the props' hand-backs
    void twenf();
    void startfun();
    void func1();       // the scoop is over: the tool comes back full
    void truefun();     // a cup is filled: the tool comes back empty, unless every cup is counted
    void funcV();       // tap to fill: the bowl's toy was tapped, the next cell fills
    void mixCallFun();  // box mix first: the container is in, holding mixes

    std::shared_ptr<stage::Clip> tool() const;
    std::shared_ptr<stage::Clip> item(int n) const;
    std::shared_ptr<stage::Clip> bowl() const;
    std::shared_ptr<stage::Clip> box() const;
    // Bowl to cups, tap to fill, single tin: cup n of the box; box portions: the box's portion n.
    std::shared_ptr<stage::Clip> cup(int n) const;
    std::shared_ptr<stage::Clip> loader() const;
    bool cupFlag(int n) const;
    // The tin's taps are armed (single tin).
    bool tapping() const { return tapping_; }

  private:
    void itemfun1(stage::Event& e);
    void itemfuns1(stage::Event& e);
    void glowOnly(stage::Event& e);
    void earlyPress(stage::Event& e);
    // The hint over the item on offer, showing where it goes first.
    void hintAtOffer(const stage::DisplayObject& it);
    void listenForEarlyPresses(bool on);
    void bowlfun1(stage::Event& e);
    void mixEnded();

    // The empty tool, or the full tool's part `hit`, let go; false: nothing took it, it stays on the finger.
    bool dropEmpty(const stage::ClipPtr& t);
    bool dropFull(const stage::DisplayObject& part);
    void fillCup(const stage::ClipPtr& c);
    void successfun();
    void endOfTin();
    void handBack(int frame, const std::optional<double>& angle, stage::Point hintAt);
    void takeAway();  // the hint hides, the tool stops following and hides

    void showHint(stage::Point at) { placeHand(at.x, at.y); }
    // The hint's fingertip on the first cup not filled yet; with every cup filled it stays where it is.
    void pointAtNextCup();
    void setCupFlag(int n);

    MixPhase mix_;
    bool tapping_ = false;
    stage::Point offeredScale_{1, 1};  // of the item on offer, as it was offered
};

}  // namespace steps
