#include "kessa/topping_step.h"

#include "kessa/recipe.h"
#include "kessa/rows.h"
#include "props/prop.h"
#include "props/topping_props.h"
#include "stage/log.h"
#include "stage/stage.h"
#include "steps/recipe_table.h"
#include "steps/root.h"

namespace kessa {

using stage::Clip;
using stage::DisplayObjectPtr;

ToppingStep::ToppingStep(std::shared_ptr<const stage::Timeline> timeline, steps::Context& context,
                         const ToppingRow& row, std::string className)
    : DragStep(std::move(timeline), context, row, std::move(className)), topping_(row) {}

void ToppingStep::init() {
    DragStep::init();
    // The step is not attached yet: nothing here reaches the root.
    if (!cake()) stage::log("[" + className() + "] no bowl.cake");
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

// ---- the skeleton's variation points

void ToppingStep::onTargetIn() {
    slide(topping_.firstPlate, [this] { startfun(); });
}

// The hint shows the carry from the topping onto the cake, where the topping lands.
DisplayObjectPtr ToppingStep::carryTarget(int) { return find("bowl.cake.bowlhit"); }

bool ToppingStep::landsOnTarget(const std::shared_ptr<Clip>& it) {
    auto hit = find("bowl.cake.bowlhit");
    return hit && hit->hitTestObject(*it);
}

void ToppingStep::onHit(const std::shared_ptr<Clip>& it) {
    it->setVisible(false);
    // The topping stays in hand until the cake's segment is over.
    if (auto c = cake()) c->play();
    if (auto l = loader()) l->play();
}

int ToppingStep::usedFrame(int n) {
    const auto it = item(n);
    return it ? it->currentFrame() : 1;
}

// After the first topping of two its plate slides out and the second one's in; the second topping is
// offered only when its plate has arrived, never at once.
bool ToppingStep::customGroupChange() {
    auto c = cake();
    const bool atEnd = c && c->currentFrame() == row_.endFrame;
    if (topping_.toppings == 2 && str == 1 && !atEnd) {
        changingGroups_ = true;
        slide(topping_.plateOut, [this] {
            slide(topping_.secondPlate, [this] {
                changingGroups_ = false;
                startfun();
            });
        });
    }
    return true;
}

// ---- rows

namespace {

// The cake comes in over 2 s, elastic; the hints stand closer than the skeleton's; the progress clip runs
// with the cake and rests by its own frame table.
ToppingRow toppingRow(int toppings, int endFrame, std::string cakeProp, std::vector<Place> firstPlate) {
    ToppingRow r;
    r.bowlSlidesTo = stage::Point{594, 529};
    r.bowlSlideSeconds = 2;
    r.bowlSlideEase = stage::Ease::ElasticInOut;
    r.hintAbove = 100;
    r.hintAtTargetDx = 0;
    r.hintAtTargetDy = -100;
    r.progressFollowsTarget = false;
    r.itemCount = toppings;
    r.toppings = toppings;
    r.endFrame = endFrame;
    r.cakeProp = std::move(cakeProp);
    r.firstPlate = std::move(firstPlate);
    return r;
}

ToppingRow twoToppings(int endFrame, std::string cakeProp) {
    ToppingRow r = toppingRow(2, endFrame, std::move(cakeProp), {{"pl", 1059, 531}, {"item1", 1057, 519}});
    r.plateOut = {{"pl", 1459, 531}, {"item1", 1457, 519}};
    r.secondPlate = {{"pl1", 1071, 531}, {"item2", 1070, 521}};
    return r;
}

}  // namespace

const std::vector<std::pair<std::string, const ToppingRow*>>& toppingRows() {
    static const ToppingRow kLevel19 = twoToppings(144, "xwsdsddxcopy_1340");
    static const ToppingRow kLevel20 = [] {
        ToppingRow r = twoToppings(141, "vrfg2vfgvcopy_1356");
        r.end = {.tiles = false, .afterTilesMs = 0, .interstitial = true, .withoutAdsMs = 800};
        return r;
    }();
    static const ToppingRow kLevel21 =
        toppingRow(1, 72, "wd4swdxs54d54copy_1367", {{"pl", 1072, 531}, {"item1", 1070, 521}});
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
