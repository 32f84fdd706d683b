#include "steps/scoop_step.h"

#include "props/prop.h"
#include "stage/log.h"
#include "stage/stage.h"

namespace steps {

using stage::Clip;
using stage::DisplayObjectPtr;

ScoopStep::ScoopStep(std::shared_ptr<const stage::Timeline> timeline, Context& context, const ScoopRow& row,
                     std::string className)
    : Step(std::move(timeline), context, std::move(className)), row_(row) {}

void ScoopStep::init() {
    auto& m = members();
    m.exposeOp("twenf", [this] { twenf(); });
    m.exposeOp("startfun", [this] { startfun(); });
    m.exposeOp("func1", [this] { func1(); });
    m.exposeOp("truefun", [this] { truefun(); });
    m.exposeInt("count", &count);
    m.exposeInt("nxtVar", &nxtVar);
    m.exposeInt("str", &str);
    m.exposeInt("myvar", &myvar);

    // The editor's scales are noted before each part shrinks to nothing, to pop in again at the intro.
    const std::pair<DisplayObjectPtr, std::pair<double*, double*>> parts[] = {
        {bowl(), {&bx, &by}}, {tool(), {&bx1, &by1}}, {box(), {&bx2, &by2}}};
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
    if (auto t = tool()) t->gotoAndStop(1);
    dummy_mc.reset();
    after(row_.firstDelayMs, [this] { twenf(); });
}

// ---- children

std::shared_ptr<Clip> ScoopStep::tool() const { return std::dynamic_pointer_cast<Clip>(child("item1")); }
std::shared_ptr<Clip> ScoopStep::bowl() const { return std::dynamic_pointer_cast<Clip>(child("bowl")); }
std::shared_ptr<Clip> ScoopStep::box() const { return std::dynamic_pointer_cast<Clip>(child("box")); }
std::shared_ptr<Clip> ScoopStep::cup(int n) const {
    auto b = box();
    if (!b) return nullptr;
    const std::string prefix = row_.form == ScoopForm::BowlToCups ? "c" : "obj";
    return std::dynamic_pointer_cast<Clip>(b->child(prefix + std::to_string(n)));
}
bool ScoopStep::portionFlag(int n) const { return n == 1 ? fr1 : n == 2 ? fr2 : fr3; }
void ScoopStep::setPortionFlag(int n) { (n == 1 ? fr1 : n == 2 ? fr2 : fr3) = true; }

// ---- the flow

void ScoopStep::twenf() {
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

void ScoopStep::startfun() {
    auto t = tool();
    if (!t) return;
    showHint({t->x(), t->y() - row_.hintAboveTool});
    auto self = selfAs<ScoopStep>();
    t->setMouseEnabled(true);
    t->setButtonMode(true);
    t->on(stage::events::MOUSE_DOWN, self, &ScoopStep::itemfun1);
    armGlow(t, row_.glow);
}

void ScoopStep::itemfun1(stage::Event&) {
    auto t = tool();
    if (!t || dummy_mc) return;
    if (!row_.pickSound.empty()) sound(row_.pickSound);
    str = 1;  // the tool is the only item
    disarmGlow(t, row_.glow);
    t->off(stage::events::MOUSE_DOWN, this, &ScoopStep::itemfun1);
    t->setButtonMode(false);
    if (auto b = bowl()) showHint({b->x() + row_.hintAtBowl.x, b->y() + row_.hintAtBowl.y});

    dummy_mc = t;
    const stage::Point p = globalToLocal(context_.stage().pointer());
    t->setPosition(p.x, p.y);
    t->startDrag(true);
    if (row_.firstCarryAngle) t->setRotation(*row_.firstCarryAngle);
    if (row_.hideShadow) {
        if (auto sh = t->child("sh")) sh->setVisible(false);
    }
    raise(t);
    // The release is heard on the stage: a tool carried off-centre may not be under the finger.
    context_.stage().on(stage::events::MOUSE_UP, selfAs<ScoopStep>(), &ScoopStep::itemfuns1);
}

void ScoopStep::takeAway() {
    if (auto h = hand()) h->setVisible(false);
    if (auto t = tool()) {
        t->stopDrag();
        t->setVisible(false);
    }
}

void ScoopStep::itemfuns1(stage::Event&) {
    auto t = dummy_mc;
    // While a prop plays the tool is hidden and takes nothing.
    if (!t || !t->visible() || count >= row_.cups) return;
    auto hit = t->child("hit");
    const stage::DisplayObject& part = hit ? *hit : static_cast<const stage::DisplayObject&>(*t);
    auto b = bowl();

    if (t->currentFrame() == 1) {
        auto area = b ? b->child("bowlhit") : nullptr;
        if (!area || !area->hitTestObject(*t)) return;
        if (row_.form == ScoopForm::BowlToCups) {
            takeAway();
            b->gotoAndPlay(2);
            return;
        }
        auto portion = std::dynamic_pointer_cast<Clip>(b->child("obj" + std::to_string(myvar + 1)));
        if (!portion) {
            stage::log("[" + className() + "] the bowl has no obj" + std::to_string(myvar + 1));
            return;
        }
        takeAway();
        ++myvar;
        portion->gotoAndPlay(2);
        return;
    }

    if (row_.form == ScoopForm::BowlToCups) {
        for (int n = 1; n <= row_.cups; ++n) {
            auto c = cup(n);
            auto ch = c ? c->child("hit") : nullptr;
            if (!ch || c->currentFrame() != 1 || !ch->hitTestObject(part)) continue;
            takeAway();
            c->gotoAndPlay(2);
            if (auto l = std::dynamic_pointer_cast<Clip>(child("loader_mc"))) l->play();
            ++count;
            successfun();
            return;
        }
        return;
    }

    auto area = box() ? box()->child("hit") : nullptr;
    if (!area || !area->hitTestObject(part)) return;
    for (int n = 1; n <= row_.cups; ++n) {
        if (portionFlag(n)) continue;
        setPortionFlag(n);
        takeAway();
        if (auto c = cup(n)) {
            c->gotoAndPlay(row_.portionFillFrame);
        } else {
            stage::log("[" + className() + "] the box has no obj" + std::to_string(n));
        }
        ++count;
        successfun();
        return;
    }
}

void ScoopStep::handBack(int frame, const std::optional<double>& angle, stage::Point hintAt) {
    auto t = dummy_mc;
    if (!t) return;
    showHint(hintAt);
    if (angle) t->setRotation(*angle);
    // Dragged before it is placed: it keeps the offset the finger had from it while the prop played.
    t->startDrag(false);
    const stage::Point p = globalToLocal(context_.stage().pointer());
    t->setPosition(p.x, p.y);
    t->setVisible(true);
    raise(t);
    t->gotoAndStop(frame);
}

void ScoopStep::func1() {
    auto b = box();
    if (!dummy_mc || !b) return;
    handBack(2, row_.fullAngle, {b->x(), b->y() - row_.hintAboveBox});
}

void ScoopStep::truefun() {
    if (count >= row_.cups) return;
    auto b = bowl();
    if (!dummy_mc || !b) return;
    handBack(1, row_.emptyAgainAngle, {b->x(), b->y() - row_.hintAboveBowlAfterFill});
}

void ScoopStep::successfun() {
    if (count != row_.cups) return;
    auto t = tool();
    if (!t) return;
    std::weak_ptr<ScoopStep> weak = selfAs<ScoopStep>();
    context_.stage().tweens().to(
        t, row_.parkSeconds, {.x = row_.toolParkAt.x, .y = row_.toolParkAt.y}, stage::Ease::QuadOut, [weak] {
            auto s = weak.lock();
            if (!s) return;
            auto& tweens = s->context_.stage().tweens();
            for (const DisplayObjectPtr& part : {DisplayObjectPtr(s->bowl()), DisplayObjectPtr(s->tool())}) {
                if (part) tweens.to(part, s->row_.shrinkSeconds, {.scaleX = 0, .scaleY = 0});
            }
            s->takeAway();
            s->context_.stage().off(stage::events::MOUSE_UP, s.get(), &ScoopStep::itemfuns1);
            s->endStep(s->row_.end);
        });
}

}  // namespace steps
