// The cup-tray step: a muffin tray and six paper cups slide in, and the player sets the cups into the tray's
// slots, one at a time. Every cup still on the table is offered; a cup taken sticks to the finger until it is
// released over a slot that takes it (it is never sent back); the step ends a moment after the last cup.
// A row says which slots take a cup: any free one, or only the next in order 1 to 6, whose marker shows from
// the moment a cup is taken (steps/tray_slots.h).
//
// Placed children, by name: `muffin_mc` (the tray; its slots `cup1`..`cup6` rest on frame 1 while free and
// play the cup being set in from frame 2, each with its marker `toy`), `cup1`..`cup6` (each with `hit`, the
// part tested against the slots, and its floor shadow `sh`), `hand_mc` (the hint), `loader_mc` (the progress
// clip, which stops itself at each stage), `stop_mc` (the blocker, where the step has one: hidden
// throughout).
//
// Public by name: `tweenfun` (the placement is over: count it), `nxtVar` (cups placed plus one).
// Everything the step does later holds it weakly: once the root has removed it, nothing calls back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "props/prop.h"
#include "stage/clip.h"
#include "stage/content/class_registry.h"
#include "stage/event.h"
#include "steps/context.h"
#include "steps/recipe_table.h"
#include "steps/step.h"
#include "steps/tray_slots.h"

namespace steps {

struct CupTrayRow {
    double firstDelayMs = 1000;  // from construction to the slide-in
    double introSeconds = 1;
    stage::Point trayAt{339, 511};
    // Where each cup comes to rest, cup1 first.
    std::vector<stage::Point> cupsAt = {{776, 476}, {945, 476}, {1120, 476},
                                        {776, 578}, {945, 578}, {1120, 578}};
    // Only slot nxtVar takes a cup, slots 1 to 6 in turn (else any free slot, tested 1 to 6).
    bool slotsInOrder = false;
    stage::Point hintAt{956, 270};  // above the cups, while they are offered
    // At each offer, the hint this far above the first cup still on the table (instead of at hintAt).
    std::optional<double> hintAboveFirstCup;
    // Once the cup under the hint at hintAt has been set in, the hint there touches nothing: it goes this far
    // above the first cup still on the table instead.
    std::optional<double> hintAboveACupLeft;
    double hintAboveTray = 100;  // while a cup is held
    // Once the slot under the hint above the tray is filled, a cup let go there stays on the finger: the hint
    // goes this far above the first free slot instead.
    std::optional<double> hintAboveAFreeSlot;
    // While a cup is held, the hint this far above the slot to fill (instead of above the tray).
    std::optional<double> hintAboveSlot;
    // The cups are raised to the top at each offer, cup 1 first (else the cup taken is).
    bool raiseCupsAtOffer = false;
    double placeMs = 300;  // from a cup set in to its count
    // From the last count to the step end: no tiles.
    StepEnd end{.beforeTilesMs = 0, .tiles = false, .afterTilesMs = 800};
    std::string pickSound = "click", placeSound = "AddSnd";
    Glow glow = Glow::White;
};

// The tray that fills in order, for a row to start from: slot 1 first, marked from the take, the hint 150 px
// above the first cup on the table and 200 px above the slot to fill, no sound at a take; the end is the
// row's.
CupTrayRow slotsInOrderTray();

class CupTrayStep : public RowStep<CupTrayRow> {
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
    const TraySlots& slots() const { return slots_; }
    // The slot a cup goes into now (in order: the first free one; else nxtVar, which only counts).
    int slotToFill() const;

  private:
    void startFun1();
    void startFun();
    void cupTakenFun(stage::Event& e);
    void itemfuns1(stage::Event& e);
    void pointAtSlot();
    // Whether the hint's fingertip touches a cup still on the table.
    bool cupUnderHint() const;
    // While a cup is held: the hint above the tray, or above a free slot when the slot there is filled.
    void pointAtTray();

    const TraySlots slots_;
};

// The progress clip: one stage per cup, each `kProgressStage` frames on from the last; it rests on frame 1
// and on each stage's last frame, and the step plays it on at every cup set in.
inline constexpr int kProgressStage = 5;
const props::FrameTable& cupTrayProgressTable();
// The progress clip "<step>.loader" of every tray.
props::RecipeProps rowProps(const Rows<CupTrayRow>& rows);

}  // namespace steps
