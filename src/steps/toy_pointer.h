// The toy pointer and its attention shake: two cues the bowl steps add to the hint hand. The toy (a placed
// child `toy`) slides beside the thing on offer; while an item waits to be picked up it jitters briefly every
// two seconds, so a child who has not spotted it yet sees something move. At most one attention interval
// runs; a press stops it, a new offer starts it afresh.
//
// Everything the toy starts (its interval, its per-frame shake) holds its owner, the step, weakly.
#pragma once

#include <functional>
#include <memory>

#include "stage/display_object.h"
#include "stage/scheduler.h"
#include "steps/context.h"
#include "steps/jitter.h"

namespace steps {

class ToyPointer {
  public:
    static constexpr double kAttentionMs = 2000;
    static constexpr int kShakeTicks = 10;
    static constexpr double kShakeCap = 30;
    // Where the toy waits while items are exchanged: beyond the right edge of the stage.
    static constexpr double kOutX = 1639, kOutY = 520, kOutSeconds = 0.5;

    // `waiting` names the item the attention shake is for, at the moment each shake starts.
    ToyPointer(Context& context, std::function<stage::DisplayObjectPtr()> waiting);
    ~ToyPointer();
    ToyPointer(const ToyPointer&) = delete;
    ToyPointer& operator=(const ToyPointer&) = delete;

    // The step the toy belongs to (held weakly) and its toy child.
    void attach(std::weak_ptr<const void> owner, std::weak_ptr<stage::DisplayObject> toy);

    // Fully shown, sliding to (x + dx, y + dy) of `thing` in `seconds`, or as near it as keeps the whole toy
    // on the stage.
    void pointAt(const stage::DisplayObject& thing, double dx, double dy, double seconds);
    // Fades out while it slides off to the right.
    void out();
    // Fades out where it is.
    void fade(double seconds);

    // The repeating attention shake, restarted; stopped.
    void startAttention();
    void stopAttention();
    bool attentionRunning() const;
    // One attention shake now, on the waiting item.
    void shakeNow();
    // A shake in progress on `thing` ends where it stands (a finger has taken it).
    void stopShake(const stage::DisplayObjectPtr& thing);
    bool shaking(const stage::DisplayObject& thing) const { return jitter_.shaking(thing); }

  private:
    // How close the stick comes to the item's edge, the shortest stick worth showing, how far it reaches back
    // under the arrow (which nudges 14 px along it), and its picture's width.
    static constexpr double kStickGap = 10, kStickMin = 16, kStickTucked = 24, kStickArt = 100;
    // The shortest stick that ends in its own arrowhead: on a shorter one the two heads stand so close that
    // they read as one double arrow, so it ends plain.
    static constexpr double kStickTipFrom = 90;

    void frame();
    void reach(stage::DisplayObject& toy, const stage::DisplayObject& thing, stage::Point at);

    Context& context_;
    std::function<stage::DisplayObjectPtr()> waiting_;
    std::weak_ptr<const void> owner_;
    std::weak_ptr<stage::DisplayObject> toy_;
    Jitter jitter_;
    stage::TimerId interval_ = 0;
    bool ticking_ = false;
};

}  // namespace steps
