// The piping-cone step: a tap on the piping cone makes it the pointer (the system pointer hides and the cone
// follows the finger), and each release of its nozzle over a cup that is still waiting, or of the finger on such
// a cup, pipes frosting into that cup. When every cup has reported its filling done, the step plays its end.
//
// Placed children: `cone` (frame 1 at rest, frame 2 in the hand; its child `hit` is the nozzle, the only part
// tested against the cups), the cups `cup1`..`cupN` on the step or inside a placed clip (`box`), each a prop
// that rests on frame 1 until played from frame 2 and then calls `tweenfun` once its frosting is in,
// `hand_mc`, `loader_mc` (the progress clip, which stops itself at the end of each segment) and `stop_mc`.
//
// The cone is taken once and stays with the finger to the end; a release that meets no waiting cup leaves it
// there. While cups fill, the cone is hidden and releases are not tested. Which cups are filled is read from
// the cups themselves (a cup on frame 1 is waiting).
//
// Public by name, for the cups: `tweenfun`; the field `nxtVar`. Everything the step does later holds it
// weakly; a step that leaves the stage with the cone in hand gives the system pointer back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/clip.h"
#include "stage/event.h"
#include "stage/geometry.h"
#include "steps/context.h"
#include "steps/step.h"

namespace steps {

struct ConeRow {
    int cups = 6;
    // The clip the cups stand in ("" for the step itself); the hint over a cup is placed in its coordinates.
    std::string cupsIn;
    // The cup's child tested against the nozzle ("" for the whole cup).
    std::string cupHit;
    // Only the next cup in order takes the cone (and its frame is not looked at); else any waiting cup.
    bool nextCupOnly = false;

    // Intro: the start this long after creation; or the cone scales in from nothing first (after
    // `scaleInDelayMs`, over `scaleInSeconds`, elastic), and the start follows that.
    double startDelayMs = 100;
    bool scaleIn = false;
    double scaleInDelayMs = 300, scaleInSeconds = 2;
    // The input blocker covers the screen until the start; else it goes at creation.
    bool blockUntilStart = true;

    double hintAboveCone = 230;
    // The hint's finger comes down this far above the cup's place: on the cup near its top (on a baked cake's
    // dome here), where the frosting goes. The carried cone's nozzle hangs below the finger, and a release
    // with either the finger or the nozzle's tip there pipes the cup.
    double hintAboveCup = 80;
    Glow glow = Glow::Blue;
    // At the press the cone goes under the finger (a drag locked to its centre); it may also be raised to the
    // top, and this sound may play ("" for none).
    bool raiseConeAtPress = false;
    std::string pressSound;

    bool raiseFilledCup = true;
    // The progress clip at the n-th accepted cup plays from this frame; empty: from its next frame.
    std::vector<int> progressFrames;
    // After a fill the cone comes back here (raised to the top); none: where the pointer is.
    std::optional<stage::Point> coneBackAt;

    // From the last fill report (the system pointer shows again at once).
    StepEnd end{.beforeTilesMs = 1000, .tiles = true, .afterTilesMs = 1000};
};

class ConeStep : public RowStep<ConeRow> {
  public:
    using RowStep::RowStep;
    void init() override;

    // ---- fields, public by name
    int nxtVar = 1;  // one more than the fill reports received
    int roCnt = 0;   // cups started
    double bx = 1, by = 1;

    // ---- called by the cups
    void tweenfun();

    std::shared_ptr<stage::Clip> cone() const;
    std::shared_ptr<stage::Clip> cup(int n) const;
    // The clip the cups stand in (the step itself when they stand on it).
    std::shared_ptr<stage::Container> cupsParent() const;
    // Whether the cone is the pointer (taken and not yet ended).
    bool coneInHand() const { return taken_ && !ended_; }

  private:
    void startfun();
    void conefun1(stage::Event& e);
    void arrH();
    void objtakefun(stage::Event& e);
    void listenForRelease(bool on);
    bool accepts(int n, const stage::DisplayObject& nozzle, stage::Point finger) const;
    void systemPointer(bool shown);
    void leftStage(stage::Event& e);

    // The hint hand, kept: over the cups it stands on top of the step, above the cone.
    std::shared_ptr<stage::DisplayObject> hand_;
    bool taken_ = false;
    bool ended_ = false;
};

// The progress clip of the cone steps: six segments of 20 frames (2-20, 21-40, ..., 101-120), resting on
// frame 1 and on each segment's last frame (props::segmentProgressTable(6)); "cone.loader5" shows five
// cupcakes.
inline constexpr const char* kConeProgressSymbol = "cone.loader";

}  // namespace steps
