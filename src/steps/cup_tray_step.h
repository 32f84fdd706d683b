// The cup-tray step: a muffin tray and six paper cups slide in, and the player sets the cups into the tray's
// slots, one at a time, in any order and into any free slot. All the cups are offered at once; a cup taken
// sticks to the finger until it is released over a free slot (it is never sent back); the step ends a
// moment after the last cup, without the tile transition.
//
// Placed children, by name: `muffin_mc` (the tray; its slots `cup1`..`cup6` rest on frame 1 while free and
// play the cup being set in from frame 2), `cup1`..`cup6` (each with `hit`, the part tested against the
// slots, and its floor shadow `sh`), `hand_mc` (the hint), `loader_mc` (the progress clip, which stops
// itself at each stage).
//
// Public by name: `tweenfun` (the placement is over: count it), `nxtVar` (cups placed plus one).
// Everything the step does later holds it weakly: once the root has removed it, nothing calls back.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "props/prop.h"
#include "stage/clip.h"
#include "stage/content/class_registry.h"
#include "stage/event.h"
#include "steps/context.h"
#include "steps/step.h"

namespace steps {

struct CupTrayRow {
    double firstDelayMs = 1000;  // from construction to the slide-in
    double introSeconds = 1;
    stage::Point trayAt{339, 511};
    // Where each cup comes to rest, cup1 first.
    std::vector<stage::Point> cupsAt = {{776, 476}, {945, 476}, {1120, 476},
                                        {776, 578}, {945, 578}, {1120, 578}};
    stage::Point hintAt{956, 270};  // above the cups, while they are offered
    double hintAboveTray = 100;     // while a cup is held
    double placeMs = 300;           // from a cup set in to its count
    // From the last count to the step end: no tiles.
    StepEnd end{.beforeTilesMs = 0, .tiles = false, .afterTilesMs = 800};
    std::string pickSound = "click", placeSound = "AddSnd";
    Glow glow = Glow::White;
};

class CupTrayStep : public Step {
  public:
    static constexpr int kCups = 6;

    CupTrayStep(std::shared_ptr<const stage::Timeline> timeline, Context& context, const CupTrayRow& row,
                std::string className);
    void init() override;

    // ---- fields, public by name
    int nxtVar = 1;
    std::shared_ptr<stage::Clip> dummy_mc;  // the cup in hand; empty while the hand is free

    void tweenfun();

    std::shared_ptr<stage::Clip> cup(int n) const;
    std::shared_ptr<stage::Clip> slot(int n) const;
    std::shared_ptr<stage::Clip> tray() const;
    const CupTrayRow& row() const { return row_; }

  private:
    void startFun1();
    void startFun();
    void cupTakenFun(stage::Event& e);
    void itemfuns1(stage::Event& e);

    const CupTrayRow& row_;
};

// The progress clip: one stage per cup, each `kProgressStage` frames on from the last; it rests on frame 1
// and on each stage's last frame, and the step plays it on at every cup set in.
inline constexpr int kProgressStage = 5;
const props::FrameTable& cupTrayProgressTable();

}  // namespace steps
