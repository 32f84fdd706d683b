#include "kessa/topping_step.h"

#include "kessa/recipe.h"
#include "kessa/rows.h"
#include "props/prop.h"
#include "props/topping_props.h"
#include "stage/log.h"
#include "stage/stage.h"
#include "steps/item_number.h"
#include "steps/recipe_table.h"
#include "steps/root.h"

namespace kessa {

using stage::Clip;
using stage::DisplayObjectPtr;

ToppingStep::ToppingStep(std::shared_ptr<const stage::Timeline> timeline, steps::Context& context,
                         const ToppingRow& row, std::string className)
    : Step(std::move(timeline), context, std::move(className)), row_(row), carry_(context.stage()) {}

void ToppingStep::init() {
    auto& m = members();
    m.exposeOps(this, {{"tweenfun", &ToppingStep::tweenfun}, {"repeatfun1", &ToppingStep::repeatfun1}});
    m.exposeInt("str", &str);
    // The step is not attached yet: nothing here reaches the root.
    if (!cake()) stage::log("[" + className() + "] no bowl.cake");
    dummy_mc.reset();
    after(row_.firstDelayMs, [this] { twenf(); });
}

// ---- children

std::shared_ptr<Clip> ToppingStep::item(int n) const {
    return std::dynamic_pointer_cast<Clip>(child("item" + std::to_string(n)));
}
std::shared_ptr<Clip> ToppingStep::cake() const { return std::dynamic_pointer_cast<Clip>(find("bowl.cake")); }
void ToppingStep::slide(const std::vector<Place>& places, std::function<void()> done) {
    if (places.empty()) {
        if (done) done();
        return;
    }
    // The slides start together and take the same time: the last one's completion goes on.
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& p = places[i];
        auto obj = child(p.child);
        if (!obj) stage::log("[" + className() + "] no " + p.child + " to slide");
        tweenTo(obj, row_.slideSeconds, {.x = p.x, .y = p.y},
                i + 1 == places.size() ? std::move(done) : std::function<void()>());
    }
}

// ---- the flow

void ToppingStep::twenf() {
    tweenTo(
        child("bowl"), row_.introSeconds, {.x = row_.bowlX, .y = row_.bowlY},
        [this] { slide(row_.firstPlate, [this] { startfun(); }); }, stage::Ease::ElasticInOut);
}

void ToppingStep::startfun() {
    auto it = item(nxtVar);
    if (!it) {
        stage::log("[" + className() + "] no item " + std::to_string(nxtVar) + " to offer");
        return;
    }
    // The hint shows the carry: from the topping onto the cake.
    placeHandForCarry(*it, row_.hintAbove, find("bowl.cake.bowlhit"));
    it->setButtonMode(true);
    auto self = selfAs<ToppingStep>();
    it->on(stage::events::MOUSE_DOWN, self, &ToppingStep::itemfun1);
    armGlow(it, steps::Glow::White);
}

void ToppingStep::itemfun1(stage::Event& e) {
    auto* obj = dynamic_cast<Clip*>(e.currentTarget);
    if (!obj) return;
    auto it = obj->selfAs<Clip>();
    str = steps::itemNumber("item", it->name());
    disarmGlow(it, steps::Glow::White);
    if (auto b = child("bowl")) placeHand(b->x(), b->y() + row_.hintAtCakeDy);
    if (dummy_mc) return;
    dummy_mc = it;
    carry_.take(it, {.shadow = ""});
    it->off(stage::events::MOUSE_DOWN, this, &ToppingStep::itemfun1);
    it->on(stage::events::MOUSE_UP, selfAs<ToppingStep>(), &ToppingStep::itemfuns1);
}

void ToppingStep::itemfuns1(stage::Event&) {
    auto it = dummy_mc;
    if (!it) return;
    auto hit = find("bowl.cake.bowlhit");
    it->stopDrag();  // still in hand: the cake's segment end takes it back
    it->off(stage::events::MOUSE_UP, this, &ToppingStep::itemfuns1);
    if (hit && hit->hitTestObject(*it)) {
        if (auto h = hand()) h->setVisible(false);
        it->setVisible(false);
        // The topping stays in hand until the cake's segment is over.
        if (auto c = cake()) c->play();
        if (auto l = std::dynamic_pointer_cast<Clip>(child("loader_mc"))) l->play();
        return;
    }
    // The release being handled reaches the stage after the item, so the return starts on this same release.
    context_.stage().on(stage::events::MOUSE_UP, selfAs<ToppingStep>(), &ToppingStep::dragfun);
}

void ToppingStep::dragfun(stage::Event&) {
    dummy_mc.reset();
    context_.stage().off(stage::events::MOUSE_UP, this, &ToppingStep::dragfun);
    carry_.goHome(
        row_.returnSeconds, [this] { startfun(); }, weak_from_this());
}

void ToppingStep::tweenfun() {
    hideGestureHint();
    dummy_mc.reset();
    const stage::Point home = carry_.home();
    carry_.letGo();
    auto c = cake();
    if (!c) return;
    cframe = c->currentFrame();
    c->gotoAndStop(cframe);
    auto it = item(str);
    auto b = child("bowl");
    if (!it || !b) return;
    raise(it);
    it->setVisible(true);
    it->setPosition(b->x() + row_.usedDx, b->y() + row_.usedDy);
    it->setButtonMode(false);
    tweenTo(it, row_.returnSeconds, {.x = home.x, .y = home.y}, [this] { repeatfun1(); });
}

void ToppingStep::repeatfun1() {
    auto c = cake();
    const bool atEnd = c && c->currentFrame() == row_.endFrame;
    // The second topping is offered only when its plate has arrived, never at once.
    if (row_.toppings == 2 && str == 1 && !atEnd) plateChange();
    if (!atEnd) ++nxtVar;
    raise(hand());
    hideGestureHint();
    if (atEnd) finish();
}

void ToppingStep::plateChange() {
    slide(row_.plateOut, [this] { slide(row_.secondPlate, [this] { startfun(); }); });
}

void ToppingStep::finish() {
    if (ending_) return;
    ending_ = true;
    endStep(row_.end);
}

// ---- rows

const std::vector<std::pair<std::string, const ToppingRow*>>& toppingRows() {
    static const std::vector<Place> kFirstPlate = {{"pl", 1059, 531}, {"item1", 1057, 519}};
    static const std::vector<Place> kPlateOut = {{"pl", 1459, 531}, {"item1", 1457, 519}};
    static const std::vector<Place> kSecondPlate = {{"pl1", 1071, 531}, {"item2", 1070, 521}};
    static const ToppingRow kLevel19{.toppings = 2,
                                     .endFrame = 144,
                                     .cakeProp = "xwsdsddxcopy_1340",
                                     .firstPlate = kFirstPlate,
                                     .plateOut = kPlateOut,
                                     .secondPlate = kSecondPlate};
    static const ToppingRow kLevel20{
        .toppings = 2,
        .endFrame = 141,
        .cakeProp = "vrfg2vfgvcopy_1356",
        .firstPlate = kFirstPlate,
        .plateOut = kPlateOut,
        .secondPlate = kSecondPlate,
        .end = {.tiles = false, .afterTilesMs = 0, .interstitial = true, .withoutAdsMs = 800}};
    static const ToppingRow kLevel21{.toppings = 1,
                                     .endFrame = 72,
                                     .cakeProp = "wd4swdxs54d54copy_1367",
                                     .firstPlate = {{"pl", 1072, 531}, {"item1", 1070, 521}}};
    static const std::vector<std::pair<std::string, const ToppingRow*>> kRows = {
        {"kessa.level19", &kLevel19}, {"kessa.level20", &kLevel20}, {"kessa.level21", &kLevel21}};
    return kRows;
}

// The progress clip plays on with the cake and rests wherever the cake rests.
static props::FrameTable progressTable(const std::string& cakeProp) {
    props::FrameTable table{{1, {props::stop()}}};
    for (const auto& p : props::nestedSegmentProps()) {
        if (p.symbol != cakeProp) continue;
        for (const auto& [f, member] : p.calls) table.push_back({f, {props::stop()}});
    }
    return table;
}

std::vector<std::pair<std::string, const props::FrameTable*>> toppingPropTables() {
    static const std::vector<std::pair<std::string, props::FrameTable>> kProgress = [] {
        std::vector<std::pair<std::string, props::FrameTable>> t;
        for (const auto& [name, row] : toppingRows())
            t.emplace_back(name + ".loader", progressTable(row->cakeProp));
        return t;
    }();
    std::vector<std::pair<std::string, const props::FrameTable*>> tables;
    for (const auto& [symbol, table] : kProgress) tables.emplace_back(symbol, &table);
    return tables;
}

void registerToppingSteps(stage::ClassRegistry& registry, steps::Context& context) {
    steps::registerRows<ToppingStep>(registry, context, toppingRows(), kRecipe);
}

}  // namespace kessa
