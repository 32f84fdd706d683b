// The cups, cells, tins, jars, scoop bowls and tray slots, as their content and their frame tables make them
// behave when a step plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kessa/rows.h"
#include "props/cup_props.h"
#include "props/small_props.h"
#include "stage/runtime.h"
#include "stage/stage.h"
#include "steps/cup_tray_step.h"
#include "steps/item_number.h"
#include "support/headless_game.h"
#include "support/prop_members.h"

namespace props {
namespace {

using stage::DisplayObject;

// The library with the props bound, a root that answers playSound, its current step `cont_mc.bgClip`, and
// another step that is not the current one; both write down every call they get.
struct Bench {
    Bench()
        : game({.registerClasses = [](stage::ClassRegistry& r) {
              registerCupProps(r);
              registerSmallProps(r);
          }}) {
        stage = DisplayObject::create<stage::Stage>();
        root = DisplayObject::create<stage::Clip>();
        root->members().exposeOp1("playSound",
                                  [this](const stage::Value& v) { log.push_back(std::get<std::string>(v)); });
        auto cont = DisplayObject::create<stage::Clip>();
        cont->setName("cont_mc");
        current = step("bgClip", "");
        other = step("other", "other ");
        stage->addChild(root);
        root->addChild(cont);
        cont->addChild(current);
        root->addChild(other);
    }
    stage::ClipPtr step(const std::string& name, const std::string& tag) {
        auto s = DisplayObject::create<stage::Clip>();
        s->setName(name);
        for (const char* op : {"truefun", "func1", "successfun"}) {
            s->members().exposeOp(op, [this, op, tag] {
                log.push_back(tag + op);
                if (onCall) onCall(op);
            });
        }
        return s;
    }
    std::shared_ptr<Prop> make(const std::string& symbol, const stage::ClipPtr& on) {
        auto p = std::dynamic_pointer_cast<Prop>(game.library().create(symbol));
        if (p) on->addChild(p);
        stage::runActionPoint();
        return p;
    }
    // Frame ticks until the prop stops (at most `limit`).
    void runToRest(stage::Clip& c, int limit = 400) {
        for (int i = 0; i < limit && c.isPlaying(); ++i) {
            now += 1000.0 / 30;
            stage->tick(now);
        }
    }
    testing_support::HeadlessGame game;
    std::shared_ptr<stage::Stage> stage;
    stage::ClipPtr root, current, other;
    std::vector<std::string> log;
    std::function<void(const std::string&)> onCall;
    double now = 0;
};

std::vector<SegmentProp> allProps() {
    std::vector<SegmentProp> all;
    for (const auto* family : {&cupFillProps(), &scoopProps()})
        all.insert(all.end(), family->begin(), family->end());
    return all;
}

class EveryProp : public ::testing::TestWithParam<SegmentProp> {};

// Played on from where it rests, each prop moves segment by segment: it stops on the segment's stop frame,
// plays that segment's sounds once and, last, calls the step.
TEST_P(EveryProp, RestsOnFrameOneThenPlaysEachSegmentToItsStopAndCall) {
    const SegmentProp& p = GetParam();
    Bench b;
    // Nested one level below its step, as a box cell is, unless it calls the step it stands on.
    auto holder = DisplayObject::create<stage::Clip>();
    holder->setName("box");
    if (p.reach == Reach::Current) b.current->addChild(holder);
    auto prop = b.make(p.symbol, p.reach == Reach::Current ? holder : b.current);
    ASSERT_TRUE(prop) << p.symbol << " has no content";
    EXPECT_GE(prop->totalFrames(), lastFrameOf(p));
    b.runToRest(*prop);
    EXPECT_EQ(prop->currentFrame(), 1);
    EXPECT_TRUE(b.log.empty()) << "a prop does nothing until its step plays it";

    std::set<int> stops(p.rests.begin(), p.rests.end());
    for (const auto& [f, m] : p.calls) stops.insert(f);
    int rest = 1;
    for (int stop : stops) {
        b.log.clear();
        prop->gotoAndPlay(prop->currentFrame() + 1);
        b.runToRest(*prop);
        ASSERT_EQ(prop->currentFrame(), stop) << p.symbol << " from " << rest;
        std::vector<std::string> want;
        for (const auto& [f, id] : p.sounds) {
            if (f > rest && f <= stop) want.push_back(id);
        }
        for (const auto& [f, m] : p.calls) {
            if (f == stop) want.push_back(m);
        }
        EXPECT_EQ(b.log, want) << p.symbol << " segment " << rest + 1 << " to " << stop;
        rest = stop;
    }
    for (const auto& c : p.children) EXPECT_TRUE(prop->find(c)) << p.symbol << " has no child " << c;
}

INSTANTIATE_TEST_SUITE_P(CupFillAndScoop, EveryProp, ::testing::ValuesIn(allProps()),
                         [](const auto& info) { return info.param.symbol; });

// The tins are played on at each drop: five portions, then the host shows the frames after the fill.
TEST(CupProps, TinsTakeFivePortionsAndEndDifferently) {
    struct Case {
        const char* symbol;
        std::vector<std::string> fifthCalls;
        int lastShown;
    };
    const Case cases[] = {{"cxzff_4235", {}, 102}, {"dert_4716", {"successfun"}, 152}};
    for (const auto& c : cases) {
        Bench b;
        auto tin = b.make(c.symbol, b.current);
        ASSERT_TRUE(tin);
        std::vector<int> ends;
        for (int drop = 1; drop <= 5; ++drop) {
            b.log.clear();
            tin->gotoAndPlay(tin->currentFrame() + 1);
            b.runToRest(*tin);
            ends.push_back(tin->currentFrame());
            if (drop < 5) {
                EXPECT_EQ(b.log, std::vector<std::string>{"truefun"}) << c.symbol << " drop " << drop;
            }
        }
        EXPECT_EQ(ends, (std::vector<int>{19, 39, 59, 79, 100})) << c.symbol;
        EXPECT_EQ(b.log, c.fifthCalls) << c.symbol << ": the fifth portion";
        // Taps (and stirring) show one frame after another; past the last the tin stays there.
        b.log.clear();
        for (int f = 101; f <= c.lastShown + 3; ++f) tin->nextFrame();
        EXPECT_EQ(tin->currentFrame(), c.lastShown) << c.symbol;
        EXPECT_TRUE(b.log.empty()) << c.symbol << " calls nothing after its fill";
    }
}

// A cell that takes a tool showing frame 3 or 4 is started at 22 or 42 and still ends with its call.
TEST(CupProps, ThreeFlavourStartsOfTheCellEndWithTheirCall) {
    const std::pair<int, int> starts[] = {{2, 19}, {22, 39}, {42, 59}};
    for (const auto& [from, to] : starts) {
        Bench b;
        auto cell = b.make("cxzff_4235", b.current);
        cell->gotoAndPlay(from);
        b.runToRest(*cell);
        EXPECT_EQ(cell->currentFrame(), to);
        EXPECT_EQ(b.log, std::vector<std::string>{"truefun"}) << "from " << from;
    }
}

// The step may play the prop on from inside the call, since the stop comes first; a bowl started at 2 again
// plays the same scoop.
TEST(CupProps, TheStepPlaysOnFromInsideTheCall) {
    Bench b;
    auto tin = b.make("vfdgfd_4225", b.current);
    int scoops = 0;
    b.onCall = [&](const std::string&) {
        if (++scoops < 5) tin->gotoAndPlay(tin->currentFrame() + 1);
    };
    tin->gotoAndPlay(2);
    b.runToRest(*tin, 1000);
    EXPECT_EQ(scoops, 5);
    EXPECT_EQ(tin->currentFrame(), 95);

    Bench b2;
    auto bowl = b2.make("fdff_4155", b2.current);
    for (int scoop = 0; scoop < 2; ++scoop) {
        bowl->gotoAndPlay(2);
        b2.runToRest(*bowl);
        EXPECT_EQ(bowl->currentFrame(), 25);
    }
    EXPECT_EQ(b2.log, (std::vector<std::string>{"func1", "func1"}));
}

// The standing jar calls the step it is placed on; the others reach the current step from any depth.
TEST(CupProps, EachPropReachesTheStepItIsMeantFor) {
    struct Case {
        const char* symbol;
        bool onOther;  // placed on a step that is not the current one
        std::string heard;
    };
    const Case cases[] = {
        {"fgfgvfg_2774", true, "other truefun"},
        {"hbjhjuycopy2_944", true, "truefun"},
        {"fgh_4728", false, "truefun"},
    };
    for (const auto& c : cases) {
        Bench b;
        auto prop = b.make(c.symbol, c.onOther ? b.other : b.current);
        ASSERT_TRUE(prop);
        prop->gotoAndPlay(2);
        b.runToRest(*prop);
        EXPECT_EQ(b.log, std::vector<std::string>{c.heard}) << c.symbol;
    }
}

// The step's content: the children it needs, the slots free, everything that slides in waiting off screen.
TEST(CupProps, CupTrayContentHoldsWhatTheStepNeeds) {
    testing_support::HeadlessGame game({.registerClasses = [](stage::ClassRegistry&) {}});
    auto step = std::dynamic_pointer_cast<stage::Clip>(game.library().create("kessa.level11"));
    ASSERT_TRUE(step);
    auto tray = step->child("muffin_mc");
    ASSERT_TRUE(tray);
    EXPECT_LT(tray->stageBounds().x + tray->stageBounds().w, 0) << "the tray waits off the screen";
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "cup" + std::to_string(n);
        auto slot = std::dynamic_pointer_cast<stage::Clip>(step->find("muffin_mc." + name));
        ASSERT_TRUE(slot) << name;
        EXPECT_EQ(slot->currentFrame(), 1);
        auto cup = step->child(name);
        ASSERT_TRUE(cup) << name;
        EXPECT_TRUE(step->find(name + ".hit") && step->find(name + ".sh")) << name;
        EXPECT_GT(cup->stageBounds().x, 1280) << name << " waits off the screen";
        EXPECT_EQ(steps::itemNumber("cup", name), n);
    }
    EXPECT_TRUE(step->child("hand_mc"));
    EXPECT_TRUE(step->child("loader_mc"));
    for (const char* bad : {"cup", "cupx", "mug3"}) EXPECT_EQ(steps::itemNumber("cup", bad), 0) << bad;
}

// Every member a prop in the step uses is public by name on the step.
TEST(CupProps, EveryMemberAPropUsesIsOnTheStepThatHoldsIt) {
    // The game's own classes, bound as the game binds them.
    testing_support::HeadlessGame game({.startGame = true});
    for (const auto& [name, row] : kessa::cupTrayRows()) {
        auto step = game.library().create(name);
        ASSERT_TRUE(std::dynamic_pointer_cast<kessa::CupTrayStep>(step)) << name;
        const int props = testing_support::checkPropMembers(*step, name);
        EXPECT_EQ(props, 7) << name << ": six slots and the progress clip are props";
    }
}

}  // namespace
}  // namespace props
