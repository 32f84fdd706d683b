/*
 * Runs the step in which cakes go from the tray to the machine's stations, get their frosting and
 * come back. A single carried clip stands in for the cake on the finger: picking hides the cake
 * where it stood and hands its cream frame to that clip, and release hands the frame on to the
 * place it lands. A press hides its station's cake until truefun shows it again with the cream in
 * cc. Visibility and cream frames are thus the record of where each cake is, and the hint, the
 * next button and the final save read them.
 */
#include "kessa/frosting_step.h"

#include "kessa/recipe.h"
#include "kessa/rows.h"
#include "props/frosting_props.h"
#include "stage/container.h"
#include "stage/log.h"
#include "stage/stage.h"
#include "steps/recipe_table.h"

namespace kessa {

using stage::Clip;
using stage::DisplayObjectPtr;

namespace {
std::string nth(const char* stem, int n) { return stem + std::to_string(n); }
}  // namespace

void FrostingStep::init() {
    auto& m = members();
    for (int n = 1; n <= kCakes; ++n) {
        // The exposed names count from 1 and the array from 0: cc3 is cc[2]. Nothing in this class
        // writes cc; the values come in through these names.
        m.exposeInt(nth("cc", n), &cc[static_cast<size_t>(n - 1)]);
        m.exposeOp(nth("truefun", n), [this, n] { truefun(n); });
    }
    if (!child("machine")) stage::log("[" + className() + "] no machine");
    // Clips play when made: the creams and selectors must stand still on what they show.
    for (int n = 1; n <= kCakes; ++n) {
        if (auto c = stationCake(n)) c->setVisible(false);
        if (auto s = selector(n)) s->gotoAndStop(1);
        for (const auto& cake : {DisplayObjectPtr(trayCup(n)), DisplayObjectPtr(stationCake(n))}) {
            if (cake && creamOf(cake.get()) == 0) stage::log("[" + className() + "] a cake without cream");
            setCream(cake.get(), 1);
        }
    }
    if (auto h = hand()) h->setVisible(false);
    carried_ = context_.library.create(row_.carriedSymbol);
    // An empty clip replaces a missing symbol, so the code below and the carrying can use carried_
    // without a null check.
    if (!carried_) {
        stage::log("[" + className() + "] no '" + row_.carriedSymbol + "' to carry");
        carried_ = std::make_shared<Clip>();
    }
    carried_->setName("frosting_cake");
    carried_->setVisible(false);
    carried_->setMouseChildren(false);
    setCream(carried_.get(), 1);
    listen(carried_, stage::events::MOUSE_UP, "release", [](FrostingStep& s) { s.release(); });
    on(stage::events::REMOVED_FROM_STAGE, selfAs<FrostingStep>(), &FrostingStep::leaving);
    // Taps are connected only in start(), so the cakes do not react during this delay.
    after(row_.startDelayMs, [this] { start(); });
}

// ---- children

std::shared_ptr<Clip> FrostingStep::trayCup(int n) const { return childAs<Clip>(nth("cup", n)); }
std::shared_ptr<Clip> FrostingStep::stationCake(int n) const { return childAs<Clip>(nth("machine.c", n)); }
std::shared_ptr<Clip> FrostingStep::selector(int n) const { return childAs<Clip>(nth("machine.cr", n)); }
std::shared_ptr<Clip> FrostingStep::press(int n) const { return childAs<Clip>(nth("machine.press", n)); }
DisplayObjectPtr FrostingStep::stationHit(int n) const { return find(nth("machine.hit", n)); }

// Gives 0 when there is no cake or no cream clip, 1 for a plain cake and 2 or more for a frosted
// one. Callers rely on this to test for frosting with "< 2".
int FrostingStep::creamOf(const stage::DisplayObject* cake) {
    auto* c = dynamic_cast<const stage::Container*>(cake);
    auto cream = c ? c->childAs<Clip>("cream") : nullptr;
    return cream ? cream->currentFrame() : 0;
}

void FrostingStep::setCream(const stage::DisplayObject* cake, int frame) {
    auto* c = dynamic_cast<const stage::Container*>(cake);
    if (auto cream = c ? c->childAs<Clip>("cream") : nullptr) cream->gotoAndStop(frame);
}

void FrostingStep::listen(const DisplayObjectPtr& obj, const char* type, const std::string& key,
                          std::function<void(FrostingStep&)> fn) {
    if (!obj) return;
    // The listener holds the step weakly, so a child of the step does not keep its own parent
    // alive. The step's address and the key together identify the listener for unlisten.
    std::weak_ptr<FrostingStep> weak = selfAs<FrostingStep>();
    obj->addListener(type, std::weak_ptr<const void>(weak.lock()), key,
                     [weak, fn = std::move(fn)](stage::Event&) {
                         if (auto s = weak.lock()) fn(*s);
                     });
}

void FrostingStep::unlisten(const DisplayObjectPtr& obj, const char* type, const std::string& key) {
    if (obj) obj->removeListener(type, static_cast<const void*>(this), key);
}

void FrostingStep::pointHint(stage::Point at, double rotation) {
    if (auto h = hand()) {
        h->setVisible(true);
        h->setPosition(at.x, at.y);
        h->setRotation(rotation);
        // Adding a child again moves it to the top. A hint that sits inside another clip is left
        // there.
        if (h->parent() == this) addChild(h);  // above the cakes
    }
}

// Places the hint so that its fingertip, not its origin, lands on the centre of the target. If the
// hint stands at (500, 300) with its tip at (520, 480) and the target is at (700, 400), it moves
// by (180, -80) to (680, 220). Without a tip or a target it stays at `from`.
void FrostingStep::pointHintOn(const DisplayObjectPtr& target, stage::Point from, double rotation) {
    // The rotation moves the fingertip, so it has to be set before the tip is measured.
    pointHint(from, rotation);
    auto h = hand();
    const auto tip = fingertipOnStage();
    if (!h || !tip || !target) return;
    const auto at = globalToLocal(*tip);
    const auto to = globalToLocal(target->stageBounds().centre());
    h->setPosition(h->x() + to.x - at.x, h->y() + to.y - at.y);
}

// ---- the flow

void FrostingStep::start() {
    // hintNext does nothing until this is set.
    started_ = true;
    pointHint(row_.hintStart, row_.hintStartRotation);
    for (int n = 1; n <= kCakes; ++n) {
        if (auto s = selector(n)) {
            s->setFilters({{.type = stage::Filter::Type::Glow,
                            .color = 0xFFFFFF,
                            .alpha = 1,
                            .blurX = 5,
                            .blurY = 5,
                            .strength = 4}});
            s->setButtonMode(true);
            listen(s, stage::events::MOUSE_DOWN, "flavour", [n](FrostingStep& st) { st.flavourTap(n); });
            pulse(n, true);
        }
        if (auto c = trayCup(n)) {
            c->setButtonMode(true);
            listen(c, stage::events::MOUSE_DOWN, "pick", [n](FrostingStep& st) { st.pickFromTray(n); });
        }
        listen(press(n), stage::events::MOUSE_DOWN, "press", [n](FrostingStep& st) { st.pressTap(n); });
        listen(stationCake(n), stage::events::MOUSE_DOWN, "pick",
               [n](FrostingStep& st) { st.pickFromStation(n); });
    }
}

// Each call makes half a beat and, after the pause, schedules the other half, so one call from
// start() keeps the selector pulsing. With a pulseBy of 0.1 the scale goes 1.1, 1, 1.1 and so on.
void FrostingStep::pulse(int n, bool grow) {
    auto s = selector(n);
    if (!s) return;
    const double by = row_.pulseBy[static_cast<size_t>(n - 1)];
    const double to = grow ? 1 + by : 1;
    tweenTo(s, row_.pulseSeconds, {.scaleX = to, .scaleY = to},
            [this, n, grow] { after(row_.pulsePauseMs, [this, n, grow] { pulse(n, !grow); }); });
}

void FrostingStep::flavourTap(int n) {
    auto s = selector(n);
    // After the last flavour the selector wraps to frame 1; it never shows a frame past kFlavours.
    s->gotoAndStop(s->currentFrame() >= props::kFlavours ? 1 : s->currentFrame() + 1);
}

void FrostingStep::carry(int cream) {
    sound(row_.pickSound);
    // The cake is carried on the step's parent, where addChild puts it above the step and so above
    // the machine.
    auto cont = std::dynamic_pointer_cast<stage::Container>(parent() ? parent()->self() : nullptr);
    if (!cont) {
        stage::log("[" + className() + "] not in cont_mc: the cake is carried on the step");
        cont = selfAs<stage::Container>();
    }
    cont->addChild(carried_);
    carried_->setVisible(true);
    setCream(carried_.get(), cream);
    carry_.take(carried_, {.atPointer = true, .shadow = ""});
}

void FrostingStep::pickFromTray(int n) {
    auto c = trayCup(n);
    // A hidden cup is one whose cake is already out, so there is nothing to pick.
    if (carry_.holding() || ending_ || !c->visible()) return;
    carriedFromStation_ = false;
    carry(creamOf(c.get()));
    c->setVisible(false);
    hintAFreeStation();
}

// The machine's hint touches between stations 3 and 4, so a cake let go there stands at whichever is free.
// Once both are busy it pointed at nothing a cake could go to: then it touches a free station, or the tray.
void FrostingStep::hintAFreeStation() {
    pointHint(row_.hintToMachine, row_.hintToMachineRotation);
    const auto tip = fingertipOnStage();
    if (!tip) return;
    // The cake on the finger, were the finger there.
    auto cake = carried_->stageBounds();
    // Shifts the cake's bounds so that their centre lies on the fingertip: with the centre at x
    // 100 and the tip at x 340, the box moves by 240.
    const auto mid = cake.centre();
    cake.x += tip->x - mid.x;
    cake.y += tip->y - mid.y;
    int free = 0;
    // Counting down leaves `free` at the lowest free station when the hint's usual place touches
    // none of them.
    for (int n = kCakes; n >= 1; --n) {
        auto hit = stationHit(n);
        if (!hit || !stationFree(n)) continue;
        if (cake.intersects(hit->stageBounds())) return;
        free = n;
    }
    if (free > 0) return pointHintOn(stationHit(free), row_.hintToMachine, row_.hintToMachineRotation);
    pointHint(row_.hintStart, row_.hintStartRotation);
}

void FrostingStep::pickFromStation(int n) {
    auto c = stationCake(n);
    if (carry_.holding() || ending_ || !c->visible()) return;
    carriedFromStation_ = true;
    // Release hid this hit area when the cake was set down; it comes back now that the station is
    // empty.
    if (auto h = stationHit(n)) h->setVisible(true);
    c->setVisible(false);
    carry(creamOf(c.get()));
    pointHint(row_.hintStart, row_.hintStartRotation);
}

// A hidden cake alone does not mean an empty station: while the press plays, its cake is hidden
// too, and a second cake set there would take its place.
bool FrostingStep::stationFree(int n) const {
    auto c = stationCake(n);
    auto p = press(n);
    return c && !c->visible() && !(p && p->isPlaying());
}

// Tries the stations before the tray, lowest number first: a cake over free stations 3 and 4 goes
// to 3. Over neither a station nor the tray, it stays in hand and can be released again.
void FrostingStep::release() {
    if (!carry_.holding()) return;
    const int cream = creamOf(carried_.get());
    bool placed = false;
    for (int n = 1; n <= kCakes && !placed; ++n) {
        auto hit = stationHit(n);
        if (!hit || !stationFree(n) || !carried_->hitTestObject(*hit)) continue;
        hit->setVisible(false);
        auto c = stationCake(n);
        c->setVisible(true);
        setCream(c.get(), cream);
        placed = true;
    }
    if (auto hitt = child("hitt"); !placed && hitt && carried_->hitTestObject(*hitt)) {
        // The cake goes to the first empty cup, which need not be the one it came from.
        for (int n = 1; n <= kCakes && !placed; ++n) {
            auto c = trayCup(n);
            if (!c || c->visible()) continue;
            c->setVisible(true);
            setCream(c.get(), cream);
            placed = true;
        }
    }
    if (placed) putDown();
    if (carriedFromStation_) offerNextIfFrosted();
}

void FrostingStep::putDown() {
    carry_.stow();
    // The cake must be let go before hintNext, which returns at once while one is held.
    carry_.letGo();
    hintNext();
}

// Hiding the hint at every put-down left a child with no hint for the rest of the step (a tap on a tray cake
// puts it straight back, so even the first tap did that): the hint goes on to the next thing to touch.
void FrostingStep::hintNext() {
    if (!started_ || ending_ || carry_.holding()) return;
    auto standing = [this](int n) {
        auto c = stationCake(n);
        auto p = press(n);
        return c && c->visible() && !(p && p->isPlaying());
    };
    // The order follows the work: press a plain cake at a station, then fetch a frosted one, then
    // take a plain one from the tray, then tap the next button. With a plain cake at station 2 and
    // a frosted one at 1, the hint goes to press 2.
    for (int n = 1; n <= kCakes; ++n) {
        if (standing(n) && creamOf(stationCake(n).get()) < 2)
            return pointHintOn(press(n), row_.hintToMachine, row_.hintToMachineRotation);
    }
    for (int n = 1; n <= kCakes; ++n) {
        if (standing(n)) return pointHintOn(stationCake(n), row_.hintToMachine, row_.hintToMachineRotation);
    }
    for (int n = 1; n <= kCakes; ++n) {
        auto c = trayCup(n);
        if (!c || !c->visible() || creamOf(c.get()) >= 2) continue;
        // The start's own place touches the cake in cup 1.
        if (n == 1) return pointHint(row_.hintStart, row_.hintStartRotation);
        return pointHintOn(c, row_.hintToMachine, row_.hintToMachineRotation);
    }
    if (nextOffered_) return pointHintOn(nextButton(), row_.hintStart, row_.hintStartRotation);
    hideHand();
}

void FrostingStep::offerNextIfFrosted() {
    for (int n = 1; n <= kCakes; ++n) {
        // A hidden cup still has the cream of its last cake, so this can pass while a frosted cake
        // is out; nextTap therefore checks that the cups are filled.
        if (creamOf(trayCup(n).get()) < 2) return;
    }
    auto next = nextButton();
    if (!next) return;
    tweenTo(next, row_.nextSeconds, {.x = row_.nextX}, [this] {
        // Set only when the slide is over, so the hint is aimed at the button's resting place.
        nextOffered_ = true;
        hintNext();
    });
    next->setButtonMode(true);
    listen(next, stage::events::MOUSE_DOWN, "next", [](FrostingStep& s) { s.nextTap(); });
}

void FrostingStep::pressTap(int n) {
    auto c = stationCake(n);
    auto p = press(n);
    auto s = selector(n);
    if (!c || !p || !s || !c->visible() || p->isPlaying()) return;
    const int flavour = s->currentFrame();
    const int start = props::passStartFor(flavour);
    // A start of 0 means that the selector's frame has no press pass; the cake is left standing.
    if (start == 0) {
        stage::log("[" + className() + "] selector " + std::to_string(n) + " on frame " +
                   std::to_string(flavour));
        return;
    }
    // The same cream again changes nothing, while a different flavour may go over an earlier one.
    // This check comes before the cake is hidden, as only truefun shows it again.
    if (creamOf(c.get()) == props::creamFrame(n, flavour)) return;
    c->setVisible(false);
    p->gotoAndPlay(start);
    hintNext();
}

// The station's cc value must be set before this call, since the cake reappears with whatever is
// there.
void FrostingStep::truefun(int station) {
    auto c = stationCake(station);
    if (!c) return;
    c->setVisible(true);
    setCream(c.get(), cc[static_cast<size_t>(station - 1)]);
    hintNext();
}

void FrostingStep::nextTap() {
    if (auto h = hand()) h->setVisible(false);
    if (ending_) return;
    for (int n = 1; n <= kCakes; ++n) {
        // A cake still at a station or on the finger leaves its cup hidden, and the step goes on.
        if (!trayCup(n)->visible()) return;
    }
    // From here on no cake can be picked and hintNext does nothing, so the creams saved below stay
    // as they are during the closing delay.
    ending_ = true;
    for (int n = 1; n <= kCakes; ++n) {
        auto c = trayCup(n);
        unlisten(c, stage::events::MOUSE_DOWN, "pick");
        c->setButtonMode(false);
    }
    auto next = nextButton();
    next->setVisible(false);
    unlisten(next, stage::events::MOUSE_DOWN, "next");
    if (auto root = this->root()) {
        // The root gets con1, con2 and so on, one cream frame for each cup in tray order.
        for (int n = 1; n <= kCakes; ++n) root->setInt(nth("con", n), creamOf(trayCup(n).get()));
    } else {
        stage::log("[" + className() + "] no root to keep the creams");
    }
    after(row_.nextDelayMs, [this] { endStep(row_.end); });
}

void FrostingStep::leaving(stage::Event& e) {
    // Acts only on the step's own removal, not on an event whose target is another object.
    if (e.target != this) return;
    // The carried cake lives in cont_mc, not in the step: it goes with the step.
    carry_.letGo();
    if (carried_->parent()) carried_->removeFromParent();
}

// ---- registration

const FrostingRow& frostingRow() {
    // The row uses the defaults of FrostingRow, and being static it outlives the steps bound to
    // it.
    static const FrostingRow kLevel22{};
    return kLevel22;
}

void registerFrostingSteps(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerSteps(registry, context, {steps::bind<FrostingStep>("kessa.level22", frostingRow())},
                         kRecipe);
}

}  // namespace kessa
