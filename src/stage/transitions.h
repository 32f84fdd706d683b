// Screen transitions: how a screen, a panel or a prop arrives. Each is one tween of the Tweener, so the
// tween rules hold for them too (replacing, kill, killTweensOf, completions as error boundaries), and the
// returned id can be killed like any tween.
//
//  - iris-in: the target grows from nothing to its scale about the centre of its own bounds, which stays
//    where it is all along (x and y move with the scale); quadratic unless the screen asks for elastic;
//  - fly-in: the target comes from a start point, by default just off one side of the stage, to its place;
//  - zoom-in: the target grows from nothing to its scale about its own origin.
// The end values are the ones the target has when the transition starts; it shows its start values at once.
#pragma once

#include <functional>

#include "stage/display_object.h"
#include "stage/geometry.h"
#include "stage/tween.h"

namespace stage {

enum class Side { Left, Right, Top, Bottom };

TweenId irisIn(Tweener& tweens, const DisplayObjectPtr& target, double seconds = 1.0,
               Ease easing = Ease::QuadOut, std::function<void()> onComplete = {});

TweenId flyIn(Tweener& tweens, const DisplayObjectPtr& target, Side from, double seconds = 2.0,
              Ease easing = Ease::ElasticInOut, std::function<void()> onComplete = {});
// From a given position (in the target's parent space, as x and y are).
TweenId flyInFrom(Tweener& tweens, const DisplayObjectPtr& target, Point start, double seconds = 2.0,
                  Ease easing = Ease::ElasticInOut, std::function<void()> onComplete = {});

TweenId zoomIn(Tweener& tweens, const DisplayObjectPtr& target, double seconds = 2.0,
               Ease easing = Ease::ElasticInOut, std::function<void()> onComplete = {});

// The position (x, y in the parent's space) at which the target's stage bounds lie just outside the stage on
// `side`, at the same height (left, right) or the same x (top, bottom) as now.
Point offStagePosition(const DisplayObject& target, Side side);

}  // namespace stage
