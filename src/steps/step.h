// What every step stands on: a clip made by the step loop from its class name, with the recipe it belongs to
// (set by the recipe's table), and the helpers each template needs:
//  - delays and tweens whose completions hold the step weakly: once the root has removed a step and let it
//    go, none of its late delays or tween completions calls back into it (listeners hold their owner weakly
//    already, in the runtime);
//  - the one item in hand (steps/carry.h), and a used item's way home;
//  - the hint hand `hand_mc`, the input blocker `stop_mc`, raising a child to the top;
//  - the hover glow armed on an item's over and out (the blue pair or the white pair of the root);
//  - the gesture-hint overlay and sounds, through the root's interface;
//  - the one step end (steps/step_end.h).
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "stage/clip.h"
#include "stage/tween.h"
#include "steps/carry.h"
#include "steps/context.h"
#include "steps/end_screen.h"
#include "steps/gesture_demo.h"
#include "steps/root.h"
#include "steps/step_end.h"

namespace steps {

// How a step's row ends it: the step end with its waits, or the recipe's end screen (then no step end).
struct RowEnding {
    const StepEnd* stepEnd = nullptr;
    const EndScreenRow* endScreen = nullptr;
};

// Which of the root's two hover glows a template's items take.
enum class Glow { Blue, White, None };

class Step : public stage::Clip {
  public:
    Step(std::shared_ptr<const stage::Timeline> timeline, Context& context, std::string className);

    // The recipe whose step end this step calls (its table sets it when it makes the step).
    int recipe() const { return recipe_; }
    void setRecipe(int recipe) { recipe_ = recipe; }

    // The root above the step (nullptr off the root), as a clip and through the steps' interface.
    stage::DisplayObjectPtr root() const;
    Root* rootApi() const { return rootOf(*this); }
    stage::DisplayObjectPtr hand() const { return child("hand_mc"); }

    // The recipe's gesture demonstrations (its table sets them when it makes the step): shown beside the
    // gesture-hint overlay's frames that have one.
    void setDemos(Demos demos) { demo_.setDemos(std::move(demos)); }
    stage::ClipPtr shownDemo() const { return demo_.shown(); }

    // The end the step's row gives it (none where the step has no row of its own).
    virtual RowEnding rowEnding() const { return {}; }

  protected:
    Context& context_;
    // The one item the step holds at a time (the templates that carry use it).
    Carry carry_;

    // `fn` after `ms`, while the step is alive.
    void after(double ms, std::function<void()> fn);
    // A tween whose completion runs only while the step is alive.
    void tweenTo(const stage::DisplayObjectPtr& obj, double seconds, const stage::TweenTo& to,
                 std::function<void()> done = {}, stage::Ease ease = stage::Ease::QuadOut);

    // A child of the step moved to the top of it.
    void raise(const stage::DisplayObjectPtr& obj);
    // A used item comes back: turned straight, at its used look `frame`, on top, shown at `from` (none: where
    // it is) and no longer a button, it glides `seconds` to `home`; then `done`, while the step lives.
    void returnUsed(const stage::ClipPtr& it, std::optional<stage::Point> from, int frame, stage::Point home,
                    double seconds, std::function<void()> done);
    // A child of the step put under the finger, its centre on it, shown and following the pointer.
    void onFinger(const stage::DisplayObjectPtr& obj);
    // The hint hand shown at a place, above everything, reaching down to the thing below it; hidden.
    void placeHand(double x, double y);
    // The hint hand with its fingertip on the place itself: for a hint given at a small control.
    void placeHandOn(double x, double y);
    // The hint hand `above` px over an item to carry, showing the carry: its fingertip slides over and over
    // from the item to the middle of `target`, until the hand is placed elsewhere or hidden. Without a
    // target it only points.
    void placeHandForCarry(const stage::DisplayObject& item, double above,
                           const stage::DisplayObjectPtr& target);
    // The same from a point of the step (where a box holds what it hands out).
    void placeHandForCarry(stage::Point from, double above, const stage::DisplayObjectPtr& target);
    // The hand, placed, shows a carry from where its fingertip touches to the middle of `target`.
    void slideHandTo(const stage::DisplayObjectPtr& target);
    // Where the hint hand's shown fingertip touches, on the stage; none for a hand drawn without a fingertip.
    std::optional<stage::Point> fingertipOnStage() const;
    void hideHand();
    // The input blocker: shown above everything while items are exchanged.
    void blocker(bool shown);

    // The root's hover glow on an item's pointer over and out, or off again (and that glow taken away; with
    // Glow::None the item keeps what hovering gave it).
    void armGlow(const stage::DisplayObjectPtr& item, Glow glow);
    void disarmGlow(const stage::DisplayObjectPtr& item, Glow glow);
    // An item on offer: the hand cursor over it, `onPress` on a press (the step held weakly, as every
    // listener holds it) and the hover glow.
    template <class S>
    void offer(const stage::DisplayObjectPtr& item, void (S::*onPress)(stage::Event&), Glow glow) {
        if (!item) return;
        item->setButtonMode(true);
        item->on(stage::events::MOUSE_DOWN, selfAs<S>(), onPress);
        armGlow(item, glow);
    }
    // The clip whose own listener hears `e` (the pressed item); none when that is not a clip.
    static stage::ClipPtr listenerClip(const stage::Event& e);

    void sound(const std::string& soundId);
    void gestureHint(int frame, const std::string& animatedChild = "dis");
    void hideGestureHint();
    // The demonstration of an overlay frame alone (0: none), for a step that shows the overlay itself.
    void showDemo(int hintFrame);

    // The step end of the step's recipe, as the row says.
    void endStep(const StepEnd& end);

  private:
    void glowOverBlue(stage::Event& e);
    void glowOutBlue(stage::Event& e);
    void glowOverWhite(stage::Event& e);
    void glowOutWhite(stage::Event& e);

    int recipe_ = 0;
    GestureDemo demo_;
};

// A step of a template made from one row of it: the recipe's table keeps the row for the game's life, and
// the step reads it as `row_`.
template <class Row>
class RowStep : public Step {
  public:
    RowStep(std::shared_ptr<const stage::Timeline> timeline, Context& context, const Row& row,
            std::string className)
        : Step(std::move(timeline), context, std::move(className)), row_(row) {}

    const Row& row() const { return row_; }

    // A row's `end` is its step end or its end screen, by its type.
    RowEnding rowEnding() const override {
        if constexpr (requires {
                          { row_.end } -> std::same_as<const StepEnd&>;
                      }) {
            return {.stepEnd = &row_.end};
        } else if constexpr (requires {
                                 { row_.end } -> std::same_as<const EndScreenRow&>;
                             }) {
            return {.endScreen = &row_.end};
        } else {
            return {};
        }
    }

  protected:
    const Row& row_;
};

}  // namespace steps
