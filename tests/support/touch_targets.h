// How well a finger can hit what a screen offers it. A pressable target is a visible display object with a
// press listener (down, up, click, or over: a touch comes over what it lands on) or button mode; each is
// measured the way a touch reaches it: presses sampled on a grid across its box on the stage go through the
// stage's own routing (Stage::objectUnder), and a press reaches the target when the object under it is the
// target or inside it (the event bubbles to it).
//
//   auto found = testing_support::measureTouchTargets(game.stage());
//   EXPECT_EQ(testing_support::touchFailures(found), "");
//
// A child's finger needs a press area of at least 48 dp: about 95 stage px on a 6-inch phone, where the
// stage's 768 px height is some 390 dp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stage/display_object.h"
#include "stage/geometry.h"
#include "stage/stage.h"

namespace testing_support {

class HeadlessGame;

inline constexpr double kMinTouchSide = 95;

struct TouchMeasure {
    std::string path;  // dotted instance names from the stage ("#3" for an unnamed child)
    std::weak_ptr<const stage::DisplayObject> object;
    stage::Rect box;              // the target's box on the stage, cut to the stage
    double reachShare = 0;        // share of the box's presses that reach the target
    double square = 0;            // side of the largest square whose every press reaches it
    double holeShare = 0;         // share of the box missing it while enclosed by presses that reach it
    std::string coveredBy;        // what takes presses over the target's own drawing instead (empty: none)
    bool inBottomCorner = false;  // presses that reach it lie near a bottom corner (where wrists rest)
    bool background = false;      // a catch-all over most of the stage (listed, not held to the size)

    bool passes(double minSide = kMinTouchSide) const {
        return background || (square >= minSide && holeShare == 0 && coveredBy.empty());
    }
    // "path: 75x22 box at 10,700, 21 px square, 64% reached, holes 3%, covered by X, bottom corner"
    std::string describe() const;
};

struct TouchOptions {
    double grid = 4;                              // stage px between sampled presses
    const stage::DisplayObject* scope = nullptr;  // only targets inside this object (nullptr: the stage)
    double cornerSize = 120;                      // the bottom corners: squares of this side
};

// Every pressable target on the stage (inside `scope`) that shows some of itself on the stage, in display
// order, each measured.
std::vector<TouchMeasure> measureTouchTargets(const stage::Stage& stage, const TouchOptions& options = {});
// One target (need not be pressable itself: a clip whose child listens).
TouchMeasure measureTouchTarget(const stage::Stage& stage, const stage::DisplayObject& target,
                                const TouchOptions& options = {});

// One line per target that fails (empty when all pass).
std::string touchFailures(const std::vector<TouchMeasure>& measures, double minSide = kMinTouchSide);
// One line per target.
std::string touchReport(const std::vector<TouchMeasure>& measures);

// Every target that rests (no tween on it or a parent: one on its way is not offered yet), measured now.
std::vector<TouchMeasure> measureRestingTargets(stage::Stage& stage, const TouchOptions& options = {});
// Folds what was measured `now` into `worst`: a target met again keeps its worse look (a failure over a
// pass, a smaller square); a new one is added.
void keepWorst(std::vector<TouchMeasure>& worst, std::vector<TouchMeasure> now);

// What a step offers while it waits for the player, watched for `ms` of the game's time: every target
// measured each half second while the step takes presses (its blocker `stop_mc`, if any, is hidden) and the
// target rests (no tween on it or a parent), the worst look of each kept.
std::vector<TouchMeasure> watchTouchOffers(HeadlessGame& game, const stage::DisplayObject& step, double ms);

// The object's dotted path from the stage.
std::string stagePath(const stage::DisplayObject& obj);

}  // namespace testing_support
