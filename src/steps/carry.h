// Carry and return: the one item a step holds at a time. Taking an item notes its home and lifts it: its
// floor shadow hides, it comes to the top of its parent, it may turn, and it follows the finger (locked to
// its centre, or keeping the offset it had). From there the template decides what a release does; Carry
// does the moves that every template shares:
//  - put down: it stops following where the finger let it go, still the one in hand (a drop the template
//    looks at before it decides);
//  - stow: a prop takes over (the item hides and stops following; it is still the one in hand);
//  - hand back: the prop is done and the item is under the finger again, dragged from where it was let go,
//    so a finger that moved meanwhile keeps that distance;
//  - go home: a release the template does not take sends it back in a glide, where it gets its shadow back;
//  - let go: nothing is held any more.
// Completions of the glide hold their owner (the step) weakly.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "stage/clip.h"
#include "stage/geometry.h"
#include "stage/stage.h"

namespace steps {

class Carry {
  public:
    struct Take {
        // Put at the finger first (the item jumps under it), as the templates whose items are small do.
        bool atPointer = false;
        bool lockCentre = true;
        std::optional<double> angle;  // none keeps the item's angle
        std::string shadow = "sh";    // the child hidden while carried; empty keeps it
        // A shadow the caller found itself (a row names its items' shadows): when set, it is the one
        // hidden, instead of `shadow`.
        stage::DisplayObjectPtr shadowOf;
    };

    explicit Carry(stage::Stage& stage) : stage_(stage) {}

    void take(const stage::ClipPtr& item, const Take& how);
    // It stops following the finger and stays where it was let go; it is still in hand.
    void putDown();
    // The item hides and stops following the finger; it is still in hand.
    void stow();
    // Back under the finger: shown, on top, turned to `angle` (none keeps it), at `frame` (0 keeps it).
    // `keepLetGoOffset`: the drag starts before the item is put at the finger, so the finger's next move
    // takes it back to the distance it had when it was let go; without it the item stays under the finger.
    void handBack(std::optional<double> angle, int frame = 0, bool keepLetGoOffset = true);
    // Glides home in `seconds`; on arrival it is on top with its shadow back, and then `arrived` runs
    // while `owner` lives. Nothing is held from the start of the glide.
    void goHome(double seconds, std::function<void()> arrived, std::weak_ptr<const void> owner);
    // Stops the drag and forgets the item (it stays where it is, as it is).
    void letGo();

    const stage::ClipPtr& held() const { return held_; }
    bool holding() const { return held_ != nullptr; }
    stage::Point home() const { return home_; }

  private:
    stage::Point pointerIn(const stage::DisplayObject& item) const;
    void raise(const stage::ClipPtr& item) const;

    stage::Stage& stage_;
    stage::ClipPtr held_;
    stage::Point home_{};
    stage::DisplayObjectPtr shadow_;
};

}  // namespace steps
