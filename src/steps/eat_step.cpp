#include "steps/eat_step.h"

#include "props/prop.h"
#include "stage/log.h"
#include "stage/stage.h"
#include "steps/item_number.h"
#include "steps/root.h"

namespace steps {

using stage::Clip;
using stage::DisplayObjectPtr;

namespace {

void showFrame(const std::shared_ptr<Clip>& layer, int frame) {
    if (layer) layer->gotoAndStop(frame);
}
}  // namespace

EatStep::EatStep(std::shared_ptr<const stage::Timeline> timeline, Context& context, const EatRow& row,
                 std::string className)
    : Step(std::move(timeline), context, std::move(className)), row_(row) {}

int EatStep::layerFrameFor(const EatPanel& panel, int ccFrame) {
    return ccFrame == 1 ? panel.afterLast : ccFrame;
}

void EatStep::init() {
    members().exposeInt("str1", &str1);
    stop();
    show("hint_ani", false);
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

DisplayObjectPtr EatStep::root() const { return props::rootOf(*this); }

void EatStep::sound(const std::string& id) {
    if (auto r = root()) r->call("playSound", id);
}

void EatStep::show(const std::string& name, bool visible) {
    if (auto c = child(name)) c->setVisible(visible);
}

void EatStep::tween(const DisplayObjectPtr& obj, const stage::TweenTo& to, std::function<void()> done) {
    tweenTo(obj, 1, to, std::move(done));
}

// A clip takes input in button mode with its pointer-down handler; it stops taking input with both gone.
void EatStep::arm(const DisplayObjectPtr& obj, Input what, bool on) {
    if (!obj) return;
    obj->setButtonMode(on);
    auto self = selfAs<EatStep>();
    auto set = [&](void (EatStep::*fn)(stage::Event&)) {
        obj->off(stage::events::MOUSE_DOWN, this, fn);
        if (on) obj->on(stage::events::MOUSE_DOWN, self, fn);
    };
    switch (what) {
        case Input::Pick:
            set(&EatStep::pick);
            break;
        case Input::Panel:
            set(&EatStep::optionTap);
            break;
        case Input::Next:
            set(&EatStep::nextDown);
            break;
        case Input::Done:
            set(&EatStep::doneDown);
            break;
        case Input::Again:
            set(&EatStep::againDown);
            break;
    }
}

void EatStep::armCakes(bool on) {
    for (int n = 1; n <= kCakes; ++n) arm(cake(n), Input::Pick, on);
}

void EatStep::armPanels(bool on) {
    for (int n = 1; n <= kPanels; ++n) arm(panel(n), Input::Panel, on);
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
    if (auto more = child("more_btn")) {
        more->setButtonMode(true);
        more->on(stage::events::CLICK, selfAs<EatStep>(), &EatStep::moreClick);
    }
}

void EatStep::pick(stage::Event& e) {
    auto* obj = dynamic_cast<stage::DisplayObject*>(e.currentTarget);
    const int n = obj ? itemNumber("cup", obj->name()) : 0;
    if (n < 1 || n > kCakes) return;
    sound(row_.clickSound);
    show("hint_ani1", false);
    if (!picked_) {
        picked_ = true;
        after(row_.firstPanelsMs, [this] { panelsIn(1); });
    } else {
        armPanels(true);
        arm(child("next_bt"), Input::Next, true);
    }
    str1 = n;
    for (int k = 1; k <= kCakes; ++k) {
        if (k != n) tween(cake(k), {.alpha = 0});
    }
    if (auto c = cake(n)) {
        c->setAlpha(1);
        tween(c, {.x = row_.chosenAt.x, .y = row_.chosenAt.y});
    }
    arm(child("done_bt"), Input::Done, false);
    if (auto p = child("plate")) {
        tween(p, {.scaleX = p->scaleX() - row_.plateShrink, .scaleY = p->scaleY() - row_.plateShrink},
              [this] { arm(child("done_bt"), Input::Done, true); });
    }
    armCakes(false);
}

// The panels grow in one after the other; the last one arms everything.
void EatStep::panelsIn(int n) {
    auto p = panel(n);
    auto next = [this, n] {
        if (n < kPanels) {
            panelsIn(n + 1);
            return;
        }
        armPanels(true);
        arm(child("next_bt"), Input::Next, true);
        arm(child("done_bt"), Input::Done, true);
    };
    if (!p) {
        next();
        return;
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
    const int frame = cc->currentFrame() >= options.options ? 1 : cc->currentFrame() + 1;
    cc->gotoAndStop(frame);
    const int layerFrame = layerFrameFor(options, frame);
    const std::string layer = "c" + std::to_string(n);
    for (const auto& c : {cake(str1), copy(str1)}) {
        if (!c) continue;
        showFrame(std::dynamic_pointer_cast<Clip>(c->child(layer)), layerFrame);
        if (n == 1) showFrame(std::dynamic_pointer_cast<Clip>(c->child("cc1")), layerFrame);
    }
    tween(child("next_bt"), {.x = row_.nextAt.x, .y = row_.nextAt.y});
    tween(child("done_bt"), {.x = row_.doneAt.x, .y = row_.doneAt.y});
}

void EatStep::nextDown(stage::Event&) {
    sound(row_.clickSound);
    show("hint_ani1", true);
    tween(child("plate"), {.scaleX = plateScaleX_, .scaleY = plateScaleY_}, [this] {
        arm(child("done_bt"), Input::Done, true);
        // Done may have been pressed meanwhile: eaten cakes stay gone.
        if (eating_) return;
        for (int n = 1; n <= kCakes; ++n) {
            std::function<void()> back;
            if (n == kCakes)
                back = [this] {
                    if (!eating_) armCakes(true);
                };
            tween(cake(n), {.x = row_.homes[n - 1].x, .y = row_.homes[n - 1].y, .alpha = 1}, back);
        }
    });
    tween(child("next_bt"), {.x = row_.nextAway.x, .y = row_.nextAway.y});
    armPanels(false);
    armCakes(false);
}

void EatStep::doneDown(stage::Event&) {
    sound(row_.clickSound);
    after(row_.eatDelayMs, [this] { startEating(); });
    tween(child("plate"), {.scaleX = plateScaleX_, .scaleY = plateScaleY_}, [this] {
        arm(child("again_btn"), Input::Again, true);
        // A quick player may have eaten everything already; the cakes must not come back.
        if (bites_ >= row_.bites) return;
        for (int n = 1; n <= kCakes; ++n) {
            if (auto c = cake(n)) {
                c->setPosition(row_.homes[n - 1].x, row_.homes[n - 1].y);
                tween(c, {.alpha = 1});
            }
        }
    });
    for (int n = 1; n <= kPanels; ++n) tween(panel(n), row_.panelsOut[n - 1]);
    auto done = child("done_bt");
    tween(done, {.alpha = 0});
    arm(done, Input::Done, false);
    tween(child("next_bt"), {.x = row_.nextAway.x, .y = row_.nextAway.y});
    // Nothing on the way out takes a tap any more: from now on every tap is a bite.
    arm(child("next_bt"), Input::Next, false);
    armPanels(false);
    armCakes(false);
}

// ---- eating

void EatStep::startEating() {
    eating_ = true;
    show("hint_ani", true);
    show("hint_ani1", false);
    armCakes(false);
    tween(child("eat_mc"), {.y = row_.eatIn});

    const auto& st = stageRef();
    mask_.emplace(static_cast<int>(st.stageWidth()), static_cast<int>(st.stageHeight()));
    auto m = clip("mc");
    if (!m) {
        stage::log("[" + className() + "] no mc; the cakes are eaten where they stand");
    } else {
        for (int n = 1; n <= kCakes; ++n) {
            auto c = clip("cup" + std::to_string(n));
            if (!c) continue;
            const stage::Point at = m->globalToLocal(localToGlobal({c->x(), c->y()}));
            m->addChild(c);
            c->setPosition(at.x, at.y);
        }
    }
    // The bites as the player sees them, laid over the cakes in stage pixels.
    marks_ = std::make_shared<stage::Bitmap>(mask_->marks());
    marks_->setName("bites");
    marks_->setMouseEnabled(false);
    const stage::Point origin = globalToLocal({0, 0});
    marks_->setPosition(origin.x, origin.y);
    addChild(marks_);
    stageRef().on(stage::events::MOUSE_DOWN, selfAs<EatStep>(), &EatStep::stageDown);
}

void EatStep::stageDown(stage::Event&) {
    if (bites_ >= row_.bites) return;
    const stage::Point p = stageRef().pointer();
    if (globalToLocal(p).y >= row_.biteBelowY) return;
    sound(row_.biteSound);
    std::vector<stage::Rect> cakes;
    for (int n = 1; n <= kCakes; ++n) {
        auto c = cake(n);
        if (!c || c->alpha() <= 0) continue;
        // The cup and the cream make the cake's outline; a bite beside them leaves no mark on the plate.
        for (const char* part : {"c1", "c2"}) {
            if (auto p = c->child(part)) cakes.push_back(p->stageBounds());
        }
    }
    mask_->bite(p, row_.biteRadius, cakes);
    if (marks_) marks_->touchContent();
    if (++bites_ < row_.bites) return;

    tween(child("eat_mc"), {.y = row_.eatOut});
    stageRef().off(stage::events::MOUSE_DOWN, this, &EatStep::stageDown);
    for (int n = 1; n <= kCakes; ++n) {
        if (auto c = cake(n)) {
            // A fade-in still running from done or next would bring an eaten cake back.
            stageRef().tweens().killTweensOf(c.get());
            c->setAlpha(0);
        }
    }
    if (marks_) marks_->setVisible(false);
    after(row_.endScreenMs, [this] { endScreen(); });
}

// ---- the end screen

void EatStep::endScreen() {
    ended_ = true;
    show("hint_ani", false);
    show("hint_ani1", false);
    stageRef().off(stage::events::MOUSE_DOWN, this, &EatStep::stageDown);
    for (int n = 1; n <= kCakes; ++n) {
        if (auto c = copy(n)) {
            c->setAlpha(0);
            c->setPosition(row_.homes[n - 1].x, row_.homes[n - 1].y);
            tween(c, {.alpha = 1});
        }
    }
    Root* main = rootOf(*this);
    if (main) main->hideMoreGamesButton();
    tween(child("again_btn"), {.x = row_.endButtonsX});
    tween(child("more_btn"), {.x = row_.endButtonsX});
    tween(child("rateus_btn"), {.x = row_.rateX});
    tween(child("corvaneMc"), {.x = row_.bannerX});
    if (main) {
        main->setAdBannerVisible(false);
        main->showKitInterstitial();
    }
}

void EatStep::againDown(stage::Event&) {
    sound(row_.clickSound);
    arm(child("again_btn"), Input::Again, false);
    auto r = root();
    if (auto* main = rootOf(*this)) {
        main->goToStartPage();
    } else if (auto c = std::dynamic_pointer_cast<Clip>(r)) {
        c->gotoAndStop("startpage");
    } else {
        stage::log("[" + className() + "] again: no root clip to go back with");
    }
}

void EatStep::moreClick(stage::Event&) {
    if (auto r = root()) r->call("btnLinkHandler");
}

}  // namespace steps
