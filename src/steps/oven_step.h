// The oven step: the oven flies in and the tray zooms in; the player opens the oven's door, drags the tray
// in, closes the door, turns the knob, waits while the countdown runs, switches the oven off, opens the door,
// drags the baked tray out onto its place and closes the door, which ends the step.
//
// The oven prop (`ovan`, props/oven_props.h) takes the taps on its door, knob and switch and calls the step
// back; the step owns the intro, the two drags, the hint hand, the blocker and the countdown.
//
// Placed children: `ovan` (with `bowlhit`, `place` and the baked tray `item2`), `item1` (the tray, with its
// floor shadow `sh`), `item3` (the baked tray on its place), `hand_mc`, `stop_mc` (covers the whole oven
// while the countdown runs), `time_txt`; a placed progress clip `loader_mc` stays hidden.
//
// Public by name, for the oven: `startfun`, `handfun1`, `timerfun`, `handfun2`, `startfun1`, `finalfun`,
// and the fields `str` and `tcount`. Everything the step does later holds it weakly.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/clip.h"
#include "stage/geometry.h"
#include "stage/scheduler.h"
#include "steps/context.h"
#include "steps/countdown.h"
#include "steps/step.h"

namespace steps {

struct OvenRow {
    double firstDelayMs = 10;   // construction to `startf`
    double introDelayMs = 500;  // `startf` to the oven's fly-in
    double flySeconds = 2;      // the oven's fly-in and the tray's zoom-in
    double trayDelayMs = 2000;  // fly-in to the tray's zoom-in
    bool blockFlyIn = false;    // the input blocker covers the screen while the oven flies in
    bool clickOnPress = true;   // "click" on every press of either tray
    double growSet = 0;  // the baked tray's scale at its pick-up: its scale plus this, then plus growBy
    double growBy = 0.1;
    double hintAbove = 200;
    int countdownFrom = 20;
    double tickMs = 300;
    double returnSeconds = 1;
    double knobX = 806, knobY = 386, switchX = 838, switchY = 386, placeX = 1086, placeY = 441;
    // The hint after either tray has gone in or out (by the door, to shut it), from the oven's place; the
    // hand touches the open door below it, across it here where that lies well on the door.
    stage::Point afterDrop{-150, -150};
    Glow glow = Glow::White;  // on the tray while it is offered
    StepEnd end;              // from `finalfun`
    // An oven that calls nothing when its door closes: the step ends when the baked tray is on its place.
    bool endOnPlace = false;
    StepEnd placeEnd{.beforeTilesMs = 1000, .afterTilesMs = 1000};
};

// The knob-and-switch oven of the later recipes: no click at the pick-ups, the knob and the switch hinted
// where that oven has them, the baked tray half as large again while carried; the step end as the recipe's
// table has it (500 ms, the tiles, 1000 ms).
inline constexpr OvenRow kKnobAndSwitchOven{
    .clickOnPress = false,
    .growSet = 0.4,
    .growBy = 0.1,
    .knobX = 785,
    .knobY = 388,
    .switchX = 815,
    .switchY = 391.5,
    .end = {.beforeTilesMs = 500, .tiles = true, .afterTilesMs = 1000}};

class OvenStep : public RowStep<OvenRow> {
  public:
    OvenStep(std::shared_ptr<const stage::Timeline> timeline, Context& context, const OvenRow& row,
             std::string className);
    void init() override;
    // A row that ends on the tray's place ends with its own waits.
    RowEnding rowEnding() const override { return {.stepEnd = row_.endOnPlace ? &row_.placeEnd : &row_.end}; }

    // ---- fields, public by name: `str`, `tcount`
    int str = 1;
    int nxtVar = 1;
    std::shared_ptr<stage::Clip> dummy_mc;
    int tcount = 20;

    // ---- what the oven calls
    void startfun();
    void handfun1();
    void timerfun();
    void handfun2();
    void startfun1();
    void finalfun();

    std::shared_ptr<stage::Clip> oven() const;
    std::shared_ptr<stage::Clip> tray() const;       // item1
    std::shared_ptr<stage::Clip> bakedTray() const;  // ovan.item2

  private:
    void startf();
    void twenf();
    void itemfun1(stage::Event& e);
    void itemfuns1(stage::Event& e);
    void dragfun(stage::Event& e);
    void hintOpenDoor();  // after either tray has gone in or out: the door to shut
    void baked();         // the countdown is over

    // `carry_` holds either tray (`dummy_mc`): the tray goes home after a miss, the baked tray stays on the
    // finger.
    Countdown countdown_;
    bool grown_ = false;
};

}  // namespace steps
