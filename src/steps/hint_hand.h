// The hint hand `hand_mc` that every step shows over the next thing to touch. The steps place it where their
// rows say; its art puts the fingertip on the thing, so the hand lies over what the finger must press, and
// the hand therefore never takes a press itself.
//
// A hint for a drag shows the drag: the hand's `tip` child (the bobbing hand) slides from where the hand
// points to the target, over and over, until the hand is placed elsewhere or hidden.
//
// Content binds it by class name: a hand symbol with "class": "steps.hint_hand" and a child `tip`.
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

    explicit HintHand(std::shared_ptr<const stage::Timeline> timeline);
    std::string className() const override { return kClassName; }

    // The fingertip slides by (dx, dy) from where the hand stands now, in the hand's parent's space.
    void showDrag(double dx, double dy);
    // Back to a plain pointing hand.
    void stopDrag();
    bool showingDrag() const { return dragging_; }

  private:
    void tick(stage::Event&);

    bool dragging_ = false;
    double dx_ = 0, dy_ = 0;
    double atX_ = 0, atY_ = 0;  // where the hand stood when the drag began
    int frame_ = 0;
};

// Binds the class (once per registry).
void registerHintHand(stage::ClassRegistry& registry);

}  // namespace steps
