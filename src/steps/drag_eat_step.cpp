#include "steps/drag_eat_step.h"

#include <algorithm>
#include <cmath>

#include "stage/log.h"
#include "stage/stage.h"
#include "steps/hint_hand.h"
#include "steps/item_number.h"
#include "steps/root.h"

namespace steps {

using stage::Clip;
using stage::DisplayObjectPtr;

void DragEatStep::init() {
    // The choice panel's rest frame and the clips held at frame 6, once the clips inside the cakes are made
    // and have taken their own first frame (before the first picture of the step is drawn).
    after(0, [this] {
        if (auto choices = clip("panel1")) choices->gotoAndStop(row_.choicePanelRest);
        for (int category : row_.heldAtSix) {
            for (int n = 1; n <= row_.cakes; ++n) {
                if (auto d = decoration(category, n)) d->gotoAndStop(6);
            }
        }
    });
    stop();
    if (auto hint = child("hint_ani1")) hint->setVisible(false);
    if (auto p = child("plate")) {
        plateScaleX_ = p->scaleX();
        plateScaleY_ = p->scaleY();
        p->setScale(0);
    }
    prob_.assign(static_cast<size_t>(row_.categories) + 1, std::nullopt);
    carriers_.assign(static_cast<size_t>(row_.categories) + 1, nullptr);
    for (int n = 1; n <= row_.categories; ++n) {
        const std::string symbol = row_.carrierPrefix + std::to_string(row_.carrierBase + n);
        auto c = context_.library.create(symbol);
        if (!c) {
            stage::log("[" + className() + "] no carrier symbol " + symbol);
            continue;
        }
        c->setName("carrier" + std::to_string(n));
        c->setVisible(false);
        // A carrier never takes the finger itself: the release is heard on the stage, so done, a category
        // or another choice can be tapped while a carrier still follows the finger.
        c->setMouseEnabled(false);
        c->setMouseChildren(false);
        carriers_[static_cast<size_t>(n)] = c;
    }
    after(row_.startDelayMs, [this] { start(); });
}

// ---- children

std::shared_ptr<Clip> DragEatStep::clip(const std::string& path) const {
    return std::dynamic_pointer_cast<Clip>(find(path));
}

std::shared_ptr<Clip> DragEatStep::cake(int n) const {
    const std::string name = row_.cakePrefix + std::to_string(n);
    if (auto c = clip("plate." + name)) return c;
    return clip("plate.mc." + name);  // while eating
}

std::shared_ptr<Clip> DragEatStep::decoration(int category, int cakeNumber) const {
    for (const auto& [c, path] : row_.plateWide) {
        if (c == category) return clip(path);
    }
    if (category < 1 || category > row_.perCake) return nullptr;
    auto c = cake(cakeNumber);
    return c ? std::dynamic_pointer_cast<Clip>(c->child("c" + std::to_string(category))) : nullptr;
}

std::shared_ptr<Clip> DragEatStep::carrier(int category) const {
    if (category < 1 || category > row_.categories) return nullptr;
    return carriers_[static_cast<size_t>(category)];
}

int DragEatStep::categoryShown() const {
    auto choices = clip("panel1");
    return choices ? choices->currentFrame() : 0;
}

std::optional<int> DragEatStep::prob(int category) const {
    if (category < 1 || category > row_.categories) return std::nullopt;
    return prob_[static_cast<size_t>(category)];
}

void DragEatStep::moveToggles(stage::Point sound, stage::Point music) {
    auto r = std::dynamic_pointer_cast<stage::Container>(root());
    if (!r) return;
    if (auto s = r->find("sound_mc")) s->setPosition(sound.x, sound.y);
    if (auto m = r->find("mute_mc1")) m->setPosition(music.x, music.y);
}

// ---- the intro

void DragEatStep::start() {
    tweenTo(child("plate"), 1, {.scaleX = plateScaleX_, .scaleY = plateScaleY_}, [this] {
        moveToggles(row_.soundAside, row_.musicAside);
        tweenTo(child("panel"), 1, {.x = row_.categoryIn.x, .y = row_.categoryIn.y},
                [this] { armCategories(); });
    });
    if (auto done = child("done_bt")) {
        done->setButtonMode(true);
        done->on(stage::events::MOUSE_DOWN, selfAs<DragEatStep>(), &DragEatStep::doneDown);
    }
}

void DragEatStep::armCategories() {
    if (doneTaken_) return;
    // A hand at the first category button until a category is opened (where the content has one).
    if (auto hint = child("hint_ani1"); hint && categoryShown() == row_.choicePanelRest) {
        hint->setVisible(true);
        raise(hint);
    }
    for (int n = 1; n <= row_.categories; ++n) {
        auto b = find(row_.categoryButtons + ".c" + std::to_string(n));
        if (!b) {
            stage::log("[" + className() + "] no category button c" + std::to_string(n));
            continue;
        }
        b->setButtonMode(true);
        b->on(stage::events::MOUSE_DOWN, selfAs<DragEatStep>(), &DragEatStep::categoryTap);
    }
}

// The choice buttons are the choice panel's children of the frame it shows: new ones with each category.
void DragEatStep::armChoices() {
    if (doneTaken_) return;
    for (int k = 1; k <= row_.choices; ++k) {
        auto b = find("panel1.c" + std::to_string(k));
        if (!b) continue;
        b->setButtonMode(true);
        b->on(stage::events::MOUSE_DOWN, selfAs<DragEatStep>(), &DragEatStep::choiceTap);
    }
    hintChoice();
}

// Until a first choice has landed on a cake, the category's choices come in with the hand taking the first
// one and sliding it onto the first cake: nothing else shows that a choice is carried to a cake. The
// choices stand at the top of the screen: the hand (in the content, one that reaches up from below) touches
// the choice's lower half.
void DragEatStep::hintChoice() {
    auto hint = std::dynamic_pointer_cast<HintHand>(child("hint_ani1"));
    auto choice = find("panel1.c1");
    auto target = cake(1);
    if (!hint || !choice || !target || decorated_ || dummy_mc_) return;
    hint->stopDrag();
    if (!hint->fingertip()) return;
    const auto b = choice->stageBounds();
    const auto at = globalToLocal({b.centre().x, b.y + b.h * 0.7});
    hint->moveFingertipTo(at);
    hint->setVisible(true);
    raise(hint);
    const auto to = globalToLocal(target->stageBounds().centre());
    hint->showDrag(to.x - at.x, to.y - at.y);
}

// ---- decorating

void DragEatStep::categoryTap(stage::Event& e) {
    auto* obj = dynamic_cast<stage::DisplayObject*>(e.currentTarget);
    const int category = obj ? itemNumber("c", obj->name()) : 0;
    if (doneTaken_ || category < 1 || category > row_.categories || category == categoryShown()) return;
    auto choices = clip("panel1");
    if (!choices) return;
    if (auto hint = child("hint_ani1")) hint->setVisible(false);
    // The frame is the category tapped last when the panel is out of view: quick taps show the last one.
    pendingCategory_ = category;
    tweenTo(choices, row_.choiceSlideSeconds, {.x = row_.choiceOut.x, .y = row_.choiceOut.y}, [this] {
        if (auto panel = clip("panel1")) {
            panel->gotoAndStop(pendingCategory_);
            tweenTo(panel, row_.choiceSlideSeconds, {.x = row_.choiceIn.x, .y = row_.choiceIn.y},
                    [this] { armChoices(); });
        }
    });
}

void DragEatStep::choiceTap(stage::Event& e) {
    if (doneTaken_) return;
    auto* obj = dynamic_cast<stage::DisplayObject*>(e.currentTarget);
    const int choice = obj ? itemNumber("c", obj->name()) : 0;
    const int category = categoryShown();
    auto c = carrier(category);
    if (choice < 1 || choice > row_.choices || !c) return;
    sound(row_.clickSound);
    if (auto hint = child("hint_ani1")) hint->setVisible(false);
    // A carrier of another category still on the finger stays where it was; this one follows the finger.
    if (dummy_mc_ && dummy_mc_ != c) dummy_mc_->stopDrag();
    addChild(c);
    if (auto look = std::dynamic_pointer_cast<Clip>(c->child("c"))) look->gotoAndStop(choice);
    prob_[static_cast<size_t>(category)] = choice;
    dummy_mc_ = c;
    onFinger(c);
    context_.stage().on(stage::events::MOUSE_UP, selfAs<DragEatStep>(), &DragEatStep::release);
}

void DragEatStep::release(stage::Event&) {
    auto c = dummy_mc_;
    if (!c) return;
    auto area = c->child("hit");
    const stage::Rect box = (area ? area : DisplayObjectPtr(c))->stageBounds();
    int hit = 0;
    for (int n = 1; n <= row_.cakes && !hit; ++n) {
        auto k = cake(n);
        if (k && k->stageBounds().intersects(box)) hit = n;
    }
    if (hit) {
        decorated_ = true;
        drop();
        // The category on the choice panel now decides, with the choice last taken in it.
        const int category = categoryShown();
        const std::optional<int> frame = prob(category);
        if (auto d = decoration(category, hit); d && frame) d->gotoAndStop(*frame);
    }
    tweenTo(child("done_bt"), 1, {.x = row_.doneAt.x, .y = row_.doneAt.y});
}

// The carrier on the finger hides and lets go.
void DragEatStep::drop() {
    if (!dummy_mc_) return;
    dummy_mc_->setVisible(false);
    dummy_mc_->stopDrag();
    dummy_mc_.reset();
    context_.stage().off(stage::events::MOUSE_UP, this, &DragEatStep::release);
}

// ---- done and the eating

void DragEatStep::doneDown(stage::Event&) {
    if (doneTaken_) return;
    doneTaken_ = true;
    sound(row_.clickSound);
    // Done is taken once: its handler goes at the first tap, and a carrier on the finger is dropped.
    if (auto done = child("done_bt")) {
        done->off(stage::events::MOUSE_DOWN, this, &DragEatStep::doneDown);
        done->setButtonMode(false);
    }
    drop();
    if (auto hint = child("hint_ani1")) hint->setVisible(false);
    moveToggles(row_.soundHome, row_.musicHome);
    tweenTo(child("done_bt"), 1, {.y = row_.doneAwayY});
    tweenTo(child("panel"), 1, {.x = row_.categoryAwayX});
    tweenTo(child("panel1"), 1, {.y = row_.choiceAwayY});
    after(row_.eatDelayMs, [this] { startEating(); });
}

void DragEatStep::startEating() {
    std::vector<DisplayObjectPtr> cakes;
    for (int n = 1; n <= row_.cakes; ++n) cakes.push_back(cake(n));
    eating_.start(
        *this, row_.eating, std::dynamic_pointer_cast<stage::Container>(find("plate.mc")), cakes,
        [this] { eaten(); }, [this] { hintBite(); });
}

// Once a bite has taken the spot the eat hint's finger touches, it moves to the middle of the nearest cake
// whose middle no bite has taken, where the eat hint stands once it has slid in.
void DragEatStep::hintBite() {
    auto eat = child("eat_mc");
    auto hand = std::dynamic_pointer_cast<HintHand>(find("eat_mc.hand"));
    if (!eat || !hand || !hand->fingertip()) return;
    // The eat hint's place once in: the step's space to the hint's, whatever is left of its slide.
    const auto inHint = [&](stage::Point p) {
        return stage::Point{(p.x - eat->x()) / eat->scaleX(), (p.y - row_.eating.eatIn) / eat->scaleY()};
    };
    stage::Point tip = globalToLocal(hand->fingertip()->stageBounds().centre());
    tip.y += row_.eating.eatIn - eat->y();
    if (!eating_.bittenNear(localToGlobal(tip), row_.biteHintClear)) return;
    std::optional<stage::Point> best;
    for (int n = 1; n <= row_.cakes; ++n) {
        auto c = cake(n);
        if (!c) continue;
        const stage::Point at = globalToLocal(c->stageBounds().centre());
        if (eating_.bittenNear(localToGlobal(at), row_.biteHintClear) || !row_.eating.area.contains(at))
            continue;
        if (!best || std::hypot(at.x - tip.x, at.y - tip.y) < std::hypot(best->x - tip.x, best->y - tip.y))
            best = at;
    }
    if (best) hand->moveFingertipTo(inHint(*best));
}

void DragEatStep::eaten() {
    for (int n = 1; n <= row_.cakes; ++n) {
        if (auto c = cake(n)) {
            c->setVisible(false);
            c->setAlpha(0);
        }
    }
    after(row_.endScreenMs, [this] { endScreen(); });
}

void DragEatStep::endScreen() {
    ended_ = true;
    eating_.finish();
    for (int n = 1; n <= row_.cakes; ++n) {
        if (auto c = cake(n)) {
            c->setVisible(true);
            c->setAlpha(0);
            tweenTo(c, row_.cakesBackSeconds, {.alpha = 1});
        }
    }
    EndScreen::show(*this, row_.end);
    EndScreen::armAgain(*this, row_.end);
    EndScreen::armMore(*this);
}

std::vector<std::pair<std::string, const props::FrameTable*>> dragEatPropTables(const std::string& className,
                                                                                const DragEatRow& row) {
    static const props::FrameTable kRest = {{1, {props::stop()}}};
    std::vector<std::pair<std::string, const props::FrameTable*>> tables;
    for (int n = 1; n <= row.categories; ++n) {
        tables.emplace_back(className + ".c" + std::to_string(n), &kRest);
        tables.emplace_back(className + ".carry" + std::to_string(n), &kRest);
    }
    tables.emplace_back(className + ".choices", &kRest);
    return tables;
}

props::RecipeProps rowProps(const Rows<DragEatRow>& rows) {
    props::RecipeProps p;
    for (const auto& [name, row] : rows) {
        for (auto& table : dragEatPropTables(name, *row)) p.tables.push_back(table);
    }
    return p;
}

}  // namespace steps
