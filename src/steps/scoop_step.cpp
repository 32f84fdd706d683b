/*
 * Runs a step in which a tool is dipped into a bowl or tapped, and its load goes into cups, box
 * portions or one tin. twenf() brings the parts in and startfun() offers an item; itemfun1() picks
 * it up, and itemfuns1() judges each release by the tool's frame, 1 for empty and any other for
 * full. A drop that lands stows the tool, and func1() or truefun() hands it back full or empty.
 * `dummy_mc` is the item in hand, `count` the loads delivered, and successfun() checks after each
 * load whether the step is done.
 */
#include "steps/scoop_step.h"

#include "props/prop.h"
#include "stage/log.h"
#include "stage/stage.h"
#include "steps/item_number.h"

namespace steps {

using stage::Clip;
using stage::DisplayObjectPtr;

ScoopStep::ScoopStep(std::shared_ptr<const stage::Timeline> timeline, Context& context, const ScoopRow& row,
                     std::string className)
    : RowStep(std::move(timeline), context, row, std::move(className)),
      mix_(mixVar, row.mixFirst ? std::vector<int>{row.mixFirst->mixEndFrame} : std::vector<int>{}) {}

void ScoopStep::init() {
    auto& m = members();
    m.exposeOps(this, {{"twenf", &ScoopStep::twenf},
                       {"startfun", &ScoopStep::startfun},
                       {"func1", &ScoopStep::func1},
                       {"truefun", &ScoopStep::truefun},
                       {"funcV", &ScoopStep::funcV},
                       {"mixCallFun", &ScoopStep::mixCallFun}});
    m.exposeFields(
        {{"count", &count}, {"nxtVar", &nxtVar}, {"str", &str}, {"myvar", &myvar}, {"mixVar", &mixVar}});

    // The container is offered first; mixEnded() sets `nxtVar` to 1 so that the tool follows.
    if (row_.mixFirst) {
        nxtVar = row_.mixFirst->container;
        if (auto b = box()) b->gotoAndStop(1);  // the box rests unmixed until the container is in
    }
    blocker(false);
    if (auto t = tool()) t->gotoAndStop(1);
    dummy_mc.reset();
    // Without the pop-in the scales are left alone, and twenf() goes straight to startfun().
    if (!row_.popIn) {
        after(0, [this] { twenf(); });
        return;
    }
    // The editor's scales are noted before each part shrinks to nothing, to pop in again at the intro.
    const std::pair<DisplayObjectPtr, std::pair<double*, double*>> parts[] = {
        {bowl(), {&bx, &by}}, {tool(), {&bx1, &by1}}, {box(), {&bx2, &by2}}};
    // In the order of `parts`, for the log line about a missing part.
    const char* names[] = {"bowl", "item1", "box"};
    int i = 0;
    for (const auto& [obj, scales] : parts) {
        if (!obj) {
            stage::log("[" + className() + "] no " + names[i]);
        } else {
            *scales.first = obj->scaleX();
            *scales.second = obj->scaleY();
            obj->setScaleX(0);
            obj->setScaleY(0);
        }
        ++i;
    }
    after(row_.firstDelayMs, [this] { twenf(); });
}

// ---- children

std::shared_ptr<Clip> ScoopStep::tool() const { return item(1); }
std::shared_ptr<Clip> ScoopStep::item(int n) const {
    return std::dynamic_pointer_cast<Clip>(child("item" + std::to_string(n)));
}
std::shared_ptr<Clip> ScoopStep::bowl() const { return std::dynamic_pointer_cast<Clip>(child("bowl")); }
std::shared_ptr<Clip> ScoopStep::box() const { return std::dynamic_pointer_cast<Clip>(child("box")); }
std::shared_ptr<Clip> ScoopStep::loader() const {
    return std::dynamic_pointer_cast<Clip>(child("loader_mc"));
}
// The row's form decides the child's name: cup 2 is `obj2` in a box of portions and `c2` in the
// other forms.
std::shared_ptr<Clip> ScoopStep::cup(int n) const {
    auto b = box();
    if (!b) return nullptr;
    const std::string prefix = row_.form == ScoopForm::BoxPortions ? "obj" : "c";
    return std::dynamic_pointer_cast<Clip>(b->child(prefix + std::to_string(n)));
}
// A number outside 1 to kMaxCups reads as not filled, and setCupFlag() ignores it. A row's `cups`
// must therefore stay within kMaxCups, or a cup beyond it could be chosen again after it was
// filled.
bool ScoopStep::cupFlag(int n) const {
    const std::array<const bool*, kMaxCups> flags = {&fr1, &fr2, &fr3, &fr4, &fr5, &fr6};
    return n >= 1 && n <= kMaxCups && *flags[static_cast<size_t>(n - 1)];
}
void ScoopStep::setCupFlag(int n) {
    const std::array<bool*, kMaxCups> flags = {&fr1, &fr2, &fr3, &fr4, &fr5, &fr6};
    if (n >= 1 && n <= kMaxCups) *flags[static_cast<size_t>(n - 1)] = true;
}

// ---- the flow

void ScoopStep::twenf() {
    if (!row_.popIn) {
        startfun();
        return;
    }
    auto& tweens = context_.stage().tweens();
    std::weak_ptr<ScoopStep> weak = selfAs<ScoopStep>();
    // Each part pops in when the one before it is in; a missing part passes its turn on at once.
    auto popIn = [&tweens](const DisplayObjectPtr& obj, double seconds, double sx, double sy,
                           std::function<void()> next) {
        if (!obj) {
            next();
            return;
        }
        tweens.to(obj, seconds, {.scaleX = sx, .scaleY = sy}, stage::Ease::QuadOut, std::move(next));
    };
    // Bowl, tool and box follow one another through nested callbacks. Each locks the weak pointer
    // again, so the chain ends quietly when the step has gone in the meantime.
    popIn(bowl(), row_.bowlInSeconds, bx, by, [weak, popIn] {
        auto s = weak.lock();
        if (!s) return;
        popIn(s->tool(), s->row_.toolInSeconds, s->bx1, s->by1, [weak, popIn] {
            auto s = weak.lock();
            if (!s) return;
            popIn(s->box(), s->row_.boxInSeconds, s->bx2, s->by2, [weak] {
                if (auto s = weak.lock()) s->startfun();
            });
        });
    });
}

// Called when the intro is over and again from mixEnded(), each time for the item that `nxtVar`
// names.
void ScoopStep::startfun() {
    auto it = item(nxtVar);
    if (!it) {
        stage::log("[" + className() + "] no item" + std::to_string(nxtVar) + " to offer");
        return;
    }
    hintAtOffer(*it);
    // Noted while the item rests at its own scale, for earlyPress() to return to.
    offeredScale_ = {it->scaleX(), it->scaleY()};
    listenForEarlyPresses(true);
    auto self = selfAs<ScoopStep>();
    it->setMouseEnabled(true);
    it->setButtonMode(true);
    it->on(stage::events::MOUSE_DOWN, self, &ScoopStep::itemfun1);
    // With `glowStays` only the mouse-over is heard, so leaving the item does not put the glow out
    // from here.
    if (row_.glowStays) {
        it->on(stage::events::MOUSE_OVER, self, &ScoopStep::glowOnly);
    } else {
        armGlow(it, row_.glow);
    }
}

// The hint shows the carry: its finger slides from the item to where it goes first (the container to the box,
// anything else into the bowl), so a child sees a drag, not a tap.
void ScoopStep::hintAtOffer(const stage::DisplayObject& it) {
    // The container aims at the whole box; anything else aims at the bowl's `bowlhit`, or at the
    // whole bowl when it has none.
    const bool container = row_.mixFirst && nxtVar == row_.mixFirst->container;
    stage::DisplayObjectPtr target = container ? box() : bowl();
    if (!container && target) {
        if (auto hit = bowl()->child("bowlhit")) target = hit;
    }
    placeHandForCarry(it, row_.hintAboveTool, target);
}

// Heard on the stage: the bowl and the box are not things to press, and do not become targets.
void ScoopStep::listenForEarlyPresses(bool on) {
    // A row with no hop, 0 or less, never registers the stage listener.
    if (row_.hopOnEarlyPress <= 0) return;
    if (on) {
        context_.stage().on(stage::events::MOUSE_DOWN, selfAs<ScoopStep>(), &ScoopStep::earlyPress);
    } else {
        context_.stage().off(stage::events::MOUSE_DOWN, this, &ScoopStep::earlyPress);
    }
}

// A child who presses where the hint's finger goes, before taking what it carries, is shown what to take.
void ScoopStep::earlyPress(stage::Event&) {
    auto it = item(nxtVar);
    if (dummy_mc || !it) return;  // a press on the item itself has taken it
    const stage::Point p = context_.stage().pointer();
    const auto on = [&p](const stage::DisplayObjectPtr& part) {
        return part && part->stageBounds().contains(p);
    };
    if (!on(bowl()) && !on(box())) return;
    hintAtOffer(*it);
    // The noted scale is used, not the current one: a second press in the middle of a hop would
    // otherwise start from an enlarged item and leave it larger.
    const double sx = offeredScale_.x, sy = offeredScale_.y;
    // The row gives a fraction: 0.2 takes an item of scale 0.5 up to 0.6 and then back to 0.5.
    const double grow = 1 + row_.hopOnEarlyPress;
    std::weak_ptr<ScoopStep> weak = selfAs<ScoopStep>();
    // The hop ends on the item's own scale, even when it is taken half way.
    tweenTo(it, row_.hopSeconds, {.scaleX = sx * grow, .scaleY = sy * grow}, [weak, it, sx, sy] {
        if (auto s = weak.lock()) s->tweenTo(it, s->row_.hopSeconds, {.scaleX = sx, .scaleY = sy});
    });
}

void ScoopStep::glowOnly(stage::Event& e) {
    auto* obj = dynamic_cast<stage::DisplayObject*>(e.currentTarget);
    Root* r = rootApi();
    if (!obj || !r) return;
    if (row_.glow == Glow::Blue) r->glowOver(obj->self());
    if (row_.glow == Glow::White) r->glowOver1(obj->self());
}

void ScoopStep::itemfun1(stage::Event& e) {
    auto it = listenerClip(e);
    // While an item is in hand, a press on another is ignored.
    if (!it || dummy_mc) return;
    if (!row_.pickSound.empty()) sound(row_.pickSound);
    // The number at the end of the name, so `item2` gives 2; itemfuns1() compares it with the
    // container's number.
    str = itemNumber("item", it->name());
    disarmGlow(it, row_.glow);
    it->off(stage::events::MOUSE_OVER, this, &ScoopStep::glowOnly);
    // The item is picked up once. From here it stays in hand through every dip and fill, and is
    // hidden and handed back without another press.
    it->off(stage::events::MOUSE_DOWN, this, &ScoopStep::itemfun1);
    it->setButtonMode(false);
    listenForEarlyPresses(false);

    const bool container = row_.mixFirst && str == row_.mixFirst->container;
    if (container) {
        // The container is carried on its frame 2, and its hint points at the box instead of the
        // bowl.
        it->gotoAndStop(2);
        if (auto b = box())
            showHint({b->x() + row_.mixFirst->hintAtBox.x, b->y() + row_.mixFirst->hintAtBox.y});
    } else if (auto b = bowl()) {
        showHint({b->x() + row_.hintAtBowl.x, b->y() + row_.hintAtBowl.y});
    }
    // The row's first carry angle is meant for the tool, so a container is taken without one. Its
    // shadow `sh` is named in either case, the tool's only when the row asks for it.
    carry_.take(it, {.atPointer = true,
                     .angle = container ? std::nullopt : row_.firstCarryAngle,
                     .shadow = row_.hideShadow || container ? "sh" : ""});
    // From now on itemfun1() and earlyPress() do nothing, as both test this field.
    dummy_mc = it;
    // The release is heard on the stage: a tool carried off-centre may not be under the finger.
    context_.stage().on(stage::events::MOUSE_UP, selfAs<ScoopStep>(), &ScoopStep::itemfuns1);
}

// Leaves `dummy_mc` set on purpose of the flow: handBack() returns the tool only while that field
// names it.
void ScoopStep::takeAway() {
    hideHand();
    carry_.stow();
}

void ScoopStep::itemfuns1(stage::Event&) {
    auto t = dummy_mc;
    // While a prop plays the item is hidden and takes nothing.
    if (!t || !t->visible() || count >= row_.cups) return;

    // A container released off the box simply stays in hand, and the next release is tested again.
    if (row_.mixFirst && str == row_.mixFirst->container) {
        auto b = box();
        if (!b || !b->hitTestObject(*t)) return;
        takeAway();
        // The tool's own pick-up registers this listener again after the mixing.
        context_.stage().off(stage::events::MOUSE_UP, this, &ScoopStep::itemfuns1);
        b->gotoAndStop(2);
        mixCallFun();
        return;
    }
    // handBack() sets this frame: 2 after a dip, 1 after a fill. It alone decides whether a
    // release counts as a dip or as a delivery.
    if (t->currentFrame() == 1) {
        dropEmpty(t);
        return;
    }
    // A full tool is tested by its `hit` part where it has one, otherwise by its whole area.
    auto hit = t->child("hit");
    dropFull(hit ? *hit : static_cast<const stage::DisplayObject&>(*t));
}

bool ScoopStep::dropEmpty(const stage::ClipPtr& t) {
    auto b = bowl();
    auto area = b ? b->child("bowlhit") : nullptr;
    // The tool's own drop part (the ladle's cup) goes into the bowl, as it goes into a cup when full: its
    // press area is larger than the tool and would dip it from where it rests.
    auto part = t->child("hit");
    if (!area || !area->hitTestObject(part ? *part : static_cast<const stage::DisplayObject&>(*t)))
        return false;
    // `myvar` counts the portions already lifted, so the first dip plays `obj1` and moves it from
    // 0 to 1. It goes up only once the portion is found, so a failed dip uses up no number.
    if (row_.form == ScoopForm::BoxPortions) {
        auto portion = std::dynamic_pointer_cast<Clip>(b->child("obj" + std::to_string(myvar + 1)));
        if (!portion) {
            stage::log("[" + className() + "] the bowl has no obj" + std::to_string(myvar + 1));
            return false;
        }
        takeAway();
        ++myvar;
        portion->gotoAndPlay(2);
        return true;
    }
    takeAway();
    if (!row_.dipSound.empty()) sound(row_.dipSound);
    // With `bowlPlaysOn` a bowl resting at frame 12 goes on from 13; otherwise every dip plays the
    // bowl from frame 2 again.
    b->gotoAndPlay(row_.bowlPlaysOn ? b->currentFrame() + 1 : 2);
    return true;
}

// Finds the place for a full tool by the row's form. A miss returns false before anything has
// changed, so the tool stays full and on the finger.
bool ScoopStep::dropFull(const stage::DisplayObject& part) {
    switch (row_.form) {
        case ScoopForm::TapToFill:
            return false;  // the tool is never carried full
        case ScoopForm::BoxPortions: {
            auto area = box() ? box()->child("hit") : nullptr;
            if (!area || !area->hitTestObject(part)) return false;
            // The drop may land anywhere on the box's `hit`; the portions fill in number order,
            // whichever one the finger was over.
            for (int n = 1; n <= row_.cups; ++n) {
                if (cupFlag(n)) continue;
                setCupFlag(n);
                takeAway();
                if (auto c = cup(n)) {
                    c->gotoAndPlay(row_.portionFillFrame);
                } else {
                    // A missing portion is still counted, so the count can reach `cups` and the
                    // step can end.
                    stage::log("[" + className() + "] the box has no obj" + std::to_string(n));
                }
                ++count;
                successfun();
                return true;
            }
            return false;
        }
        // The tin takes drop after drop. Its frame, read in successfun(), decides when the
        // scooping ends, but `cups` still limits the drops because itemfuns1() stops at that
        // count.
        case ScoopForm::SingleTin: {
            auto c = cup(1);
            auto ch = c ? c->child("hit") : nullptr;
            if (!ch || !ch->hitTestObject(part)) return false;
            setCupFlag(1);  // every drop; the tin takes them all
            takeAway();
            fillCup(c);
            ++count;
            successfun();
            return true;
        }
        case ScoopForm::BowlToCups:
            break;
    }
    // Here the tool must touch the cup itself. Filled cups are passed over, and where it touches
    // two free ones the lower number gets the load.
    for (int n = 1; n <= row_.cups; ++n) {
        auto c = cup(n);
        auto ch = c ? c->child("hit") : nullptr;
        if (!ch || cupFlag(n) || !ch->hitTestObject(part)) continue;
        setCupFlag(n);
        // Comes after the hit test, which needs the tool where the finger let it go.
        takeAway();
        fillCup(c);
        ++count;
        successfun();
        return true;
    }
    return false;
}

void ScoopStep::fillCup(const stage::ClipPtr& c) {
    if (!row_.fillSound.empty()) sound(row_.fillSound);
    switch (row_.cupStart) {
        case CupStart::Frame2:
            c->gotoAndPlay(2);
            break;
        case CupStart::AfterBoxFrame:
            // The box exists here, since cup() found `c` inside it. A box at frame 30 starts the
            // cup at 31.
            c->gotoAndPlay(box()->currentFrame() + 1);
            break;
        case CupStart::AfterOwnFrame:
            c->gotoAndPlay(c->currentFrame() + 1);
            break;
    }
    if (auto l = loader()) l->play();
}

// Fills one cup per call: the first still at frame 1, which a cup leaves once it plays. With none
// left, nothing is stowed or counted.
void ScoopStep::funcV() {
    if (row_.form != ScoopForm::TapToFill) return;
    for (int n = 1; n <= row_.cups; ++n) {
        stage::log("forr");
        auto c = cup(n);
        if (!c || c->currentFrame() != 1) continue;
        stage::log("1--------------");
        takeAway();
        setCupFlag(n);
        c->gotoAndPlay(2);
        if (auto l = loader()) l->play();
        ++count;
        successfun();
        return;
    }
}

// Shows the next hint and returns the stowed tool at `frame`; without an item in hand it does
// neither.
void ScoopStep::handBack(int frame, const std::optional<double>& angle, stage::Point hintAt) {
    if (!dummy_mc) return;
    showHint(hintAt);
    carry_.handBack(angle, frame, !row_.handBackUnderFinger);
}

// The dip is over: the tool comes back at frame 2, so the next release goes to dropFull(). Once
// the tin is being tapped it must not come back, hence the `tapping_` test.
void ScoopStep::func1() {
    auto b = box();
    if (!dummy_mc || !b || tapping_) return;
    handBack(2, row_.fullAngle, {b->x(), b->y() - row_.hintAboveBox});
    // Moves the hand from the general spot above the box to a free cup. Only this form needs it,
    // because only here must one particular cup be hit.
    if (row_.hintAtNextCup && row_.form == ScoopForm::BowlToCups) pointAtNextCup();
}

void ScoopStep::pointAtNextCup() {
    for (int n = 1; n <= row_.cups; ++n) {
        auto c = cup(n);
        auto hit = c ? c->child("hit") : nullptr;
        if (!hit || cupFlag(n)) continue;
        // The bounds are in stage coordinates and the hand is placed in the step's own, so the
        // centre is converted first.
        const auto at = globalToLocal(hit->stageBounds().centre());
        placeHandOn(at.x, at.y);
        return;
    }
}

// The fill is over: the tool comes back empty at frame 1 for the next dip. After the last load it
// stays away, because successfun() is already parking it.
void ScoopStep::truefun() {
    if (tapping_ || count >= row_.cups) return;
    auto b = bowl();
    if (!dummy_mc || !b) return;
    handBack(1, row_.emptyAgainAngle, {b->x(), b->y() - row_.hintAboveBowlAfterFill});
}

// Each caller raises `count` by one first, so the comparison with `cups` holds on the last load.
// The single tin goes by its frame instead: with `fromFrame` 40, a tin at 39 waits for another
// drop and one at 40 moves on to the taps.
void ScoopStep::successfun() {
    if (row_.form == ScoopForm::SingleTin) {
        auto tin = cup(1);
        if (tin && tin->currentFrame() >= row_.tin.fromFrame) endOfTin();
        return;
    }
    if (count != row_.cups) return;
    auto t = tool();
    if (!t) return;
    tweenTo(t, row_.parkSeconds, {.x = row_.toolParkAt.x, .y = row_.toolParkAt.y}, [this] {
        for (const DisplayObjectPtr& part : {DisplayObjectPtr(bowl()), DisplayObjectPtr(tool())}) {
            if (part) context_.stage().tweens().to(part, row_.shrinkSeconds, {.scaleX = 0, .scaleY = 0});
        }
        // The box slides away only in rows that give it a place; otherwise it stays where it is.
        if (row_.boxParkAt) {
            if (auto b = box()) {
                context_.stage().tweens().to(b, row_.boxParkSeconds,
                                             {.x = row_.boxParkAt->x, .y = row_.boxParkAt->y});
            }
        }
        takeAway();
        // Until this point the count test in itemfuns1() is what keeps releases without effect.
        context_.stage().off(stage::events::MOUSE_UP, this, &ScoopStep::itemfuns1);
        endStep(row_.end);
    });
}

// ---- single tin: the taps that fill it up

void ScoopStep::endOfTin() {
    // Set first, so that a later func1() or truefun() cannot bring the tool back while the box is
    // being tapped.
    tapping_ = true;
    // The hand is not hidden as takeAway() would do, since it is shown above the box next.
    carry_.stow();
    context_.stage().off(stage::events::MOUSE_UP, this, &ScoopStep::itemfuns1);
    auto b = box();
    if (!b) return;
    showHint({b->x(), b->y() - row_.hintAboveBox});
    b->setButtonMode(true);
    b->on(stage::events::MOUSE_DOWN, selfAs<ScoopStep>(), &ScoopStep::bowlfun1);
}

// Each tap moves the tin on by one frame. From frame 57 with `lastFrame` 60, the taps give 58, 59
// and 60, and the third ends the step.
void ScoopStep::bowlfun1(stage::Event&) {
    auto tin = cup(1);
    auto b = box();
    if (!tin || !b) return;
    tin->gotoAndStop(tin->currentFrame() + 1);
    if (tin->currentFrame() < row_.tin.lastFrame) return;
    b->setButtonMode(false);
    // Removed before the end begins, so that a further tap cannot call endStep() again.
    b->off(stage::events::MOUSE_DOWN, this, &ScoopStep::bowlfun1);
    hideHand();
    endStep(row_.end);
}

// ---- box mix first: hold a finger down until the box shows its mixed frame

void ScoopStep::mixCallFun() {
    // Can be called by name in any row, so one without a mix returns at once.
    if (!row_.mixFirst) return;
    gestureHint(row_.mixFirst->hintFrame, row_.mixFirst->hintChild);
    // The overlay is up at once, but holding a finger down counts only after `armMs`. The box is
    // handed over as the clip to mix.
    after(row_.mixFirst->armMs, [this] {
        // Silent: the box mixes without a looped sound; a release still stops whatever loop was running.
        mix_.arm({.stage = context_.stage(),
                  .owner = std::weak_ptr<const void>(self()),
                  .root = root(),
                  .bowl = box(),
                  .ended = [this] { mixEnded(); }});
    });
}

// Lets go of the container and clears `dummy_mc` before offering the tool; with the field still
// set, itemfun1() would ignore the press on it.
void ScoopStep::mixEnded() {
    hideGestureHint();
    carry_.letGo();
    dummy_mc.reset();
    nxtVar = 1;
    startfun();
}

}  // namespace steps
