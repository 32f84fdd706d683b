// The roll step: the player takes the rolling pin and rolls the dough flat with quick strokes up and down.
// Every move of the pin while the finger goes faster than `minSpeed` pixels a frame, up or down, rolls the
// dough (and the progress bar with it) one frame on; slow strokes and sideways moves do nothing. At the
// dough's last frame the pin vanishes and the step ends with the tiles. The pin rolls only inside the roll
// box: at its edge it stops and waits there until the finger comes back inside.
//
// Placed children, by name: `bowl` (the board that holds the dough `bowl.cake`, one frame per bit of
// rolling), `item2` (the pin, with its floor shadow `shadow2`), `item1` (slides in too but is never
// offered), `hand_mc` (the hint), `loader_mc` (the progress bar).
//
// Public by name: `startFun`, `repeatfun`, `tweenfun` (the names every drag step shares) and `ySpeed`.
// Everything the step does later (delays, tween completions, listeners) holds it weakly: once the root has
// removed it, nothing calls back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kessa/rows.h"
#include "stage/clip.h"
#include "stage/content/class_registry.h"
#include "stage/event.h"
#include "stage/geometry.h"
#include "steps/context.h"
#include "steps/step.h"

namespace kessa {

struct RollRow {
    double firstDelayMs = 100;
    stage::Point bowlAt{673, 514};  // 2 s, elastic in-out
    double bowlSeconds = 2;
    stage::Point item1At{1085, 387};  // then 1 s
    stage::Point toolAt{193, 499};    // then 1 s, then the pin is offered
    double slideSeconds = 1;
    double hintAbove = 130;      // above the offered pin
    double hintAtBowlDy = -100;  // above the board while the pin is in hand
    steps::Glow glow = steps::Glow::Blue;
    std::string pickSound = "click";
    int approachHintFrame = 5;  // the gesture hint when the pin in hand first meets the dough
    int releaseHintFrame = 5;   // ... and when it is let go over the dough
    // The pin rolls only strictly inside this box; at an edge it parks `parkInset` inside it.
    double boxLeft = 400, boxTop = 350, boxRight = 900, boxBottom = 600;
    double parkInset = 10;
    double minSpeed = 20;  // pixels a display frame, up or down; this much or less does not roll
    // Strokes that do not roll (too slow, or sideways) are shown the way: after the finger has gone this far
    // on the dough without rolling it, the hint hand comes onto the board and makes `cueStrokes` quick
    // strokes up and down, each half `cueHalfSeconds` long and `cueStroke` high. A stroke that rolls takes
    // the hand away.
    double slowCueTravel = 300;
    int cueStrokes = 3;
    double cueStroke = 70;
    double cueHalfSeconds = 0.1;  // 700 px a second: as quick as a stroke that rolls
    int endFrame = 60;
    double finishDelayMs = 100;  // from the last roll to the pin being put away
    double againDelayMs = 500;   // then the progress bar goes, then the usual end
    double returnSeconds = 1;
    steps::StepEnd end;  // 500 ms, the tiles, 800 ms, removefun1
};

class RollStep : public steps::RowStep<RollRow> {
  public:
    using RowStep::RowStep;
    void init() override;

    // ---- fields
    int nxtVar = 2;                         // the pin is the only item ever offered
    int str = 0;                            // the number of the item taken
    std::shared_ptr<stage::Clip> dummy_mc;  // the pin in hand; empty while the hand is free
    double oldY = 0, newY = 0;
    double ySpeed = 0;  // the finger's vertical move over the last frame; 0 until measured (slow)

    // ---- public by name
    void startFun();
    void repeatfun();
    void tweenfun();

    std::shared_ptr<stage::Clip> tool() const;
    std::shared_ptr<stage::Clip> cake() const;
    std::shared_ptr<stage::Clip> loader() const;
    stage::DisplayObjectPtr shadow() const;

    // What the player can see of the gesture: rolling is armed, the pin waits at the box's edge.
    bool rolling() const;
    // Whether the pin's box meets the dough's.
    bool cakeMeetsTool() const;
    bool parked() const;
    bool finished() const { return finished_; }
    // The hand shows the quick strokes that roll (after strokes that did not).
    bool showingStrokes() const { return strokesShown_; }

  private:
    void twenf();
    void itemfun1(stage::Event& e);
    void itemmovefun1(stage::Event& e);
    void itemfuns1(stage::Event& e);
    void mousespeed(stage::Event& e);
    void rollfun(stage::Event& e);
    void overfun(stage::Event& e);
    void dragfun(stage::Event& e);
    void againfun();

    void armRolling();
    void disarmRolling();
    void park();
    bool insideBox(stage::Point p) const;
    stage::Point pointer() const;
    void gestureHint(int frame);
    void notRolled(stage::Point at);
    void showStrokes();
    void nextStroke();
    void stopStrokes();
    stage::DisplayObjectPtr root() const;

    // `carry_` holds the pin (`dummy_mc`), taken under the finger and sent home after a miss.
    bool finished_ = false;
    // The finger's place at the last move over the pin, the way it went since the last roll, and the halves
    // of the hand's strokes still to make.
    std::optional<stage::Point> lastMove_;
    double unrolled_ = 0;
    int cueHalves_ = 0;
    bool strokesShown_ = false;
};

// The rows by class name, for tests.
const std::vector<std::pair<std::string, const RollRow*>>& rollRows();
// Binds kessa.level16 .. kessa.level18 and the props their content holds.
void registerRollSteps(stage::ClassRegistry& registry, steps::Context& context);

}  // namespace kessa
