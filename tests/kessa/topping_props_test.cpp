// The nested segment and auto-advance props as their content and frame tables make them behave when a host
// plays them, and the topping steps' layout as the topping step expects it.
#include "props/topping_props.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kessa/rows.h"
#include "kessa/topping_step.h"
#include "stage/runtime.h"
#include "stage/stage.h"
#include "steps/bowl_step.h"
#include "support/headless_game.h"
#include "support/prop_members.h"

namespace props {
namespace {

using stage::DisplayObject;

// A root that answers playSound, its current step `cont_mc.bgClip` holding a `bowl` (props sit one level
// below their step) and writing down every call; `scc` and `log` are the host's.
struct Host {
    Host() : game({.registerClasses = [](stage::ClassRegistry& r) { registerToppingProps(r); }}) {
        stage = DisplayObject::create<stage::Stage>();
        root = DisplayObject::create<stage::Clip>();
        root->members().exposeOp1("playSound",
                                  [this](const stage::Value& v) { log.push_back(std::get<std::string>(v)); });
        auto cont = DisplayObject::create<stage::Clip>();
        cont->setName("cont_mc");
        step = DisplayObject::create<stage::Clip>();
        step->setName("bgClip");
        for (const char* op : {"tweenfun", "autofun", "autofun1"}) {
            step->members().exposeOp(op, [this, op] {
                log.push_back(op);
                if (onCall) onCall(op);
            });
        }
        step->members().exposeInt("scc", &scc);
        holder = DisplayObject::create<stage::Clip>();
        holder->setName("bowl");
        stage->addChild(root);
        root->addChild(cont);
        cont->addChild(step);
        step->addChild(holder);
    }
    std::shared_ptr<Prop> make(const std::string& symbol) {
        auto p = std::dynamic_pointer_cast<Prop>(game.library().create(symbol));
        if (p) holder->addChild(p);
        stage::runActionPoint();
        return p;
    }
    void runToRest(stage::Clip& c, int limit = 400) {
        for (int i = 0; i < limit && c.isPlaying(); ++i) {
            now += 1000.0 / 30;
            stage->tick(now);
        }
    }
    testing_support::HeadlessGame game;
    std::shared_ptr<stage::Stage> stage;
    stage::ClipPtr root, step, holder;
    int scc = 0;
    std::vector<std::string> log;
    std::function<void(const std::string&)> onCall;
    double now = 0;
};

std::vector<SegmentProp> segmentProps() {
    std::vector<SegmentProp> all = nestedSegmentProps();
    all.insert(all.end(), toolBowlProps().begin(), toolBowlProps().end());
    return all;
}

class EverySegmentProp : public ::testing::TestWithParam<SegmentProp> {};

// Resumed from where it rests, each prop plays one segment: it stops on the segment's stop frame, plays that
// segment's sounds once and, last, calls the current step; it never replays an earlier segment.
TEST_P(EverySegmentProp, RestsOnFrameOneThenPlaysEachSegmentToItsStopAndCall) {
    const SegmentProp& p = GetParam();
    Host h;
    auto prop = h.make(p.symbol);
    ASSERT_TRUE(prop) << p.symbol << " has no content";
    EXPECT_GE(prop->totalFrames(), lastFrameOf(p));
    h.runToRest(*prop);
    EXPECT_EQ(prop->currentFrame(), 1);
    EXPECT_TRUE(h.log.empty()) << "a prop does nothing until its host plays it";
    int rest = 1;
    for (const auto& [stop, member] : p.calls) {
        h.log.clear();
        prop->play();
        h.runToRest(*prop);
        ASSERT_EQ(prop->currentFrame(), stop) << p.symbol << " from " << rest;
        std::vector<std::string> want;
        for (const auto& [f, id] : p.sounds) {
            if (f > rest && f <= stop) want.push_back(id);
        }
        want.push_back(member);
        EXPECT_EQ(h.log, want) << p.symbol << " segment " << rest + 1 << " to " << stop;
        rest = stop;
    }
    for (const auto& c : p.children) EXPECT_TRUE(prop->find(c)) << p.symbol << " has no child " << c;
}

INSTANTIATE_TEST_SUITE_P(NestedAndToolBowls, EverySegmentProp, ::testing::ValuesIn(segmentProps()),
                         [](const auto& info) { return info.param.symbol; });

// Each accepted drop raises the host's count and plays the container on to its next state. The container
// that is filled with two spoonfuls takes its count back at the first, so the count of three containers given
// the tool twice each reaches 3 only with the sixth spoonful.
TEST(ContainerProps, TwoSpoonfulsCountOnce) {
    Host h;
    std::vector<std::shared_ptr<Prop>> c;
    for (int i = 0; i < 3; ++i) {
        c.push_back(h.make("xsdsf_4993"));
        ASSERT_TRUE(c.back());
        EXPECT_TRUE(c.back()->find("bowlhit"));
        c.back()->gotoAndStop(20);  // item 1 is in: the state where the filled tool is accepted
    }
    const std::vector<int> order = {0, 0, 1, 1, 2, 2};
    const std::vector<int> countAfter = {0, 1, 1, 2, 2, 3};
    const std::vector<int> restAt = {34, 50, 34, 50, 34, 50};
    for (size_t i = 0; i < order.size(); ++i) {
        auto& box = *c[order[i]];
        h.log.clear();
        int seen = -1;
        h.onCall = [&](const std::string&) { seen = h.scc; };
        ++h.scc;
        box.play();
        h.runToRest(box);
        EXPECT_EQ(box.currentFrame(), restAt[i]) << "spoonful " << i + 1;
        EXPECT_EQ(h.log, std::vector<std::string>{"autofun"}) << "spoonful " << i + 1;
        EXPECT_EQ(seen, countAfter[i]) << "the count the host sees when it is told, spoonful " << i + 1;
    }
}

// A container's content calls at each state; the last item's call comes while it still plays on to its rest.
TEST(ContainerProps, ContentStatesAndTheCallThatPlaysOn) {
    Host h;
    const auto& desc = containerProps().front();
    ASSERT_EQ(desc.symbol, "vcghg_4958");
    auto content = h.make(desc.symbol);
    ASSERT_TRUE(content);
    EXPECT_GE(content->totalFrames(), desc.lastFrame);
    std::vector<int> rests;
    bool playingAtLastCall = false;
    h.onCall = [&](const std::string&) { playingAtLastCall = content->isPlaying(); };
    for (size_t drop = 0; drop < desc.stateFrames.size(); ++drop) {
        ASSERT_EQ(content->currentFrame(), desc.stateFrames[drop])
            << "item " << drop + 1 << " is accepted here";
        h.log.clear();
        content->gotoAndPlay(content->currentFrame() + 1);
        h.runToRest(*content);
        rests.push_back(content->currentFrame());
        EXPECT_EQ(h.log, std::vector<std::string>{"autofun"}) << "item " << drop + 1;
    }
    EXPECT_EQ(rests, (std::vector<int>{2, 10, 20, 30, 40, 60}));
    EXPECT_TRUE(playingAtLastCall) << "the call at 51 does not stop the content";
}

// The topping steps' layout: the cake's last stop frame is the step's end frame, the cake's drop area and the
// named children are there, plates and toppings wait off the screen, and every member a prop in the step uses
// is public on it.
TEST(ToppingLayout, EveryStepHoldsWhatItsFlowAndItsPropsNeed) {
    testing_support::HeadlessGame game(
        {.startGame = true, .registerGameClasses = [](stage::ClassRegistry& r, steps::Context& c) {
             kessa::registerBowlSteps(r, c);
         }});
    for (const auto& [name, row] : kessa::toppingRows()) {
        SCOPED_TRACE(name);
        auto step = std::dynamic_pointer_cast<kessa::ToppingStep>(game.library().create(name));
        ASSERT_TRUE(step);
        stage::runActionPoint();
        auto cake = std::dynamic_pointer_cast<Prop>(step->cake());
        ASSERT_TRUE(cake);
        EXPECT_EQ(cake->className(), row->cakeProp);
        EXPECT_TRUE(step->find("bowl.cake.bowlhit"));
        int last = 0;
        for (const auto& f : cake->table()) last = std::max(last, f.frame);
        EXPECT_EQ(last, row->endFrame) << "the step ends when the cake rests on its last stop";
        std::vector<std::string> waiting = {"pl", "item1"};
        if (row->toppings == 2) waiting.insert(waiting.end(), {"pl1", "item2"});
        EXPECT_EQ(row->firstPlate.size() + row->secondPlate.size(), waiting.size());
        for (const auto& c : waiting) {
            auto obj = step->child(c);
            ASSERT_TRUE(obj) << c;
            EXPECT_GT(obj->stageBounds().x, 1280) << c << " waits off the screen";
        }
        EXPECT_TRUE(step->child("hand_mc"));
        EXPECT_TRUE(std::dynamic_pointer_cast<Prop>(step->child("loader_mc")));
        const int props = testing_support::checkPropMembers(*step, step->className());
        EXPECT_EQ(props, 2) << "the cake and the progress clip";
    }
}

}  // namespace
}  // namespace props
