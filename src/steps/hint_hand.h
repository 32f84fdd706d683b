// The hint hand `hand_mc` that every step shows over the next thing to touch. The steps place it where their
// rows say; its art puts the fingertip on the thing, so the hand lies over what the finger must press, and
// the hand therefore never takes a press itself.
//
// A hint for a drag shows the drag: the hand's shown tip (the bobbing hand) slides from where the hand
// points to the target, over and over, until the hand is placed elsewhere or hidden.
//
// The hand has two poses. Mostly it stands above the thing and reaches down to it (its child `tip`), so that
// it covers little of the thing; a hint given at a small control itself (an oven's knob or switch) needs the
// fingertip on the hand's very place (its child `tip_on`, hidden until that pose is asked for).
//
// Content binds it by class name: a hand symbol with "class": "steps.hint_hand", a child `tip` and, where a
// step hints at controls, a hidden child `tip_on`; each tip has a child `fingertip`, where the finger
// touches.
#pragma once

#include <memory>

#include "stage/clip.h"
#include "stage/content/class_registry.h"
#include "stage/event.h"

namespace steps {

class HintHand : public stage::Clip {
  public:
    static constexpr const char* kClassName = "steps.hint_hand";
    // One round of the drag: a rest where the drag starts, the slide, a rest at the target.
    static constexpr int kRestFrames = 8, kSlideFrames = 30, kEndFrames = 12;

    enum class Reach { Below, OnPlace };

    explicit HintHand(std::shared_ptr<const stage::Timeline> timeline);
    std::string className() const override { return kClassName; }

    // The pose; a hand drawn without `tip_on` keeps reaching below. The pose is which tip shows, so a prop
    // that shows `tip_on` itself (the scoop bowl's toy) is seen here too.
    void setReach(Reach reach);
    Reach reach() const;
    // The shown pose's fingertip mark.
    stage::DisplayObjectPtr fingertip() const;
    // Moves the hand so that the shown pose's fingertip lands on `at`, in the hand's parent's space; a hand
    // without a fingertip mark (or off the display) stands at `at` itself.
    void moveFingertipTo(stage::Point at);

    // The fingertip slides by (dx, dy) from where the hand stands now, in the hand's parent's space.
    void showDrag(double dx, double dy);
    // Back to a plain pointing hand.
    void stopDrag();
    bool showingDrag() const { return dragging_; }

  private:
    void tick(stage::Event&);
    stage::DisplayObjectPtr shownTip() const;

    bool dragging_ = false;
    double dx_ = 0, dy_ = 0;
    double atX_ = 0, atY_ = 0;  // where the hand stood when the drag began
    int frame_ = 0;
};

// Binds the class (once per registry).
void registerHintHand(stage::ClassRegistry& registry);

}  // namespace steps
