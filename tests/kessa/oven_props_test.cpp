// The ovens: each one, from its content, takes its taps and calls its step at its own frames; the tray-out
// oven hands over its baked tray; and every step that holds an oven answers every name the oven calls.
#include "props/oven_props.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kessa/rows.h"
#include "oven_fixture.h"
#include "steps/oven_step.h"
#include "support/headless_game.h"

namespace kessa_tests {
namespace {

using stage::DisplayObject;

// A root that answers the sounds, and a current step that writes down every call with the oven's frame.
struct OvenBench {
    explicit OvenBench(const std::string& symbol)
        : game({.registerClasses = [](stage::ClassRegistry& r) { props::registerOvenProps(r); }}) {
        root = DisplayObject::create<stage::Clip>();
        auto frameOf = [this] { return "@" + std::to_string(oven ? oven->currentFrame() : 0); };
        auto text = [](const stage::Value& v) {
            const auto* s = std::get_if<std::string>(&v);
            return s ? *s : std::string();
        };
        root->members().exposeOp1("playSound",
                                  [=, this](const stage::Value& v) { log.push_back(text(v) + frameOf()); });
        root->members().exposeOp1(
            "commonSnd", [=, this](const stage::Value& v) { log.push_back("loop " + text(v) + frameOf()); });
        root->members().exposeOp("stopCommon", [=, this] { log.push_back("stopCommon" + frameOf()); });
        auto cont = DisplayObject::create<stage::Clip>();
        cont->setName("cont_mc");
        step = DisplayObject::create<stage::Clip>();
        step->setName("bgClip");
        for (const char* op : {"startfun", "handfun1", "timerfun", "handfun2", "startfun1", "finalfun"}) {
            step->members().exposeOp(op, [this, op] { log.push_back(op); });
        }
        step->members().exposeOp1("nextFun", [this](const stage::Value& v) {
            const auto* obj = std::get_if<std::shared_ptr<DisplayObject>>(&v);
            log.push_back("nextFun " + (obj && *obj ? (*obj)->name() : std::string("none")));
        });
        hand = DisplayObject::create<stage::Clip>();
        hand->setName("hand_mc");
        root->addChild(cont);
        cont->addChild(step);
        step->addChild(hand);
        oven = std::dynamic_pointer_cast<stage::Clip>(game.library().create(symbol));
        if (oven) {
            oven->setName("ovan");
            oven->setPosition(600, 430);
            step->addChild(oven);
        }
        game.setScene(root);
        game.wait(100);
    }
    // Taps a tap area of the oven with the hint showing; the hint must be hidden after the tap.
    void tap(const std::string& area) {
        hand->setVisible(true);
        ASSERT_TRUE(game.tap("cont_mc.bgClip.ovan." + area)) << area;
        EXPECT_FALSE(hand->visible()) << "a tap on " << area << " leaves the hint up";
    }
    bool restsOn(int frame) {
        return game.waitUntil([&] { return oven->currentFrame() == frame && !oven->isPlaying(); }, 4000);
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }
    std::shared_ptr<stage::Clip> button() {
        return std::dynamic_pointer_cast<stage::Clip>(oven->child("button1"));
    }

    testing_support::HeadlessGame game;
    stage::ClipPtr root, step, hand, oven;
    std::vector<std::string> log;
};

// Each oven's frames as the game describes them: where the door sounds, where the oven rests and calls.
struct OvenCase {
    std::string symbol;
    int openSound, open, trayIn, closeSound, knob, loop, loopStop, switchOff, reopenSound, reopen, trayOut,
        closedSound, closed;
    bool push, endsByItself;
};
const std::vector<OvenCase> kOvens = {
    {"jhjhjhbj_904", 3, 3, 4, 5, 5, 9, 0, 56, 58, 58, 59, 60, 60, false, false},
    {"jhjhjhbjcopy2_1275", 4, 4, 5, 8, 8, 12, 0, 62, 67, 67, 68, 71, 71, false, false},
    {"dvvff_2155", 2, 4, 5, 6, 8, 12, 0, 62, 63, 67, 68, 69, 71, false, false},
    {"dvvff_3007", 2, 4, 5, 6, 8, 12, 0, 62, 63, 67, 68, 69, 71, false, false},
    {"hgh_3700", 5, 5, 6, 9, 9, 13, 0, 62, 67, 67, 68, 71, 71, false, true},
    {"cxgff_4162", 2, 2, 3, 4, 4, 8, 55, 58, 63, 63, 64, 67, 67, true, false},
    {"xzfdf_4744", 2, 2, 3, 4, 4, 8, 55, 58, 63, 63, 64, 67, 67, true, false},
};
using Log = std::vector<std::string>;
std::string at(const std::string& what, int frame) { return what + "@" + std::to_string(frame); }

class EveryOven : public ::testing::TestWithParam<OvenCase> {};

TEST_P(EveryOven, RunsTheBakeAndCallsItsStepAtItsFrames) {
    const OvenCase& c = GetParam();
    OvenBench b(c.symbol);
    ASSERT_TRUE(b.oven) << c.symbol;
    ASSERT_TRUE(b.restsOn(1));
    EXPECT_TRUE(b.take().empty());

    b.tap("hit");
    ASSERT_TRUE(b.restsOn(c.open));
    EXPECT_EQ(b.take(), (Log{at("OvenOpen", c.openSound), "startfun"}));
    // The open door takes no tap: only the step's drop moves the oven on.
    b.game.tap(stage::Point{600 - 50, 430 - 60});
    b.game.wait(300);
    EXPECT_TRUE(b.restsOn(c.open));

    b.oven->gotoAndStop(c.open + 1);  // the tray dropped in
    EXPECT_EQ(c.open + 1, c.trayIn);
    b.tap("hit");
    ASSERT_TRUE(b.restsOn(c.knob));
    EXPECT_EQ(b.take(), (Log{at("OvenClose", c.closeSound), "handfun1"}));

    b.tap("hit1");
    if (c.push) {
        EXPECT_TRUE(b.button()->isPlaying() || b.button()->currentFrame() == props::kPushButtonFrames)
            << "the push button plays its press";
    } else {
        EXPECT_EQ(b.button()->currentFrame(), 2);
        EXPECT_FALSE(b.button()->isPlaying());
    }
    ASSERT_TRUE(b.restsOn(c.switchOff));
    Log bake{"timerfun", at("loop ovanrun", c.loop)};
    if (c.loopStop) bake.push_back(at("stopCommon", c.loopStop));
    EXPECT_EQ(b.take(), bake);
    EXPECT_EQ(b.button()->currentFrame(), c.push ? props::kPushButtonFrames : 2)
        << "the button shows it is on";
    EXPECT_TRUE(b.oven->child("hit121")->buttonMode());

    b.tap("hit121");
    EXPECT_EQ(b.take(), (Log{"handfun2"}));
    EXPECT_EQ(b.button()->currentFrame(), 1);
    EXPECT_FALSE(b.oven->child("hit121")->buttonMode());
    b.game.tap("cont_mc.bgClip.ovan.hit121");
    EXPECT_TRUE(b.take().empty()) << "the switch answers only once";

    b.tap("hit");
    ASSERT_TRUE(b.restsOn(c.reopen));
    EXPECT_EQ(b.take(), (Log{at("OvenOpen", c.reopenSound), "startfun1"}));
    ASSERT_TRUE(b.oven->child("item2")) << "the baked tray waits inside";

    b.oven->gotoAndStop(c.reopen + 1);  // the baked tray taken out
    EXPECT_EQ(c.reopen + 1, c.trayOut);
    b.game.wait(300);
    EXPECT_TRUE(b.restsOn(c.trayOut)) << "the tray-out frame carries no stop of its own, and needs none";
    b.hand->setVisible(true);
    b.game.tap("cont_mc.bgClip.ovan.hit1");
    if (c.endsByItself) {
        b.game.wait(500);
        EXPECT_TRUE(b.restsOn(c.trayOut)) << "this oven arms nothing once the tray is out";
        EXPECT_TRUE(b.take().empty());
        return;
    }
    ASSERT_TRUE(b.restsOn(c.closed));
    EXPECT_EQ(b.take(), (Log{at("OvenClose", c.closedSound), "finalfun"}));
}

INSTANTIATE_TEST_SUITE_P(Ovens, EveryOven, ::testing::ValuesIn(kOvens),
                         [](const auto& info) { return info.param.symbol; });

TEST(TrayOutOven, StopsOnItsFramesAndHandsItsBakedTrayToItsStep) {
    OvenBench b(props::kTrayOutOven);
    ASSERT_TRUE(b.oven);
    ASSERT_TRUE(b.restsOn(1));
    for (int f = 2; f <= 4; ++f) b.oven->gotoAndStop(f);
    EXPECT_TRUE(b.take().empty());
    b.oven->gotoAndPlay(5);
    ASSERT_TRUE(b.restsOn(5)) << "frame 5 stops even when played into";
    EXPECT_EQ(b.take(), (Log{"nextFun cup2"}));
    for (const char* child : {"door", "door2", "hit", "on_btn", "time_txt"})
        EXPECT_TRUE(b.oven->child(child)) << child;
}

// Every name an oven calls is public on every step that holds it.
TEST(OvenSteps, AnswerEveryNameTheirOvenCalls) {
    testing_support::HeadlessGame game(ovenGameOptions());
    for (const auto& [name, row] : kessa::ovenRows()) {
        auto step = std::dynamic_pointer_cast<stage::Container>(game.library().create(name));
        ASSERT_TRUE(step) << name;
        auto oven = std::dynamic_pointer_cast<props::Oven>(step->child("ovan"));
        ASSERT_TRUE(oven) << name << " holds no oven";
        const auto members = props::ovenStepMembers(oven->table());
        EXPECT_FALSE(members.empty());
        for (const auto& m : members) {
            EXPECT_TRUE(step->members().hasOp(m) || step->child(m)) << name << " does not answer " << m;
        }
    }
}

// The hint points at fixed spots: each step's layout must put the knob, the switch and the place there, on
// the frames the oven waits for them.
TEST(OvenSteps, PutTheKnobTheSwitchAndThePlaceUnderTheHintSpots) {
    testing_support::HeadlessGame game(ovenGameOptions());
    for (const auto& [name, row] : kessa::ovenRows()) {
        auto step = std::dynamic_pointer_cast<stage::Container>(game.library().create(name));
        ASSERT_TRUE(step) << name;
        auto oven = std::dynamic_pointer_cast<props::Oven>(step->child("ovan"));
        ASSERT_TRUE(oven);
        const auto* frames = props::ovenFrames(oven->className());
        ASSERT_TRUE(frames) << oven->className();
        struct Spot {
            int frame;
            std::string child;
            double x, y;
        };
        for (const Spot& s : std::vector<Spot>{{frames->knob, "hit1", row->knobX, row->knobY},
                                               {frames->knob, "button1", row->knobX, row->knobY},
                                               {frames->switchOff, "hit121", row->switchX, row->switchY},
                                               {frames->reopen, "place", row->placeX, row->placeY}}) {
            oven->gotoAndStop(s.frame);
            auto c = oven->child(s.child);
            ASSERT_TRUE(c) << name << ": no " << s.child << " on frame " << s.frame;
            const stage::Rect r = c->boundsIn(step.get());
            if (s.child.rfind("hit", 0) == 0) {
                // A tap area takes a finger anywhere around the spot (and may reach further, over the lamp).
                constexpr double kFinger = 95;
                EXPECT_TRUE(r.contains({s.x - kFinger / 2, s.y - kFinger / 2}) &&
                            r.contains({s.x + kFinger / 2, s.y + kFinger / 2}))
                    << name << " " << s.child << " takes no finger all around its hint spot";
                continue;
            }
            EXPECT_NEAR(r.x + r.w / 2, s.x, 4) << name << " " << s.child;
            EXPECT_NEAR(r.y + r.h / 2, s.y, 4) << name << " " << s.child;
        }
    }
}

// A step that went away mid-countdown is let go: its countdown holds it only weakly and never calls into it.
TEST(OvenSteps, AStepRemovedDuringItsCountdownIsLetGo) {
    OvenGame g;
    g.startStep(3);
    auto& game = g.game;
    g.loadAndStart(3, 5);
    game.wait(900);
    const int tcount = g.step->tcount;
    EXPECT_LT(tcount, 20);
    std::weak_ptr<kessa::OvenStep> weak = g.step;
    g.step.reset();
    g.root().call("removefun1");
    game.wait(500);
    EXPECT_TRUE(weak.expired()) << "something still holds the removed step";
    game.wait(6000);  // past the countdown's end: nothing calls into the gone step
}

}  // namespace
}  // namespace kessa_tests
