/*
 * Gives the step templates their common moves: timed callbacks, tweens, the hint hand, the
 * blocker, hover glow and the step end. Timed work goes through the stage's scheduler and tweens
 * with a weak hold on the step, so it lapses once the step is gone. Sounds, glow and the gesture
 * overlay go through the root looked up at each call, and do nothing while there is none.
 * Positions are in the step's own coordinates, so stage points pass through `globalToLocal` first.
 */
#include "steps/step.h"

#include "props/prop.h"
#include "stage/stage.h"
#include "steps/hint_hand.h"

namespace steps {
namespace {

stage::DisplayObjectPtr targetOf(const stage::Event& e) {
    auto* obj = dynamic_cast<stage::DisplayObject*>(e.currentTarget);
    return obj ? obj->self() : nullptr;
}

}  // namespace

Step::Step(std::shared_ptr<const stage::Timeline> timeline, Context& context, std::string className)
    : Clip(std::move(timeline)), context_(context), carry_(context.stage()) {
    setClassName(std::move(className));
    // The hint stands where the finger goes: from the start, a press on it goes to what lies under it.
    if (auto h = hand()) {
        h->setMouseEnabled(false);
        h->setMouseChildren(false);
    }
}

stage::DisplayObjectPtr Step::root() const { return props::rootOf(*this); }

// Since `fn` runs only under the lock, it may use the step's members; if the step has gone first,
// it is dropped without a call.
void Step::after(double ms, std::function<void()> fn) {
    std::weak_ptr<stage::DisplayObject> weak = self();
    context_.stage().scheduler().delay(
        ms,
        [weak, fn = std::move(fn)] {
            if (auto held = weak.lock()) fn();  // held: the step outlives its own callback
        },
        weak);
}

void Step::tweenTo(const stage::DisplayObjectPtr& obj, double seconds, const stage::TweenTo& to,
                   std::function<void()> done, stage::Ease ease) {
    if (!obj) {
        // A missing child must not stall the step: it goes on as if the child had arrived.
        if (done) after(seconds * 1000, std::move(done));
        return;
    }
    std::function<void()> complete;
    // An empty `done` must leave `complete` empty too: wrapped, it would look callable and throw
    // when the tween called it.
    if (done) {
        complete = [weak = std::weak_ptr<stage::DisplayObject>(self()), done = std::move(done)] {
            if (auto held = weak.lock()) done();
        };
    }
    context_.stage().tweens().to(obj, seconds, to, ease, std::move(complete));
}

void Step::raise(const stage::DisplayObjectPtr& obj) {
    // The parent check matters: `addChild` on an object nested in another clip would pull it out
    // of that clip into the step.
    if (obj && obj->parent() == this) addChild(obj);
}

void Step::returnUsed(const stage::ClipPtr& it, std::optional<stage::Point> from, int frame,
                      stage::Point home, double seconds, std::function<void()> done) {
    // Unlike `tweenTo` with a missing child, a null item drops `done`, so nothing that must happen
    // may hang on it.
    if (!it) return;
    it->setRotation(0);
    it->gotoAndStop(frame);
    raise(it);
    it->setVisible(true);
    if (from) it->setPosition(from->x, from->y);
    it->setButtonMode(false);
    tweenTo(it, seconds, {.x = home.x, .y = home.y}, std::move(done));
}

void Step::onFinger(const stage::DisplayObjectPtr& obj) {
    if (!obj) return;
    // The pointer is converted to the step's space, so `obj` has to be a direct child to land
    // under the finger.
    const auto p = globalToLocal(context_.stage().pointer());
    obj->setPosition(p.x, p.y);
    obj->setVisible(true);
    obj->startDrag(true);
}

void Step::placeHand(double x, double y) {
    auto h = hand();
    if (!h) return;
    h->setVisible(true);
    raise(h);
    h->setPosition(x, y);
    // The hint shows where to press; a press on it goes to what lies under it.
    h->setMouseEnabled(false);
    h->setMouseChildren(false);
    if (auto* hint = dynamic_cast<HintHand*>(h.get())) {
        // Placing the hand resets how it points, so a reach or a carry has to be set after this
        // call, as `placeHandOn` and `placeHandForCarry` do.
        hint->stopDrag();
        hint->setReach(HintHand::Reach::Below);
    }
}

void Step::placeHandOn(double x, double y) {
    placeHand(x, y);
    if (auto* hint = dynamic_cast<HintHand*>(hand().get())) hint->setReach(HintHand::Reach::OnPlace);
}

void Step::placeHandForCarry(const stage::DisplayObject& item, double above,
                             const stage::DisplayObjectPtr& target) {
    placeHandForCarry(stage::Point{item.x(), item.y()}, above, target);
}

void Step::placeHandForCarry(stage::Point from, double above, const stage::DisplayObjectPtr& target) {
    placeHand(from.x, from.y - above);
    auto* hint = dynamic_cast<HintHand*>(hand().get());
    if (!hint || !target || !parent()) return;
    // The slide is measured from the item, not from the raised hand. With an item at (100, 200),
    // `above` 80 and a target centred at (400, 260), the hand stands at (100, 120) and slides by
    // (300, 60).
    const auto to = globalToLocal(target->stageBounds().centre());
    hint->showDrag(to.x - from.x, to.y - from.y);
}

void Step::slideHandTo(const stage::DisplayObjectPtr& target) {
    auto* hint = dynamic_cast<HintHand*>(hand().get());
    // Starts from the fingertip as it now stands, so the hand must be placed first; without a
    // fingertip nothing slides.
    const auto tip = fingertipOnStage();
    if (!hint || !tip || !target || !parent()) return;
    const auto from = globalToLocal(*tip);
    const auto to = globalToLocal(target->stageBounds().centre());
    hint->showDrag(to.x - from.x, to.y - from.y);
}

std::optional<stage::Point> Step::fingertipOnStage() const {
    auto* hint = dynamic_cast<HintHand*>(hand().get());
    auto tip = hint ? hint->fingertip() : nullptr;
    if (!tip) return std::nullopt;
    return tip->stageBounds().centre();
}

void Step::hideHand() {
    if (auto h = hand()) h->setVisible(false);
}

void Step::blocker(bool shown) {
    auto b = child("stop_mc");
    if (!b) return;
    b->setVisible(shown);
    // Raised at each showing, to cover children raised since the last one. A child raised
    // afterwards lies above the blocker, so raise items first.
    if (shown) raise(b);
}

void Step::armGlow(const stage::DisplayObjectPtr& item, Glow glow) {
    if (!item) return;
    auto me = selfAs<Step>();
    if (glow == Glow::Blue) {
        item->on(stage::events::MOUSE_OVER, me, &Step::glowOverBlue);
        item->on(stage::events::MOUSE_OUT, me, &Step::glowOutBlue);
    } else if (glow == Glow::White) {
        item->on(stage::events::MOUSE_OVER, me, &Step::glowOverWhite);
        item->on(stage::events::MOUSE_OUT, me, &Step::glowOutWhite);
    }
}

stage::ClipPtr Step::listenerClip(const stage::Event& e) {
    // `currentTarget` is the object whose listener is running, so a press on a part inside an item
    // still yields the item.
    auto* clip = dynamic_cast<stage::Clip*>(e.currentTarget);
    return clip ? clip->selfAs<stage::Clip>() : nullptr;
}

void Step::disarmGlow(const stage::DisplayObjectPtr& item, Glow glow) {
    if (!item) return;
    // Both pairs come off whatever `glow` says; `glow` only picks which shown glow is cleared
    // below.
    item->off(stage::events::MOUSE_OVER, this, &Step::glowOverBlue);
    item->off(stage::events::MOUSE_OUT, this, &Step::glowOutBlue);
    item->off(stage::events::MOUSE_OVER, this, &Step::glowOverWhite);
    item->off(stage::events::MOUSE_OUT, this, &Step::glowOutWhite);
    // With the out listeners gone, an item disarmed under the pointer would keep its glow, so it
    // is cleared here.
    if (Root* r = rootApi()) {
        if (glow == Glow::Blue) r->glowOut(item);
        if (glow == Glow::White) r->glowOut1(item);
    }
}

void Step::glowOverBlue(stage::Event& e) {
    if (Root* r = rootApi()) r->glowOver(targetOf(e));
}
void Step::glowOutBlue(stage::Event& e) {
    if (Root* r = rootApi()) r->glowOut(targetOf(e));
}
void Step::glowOverWhite(stage::Event& e) {
    if (Root* r = rootApi()) r->glowOver1(targetOf(e));
}
void Step::glowOutWhite(stage::Event& e) {
    if (Root* r = rootApi()) r->glowOut1(targetOf(e));
}

void Step::sound(const std::string& soundId) {
    if (Root* r = rootApi()) r->playSound(soundId);
}

void Step::gestureHint(int frame, const std::string& animatedChild) {
    if (Root* r = rootApi()) r->showGestureHint(frame, animatedChild);
    // Outside the root check: the demonstration is shown even when there is no root to show the
    // overlay.
    showDemo(frame);
}

void Step::hideGestureHint() {
    if (Root* r = rootApi()) r->hideGestureHint();
    demo_.hide();
}

void Step::showDemo(int hintFrame) { demo_.show(*this, context_.library, hintFrame); }

// The `steps::` prefix is needed, as the member of the same name hides the free function.
// `recipe_` is read now, so `setRecipe` must have run before.
void Step::endStep(const StepEnd& end) { steps::endStep(context_.stage().scheduler(), self(), recipe_, end); }

}  // namespace steps
