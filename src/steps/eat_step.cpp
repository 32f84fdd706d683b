#include "steps/eat_step.h"

#include <vector>

#include "stage/log.h"
#include "stage/stage.h"
#include "steps/hint_hand.h"
#include "steps/item_number.h"
#include "steps/root.h"

namespace steps {

using stage::Clip;
using stage::DisplayObjectPtr;

namespace {

void showFrame(const std::shared_ptr<Clip>& layer, int frame) {
    if (layer) layer->gotoAndStop(frame);
}

// The hand is drawn above its finger; turned clockwise by this much it lies on `side`.
double handRotation(HandSide side) {
    switch (side) {
        case HandSide::Above:
            return 0;
        case HandSide::Right:
            return 90;
        case HandSide::Below:
            return 180;
        case HandSide::Left:
            return -90;
    }
    return 0;
}
}  // namespace

std::pair<int, int> EatStep::tap(const EatPanel& panel, int display) {
    if (display >= panel.options) return {1, panel.afterLast};
    return {display + 1, panel.showsNext ? display : display + 1};
}

void EatStep::init() {
    members().exposeInt("str1", &str1);
    stop();
    for (const char* hidden : {"hint_ani", "hint_ani2", "loader_mc", "stop_mc"}) show(hidden, false);
    for (int n = 1; n <= kCakes; ++n) {
        if (auto c = cake(n)) {
            c->setPosition(row_.homes[n - 1].x, row_.homes[n - 1].y);
        } else {
            stage::log("[" + className() + "] no cup" + std::to_string(n));
        }
    }
    if (auto p = child("plate")) {
        plateScaleX_ = p->scaleX();
        plateScaleY_ = p->scaleY();
    }
    for (int n = 1; n <= kPanels; ++n) {
        if (auto p = panel(n)) {
            panelScale_[n - 1] = {p->scaleX(), p->scaleY()};
            p->setScale(0);
            // Hidden as well: a clip shrunk to nothing must not catch the taps meant for the cakes.
            p->setVisible(false);
        } else {
            stage::log("[" + className() + "] no panel" + std::to_string(n));
        }
    }
    after(0, [this] { start(); });
}

// ---- children

std::shared_ptr<Clip> EatStep::clip(const std::string& name) const {
    return std::dynamic_pointer_cast<Clip>(child(name));
}
std::shared_ptr<Clip> EatStep::cake(int n) const {
    const std::string name = "cup" + std::to_string(n);
    if (auto c = clip(name)) return c;
    // While eating the cakes live in `mc`.
    auto m = clip("mc");
    return m ? std::dynamic_pointer_cast<Clip>(m->child(name)) : nullptr;
}
std::shared_ptr<Clip> EatStep::copy(int n) const { return clip("cupp" + std::to_string(n)); }
std::shared_ptr<Clip> EatStep::panel(int n) const { return clip("panel" + std::to_string(n)); }

void EatStep::show(const std::string& name, bool visible) {
    if (auto c = child(name)) c->setVisible(visible);
}

void EatStep::tween(const DisplayObjectPtr& obj, const stage::TweenTo& to, std::function<void()> done) {
    tweenTo(obj, 1, to, std::move(done));
}

// Cake n's home, in the space of the clip it stands in now (the step, or `mc` while eating).
stage::Point EatStep::homeIn(const stage::DisplayObject& cake, int n) const {
    const stage::Point home = row_.homes[n - 1];
    if (!cake.parent() || cake.parent() == this) return home;
    return cake.parent()->globalToLocal(localToGlobal(home));
}

// A clip takes input in button mode with its pointer-down handler; it stops taking input with both gone.
// Once done is taken nothing is offered again.
void EatStep::arm(const DisplayObjectPtr& obj, Tap handler, bool on) {
    if (!obj) return;
    on = on && !doneTaken_;
    obj->setButtonMode(on);
    obj->off(stage::events::MOUSE_DOWN, this, handler);
    if (on) obj->on(stage::events::MOUSE_DOWN, selfAs<EatStep>(), handler);
}

void EatStep::armCakes(bool on) {
    for (int n = 1; n <= kCakes; ++n) arm(cake(n), &EatStep::pick, on);
}

void EatStep::armPanels(bool on) {
    for (int n = 1; n <= kPanels; ++n) arm(panel(n), &EatStep::optionTap, on);
}

// ---- picking and decorating

void EatStep::start() {
    auto r = root();
    for (int n = 1; n <= kCakes; ++n) {
        if (row_.creamMember.empty() || !r) break;
        const int cream = r->getInt(row_.creamMember + std::to_string(n));
        const std::string layer = "c" + std::to_string(row_.creamLayer);
        for (const auto& c : {cake(n), copy(n)}) {
            if (c) showFrame(std::dynamic_pointer_cast<Clip>(c->child(layer)), cream);
        }
    }
    show("hint_ani1", true);
    armCakes(true);
    EndScreen::armMore(*this);
}

void EatStep::pick(stage::Event& e) {
    auto* obj = dynamic_cast<stage::DisplayObject*>(e.currentTarget);
    const int n = obj ? itemNumber("cup", obj->name()) : 0;
    if (n < 1 || n > kCakes || doneTaken_) return;
    sound(row_.clickSound);
    show("hint_ani1", false);
    str1 = n;
    if (!picked_) {
        picked_ = true;
        after(row_.firstPanelsMs, [this] { panelsIn(1); });
    } else {
        armPanels(true);
        arm(child("next_bt"), &EatStep::nextDown, true);
        arm(child("done_bt"), &EatStep::doneDown, true);
        hintDecorating();
    }
    for (int k = 1; k <= kCakes; ++k) {
        if (k != n) tween(cake(k), {.alpha = 0});
    }
    if (auto c = cake(n)) {
        c->setAlpha(1);
        tween(c, {.x = row_.chosenAt.x, .y = row_.chosenAt.y});
    }
    // Done waits for the plate: a done mid-shrink would eat a cake still on its way.
    arm(child("done_bt"), &EatStep::doneDown, false);
    if (auto p = child("plate")) {
        tween(p, {.scaleX = p->scaleX() - row_.plateShrink, .scaleY = p->scaleY() - row_.plateShrink},
              [this] { arm(child("done_bt"), &EatStep::doneDown, true); });
    }
    armCakes(false);
}

// The panels grow in one after the other; the last one arms everything. Done stops the entrance.
void EatStep::panelsIn(int n) {
    if (doneTaken_) return;
    auto p = panel(n);
    auto next = [this, n] {
        if (n < kPanels) {
            panelsIn(n + 1);
            return;
        }
        armPanels(true);
        arm(child("next_bt"), &EatStep::nextDown, true);
        arm(child("done_bt"), &EatStep::doneDown, true);
        hintDecorating();
    };
    if (!p) {
        next();
        return;
    }
    if (row_.panels[n - 1].startFrame != 1) {
        if (auto cc = std::dynamic_pointer_cast<Clip>(p->child("cc")))
            cc->gotoAndStop(row_.panels[n - 1].startFrame);
    }
    p->setVisible(true);
    tween(p, {.scaleX = panelScale_[n - 1].first, .scaleY = panelScale_[n - 1].second}, next);
}

void EatStep::optionTap(stage::Event& e) {
    auto* obj = dynamic_cast<stage::DisplayObject*>(e.currentTarget);
    const int n = obj ? itemNumber("panel", obj->name()) : 0;
    if (n < 1 || n > kPanels) return;
    sound(row_.clickSound);
    const EatPanel& options = row_.panels[n - 1];
    auto cc = std::dynamic_pointer_cast<Clip>(panel(n)->child("cc"));
    if (!cc) {
        stage::log("[" + className() + "] panel" + std::to_string(n) + " has no cc");
        return;
    }
    const bool wraps = cc->currentFrame() >= options.options;
    const auto [display, layerFrame] = tap(options, cc->currentFrame());
    cc->gotoAndStop(display);
    const std::string layer = "c" + std::to_string(n);
    for (const auto& c : {cake(str1), copy(str1)}) {
        if (!c) continue;
        showFrame(std::dynamic_pointer_cast<Clip>(c->child(layer)), layerFrame);
        if (n == 1 && (!wraps || row_.ccFollowsWrap))
            showFrame(std::dynamic_pointer_cast<Clip>(c->child("cc1")), layerFrame);
    }
    tween(child("next_bt"), {.x = row_.nextAt.x, .y = row_.nextAt.y});
    tween(child("done_bt"), {.x = row_.doneAt.x, .y = row_.doneAt.y});
    if (str1 >= 1 && str1 <= kCakes) {
        tried_[str1 - 1][n - 1] = true;
        lastTried_[str1 - 1] = n;
    }
    hintDecorating();
}

// While a cake is decorated the hint hand touches the next panel after the one tapped last (panel 1 before
// any tap, round to panel 1 after panel 5) that the cake has had no tap from: it never stays on what the
// child has just done. Once the cake has had a tap from every panel, done (where done stands once it has
// slid in).
void EatStep::hintDecorating() {
    auto hand = child("hint_ani2");
    if (!hand) return;
    if (doneTaken_ || str1 < 1 || str1 > kCakes) {
        hand->setVisible(false);
        return;
    }
    for (int k = 0; k < kPanels; ++k) {
        const int n = (lastTried_[str1 - 1] + k) % kPanels + 1;
        auto p = panel(n);
        if (tried_[str1 - 1][n - 1] || !p || !p->visible()) continue;
        pointHand(hand, touchPoint(p->boundsIn(this), row_.panelHintFrom[n - 1]), row_.panelHintFrom[n - 1]);
        return;
    }
    auto done = child("done_bt");
    if (!done) {
        hand->setVisible(false);
        return;
    }
    stage::Rect at = done->boundsIn(this);
    at.x += row_.doneAt.x - done->x();
    at.y += row_.doneAt.y - done->y();
    pointHand(hand, touchPoint(at, row_.doneHintFrom), row_.doneHintFrom);
}

// Where a finger coming from `side` touches `target`: that far in from that side, half way along it.
stage::Point EatStep::touchPoint(const stage::Rect& target, HandSide side) const {
    const double in = row_.hintInset;
    stage::Point at = target.centre();
    if (side == HandSide::Above) at.y = target.y + in;
    if (side == HandSide::Below) at.y = target.bottom() - in;
    if (side == HandSide::Left) at.x = target.x + in;
    if (side == HandSide::Right) at.x = target.right() - in;
    return at;
}

// The hand lies on `side` of `at` (the step's space), its fingertip on it.
void EatStep::pointHand(const DisplayObjectPtr& hand, stage::Point at, HandSide side) {
    hand->setRotation(handRotation(side));
    hand->setVisible(true);
    if (auto* h = dynamic_cast<HintHand*>(hand.get())) {
        h->moveFingertipTo(at);
    } else {
        hand->setPosition(at.x, at.y);
    }
}

void EatStep::nextDown(stage::Event&) {
    sound(row_.clickSound);
    show("hint_ani1", true);
    show("hint_ani2", false);
    tween(child("plate"), {.scaleX = plateScaleX_, .scaleY = plateScaleY_}, [this] {
        arm(child("done_bt"), &EatStep::doneDown, true);
        for (int n = 1; n <= kCakes; ++n) {
            std::function<void()> back;
            if (n == kCakes)
                back = [this] {
                    if (doneTaken_) return;
                    armCakes(true);
                    show("hint_ani1", true);
                };
            tween(cake(n), {.x = row_.homes[n - 1].x, .y = row_.homes[n - 1].y, .alpha = 1}, back);
        }
    });
    tween(child("next_bt"), {.x = row_.nextAway.x, .y = row_.nextAway.y});
    arm(child("next_bt"), &EatStep::nextDown, false);
    armPanels(false);
    armCakes(false);
}

void EatStep::doneDown(stage::Event&) {
    if (doneTaken_) return;
    sound(row_.clickSound);
    // Done is taken for good, and what next or the panels' entrance would still offer is cancelled: the
    // cakes coming home from next stop where they are (done's own plate brings them home).
    arm(child("done_bt"), &EatStep::doneDown, false);
    arm(child("next_bt"), &EatStep::nextDown, false);
    armPanels(false);
    armCakes(false);
    doneTaken_ = true;
    for (int n = 1; n <= kCakes; ++n) {
        if (auto c = cake(n)) context_.stage().tweens().killTweensOf(c.get());
    }
    show("hint_ani1", false);
    show("hint_ani2", false);
    after(row_.eatDelayMs, [this] { startEating(); });
    tween(child("plate"), {.scaleX = plateScaleX_, .scaleY = plateScaleY_}, [this] {
        EndScreen::armAgain(*this, row_.end);
        // A quick player may have eaten everything already; the cakes must not come back.
        if (eating_.started() && !eating_.active()) return;
        for (int n = 1; n <= kCakes; ++n) {
            if (auto c = cake(n)) {
                const stage::Point home = homeIn(*c, n);
                c->setPosition(home.x, home.y);
                tween(c, {.alpha = 1});
            }
        }
    });
    for (int n = 1; n <= kPanels; ++n) tween(panel(n), row_.panelsOut[n - 1]);
    tween(child("done_bt"), {.alpha = 0});
    tween(child("next_bt"), {.x = row_.nextAway.x, .y = row_.nextAway.y});
}

// ---- eating

void EatStep::startEating() {
    show("hint_ani1", false);
    show("hint_ani2", false);
    hintBite();
    show("hint_ani", true);
    std::vector<DisplayObjectPtr> cakes;
    for (int n = 1; n <= kCakes; ++n) cakes.push_back(cake(n));
    eating_.start(
        *this, row_.eating, clip("mc"), cakes, [this] { eaten(); }, [this] { hintBite(); });
}

// The bite hint touches a cake where it stands once the cakes are home: the cake decorated last, or after a
// bite there, the first cake after it whose spot no bite has taken yet.
void EatStep::hintBite() {
    auto hand = child("hint_ani");
    if (!hand || str1 < 1 || str1 > kCakes) return;
    for (int k = 0; k < kCakes; ++k) {
        const int n = (str1 - 1 + k) % kCakes + 1;
        const stage::Point home = row_.homes[n - 1];
        const stage::Point at{home.x + row_.biteOnCake.x, home.y + row_.biteOnCake.y};
        if (eating_.bittenNear(localToGlobal(at), row_.biteHintClear) || !row_.eating.area.contains(at))
            continue;
        pointHand(hand, at, HandSide::Above);
        return;
    }
}

void EatStep::eaten() {
    // Nothing is left to bite: a bite hint kept until the end screen would point at the empty plate.
    show("hint_ani", false);
    for (int n = 1; n <= kCakes; ++n) {
        if (auto c = cake(n)) {
            // A fade-in still running from done would bring an eaten cake back.
            context_.stage().tweens().killTweensOf(c.get());
            c->setAlpha(0);
        }
    }
    after(row_.endScreenMs, [this] { endScreen(); });
}

// ---- the end screen

void EatStep::endScreen() {
    ended_ = true;
    eating_.finish();
    show("hint_ani", false);
    show("hint_ani1", false);
    show("hint_ani2", false);
    for (int n = 1; n <= kCakes; ++n) {
        if (row_.endShowsCopies) {
            if (auto c = copy(n)) {
                c->setAlpha(0);
                c->setPosition(row_.homes[n - 1].x, row_.homes[n - 1].y);
                tween(c, {.alpha = 1});
            }
        } else if (auto c = cake(n)) {
            const stage::Point home = homeIn(*c, n);
            c->setPosition(home.x, home.y);
            c->setAlpha(1);
        }
    }
    EndScreen::show(*this, row_.end);
}

EatRow laterEatRow() {
    EatRow r;
    r.panels = {{{5, 6}, {20, 21}, {20, 21}, {20, 21}, {5, 6}}};
    r.creamMember.clear();
    r.ccFollowsWrap = false;
    r.endShowsCopies = false;
    r.eating.area = {.left = 500, .top = 300, .right = 800, .bottom = 600};
    return r;
}

std::vector<std::pair<std::string, const props::FrameTable*>> eatPropTables(const std::string& className) {
    static const props::FrameTable kRest = {{1, {props::stop()}}};
    std::vector<std::pair<std::string, const props::FrameTable*>> tables;
    for (const char* layer : {"c1", "cc1", "c2", "c3", "c4", "c5"})
        tables.emplace_back(className + "." + layer, &kRest);
    for (int n = 1; n <= EatStep::kPanels; ++n)
        tables.emplace_back(className + ".options" + std::to_string(n), &kRest);
    return tables;
}

props::RecipeProps rowProps(const Rows<EatRow>& rows) {
    props::RecipeProps p;
    for (const auto& [name, row] : rows) {
        for (auto& table : eatPropTables(name)) p.tables.push_back(table);
    }
    return p;
}

}  // namespace steps
