// The small props as their steps use them: on the library's symbols, under a root that answers playSound and
// a current step that writes down what it is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "props/small_props.h"
#include "stage/runtime.h"
#include "support/headless_game.h"

namespace kessa_tests {
namespace {

using stage::Clip;
using stage::DisplayObject;

// Builds the tree root, cont_mc, bgClip, bowl. The names matter, since taps address a prop through
// them, as in cont_mc.bgClip.panel.bt2. The ops below keep a pointer to the bench, so it must not
// be copied or moved once built.
struct PropBench {
    PropBench() : game({.registerClasses = props::registerSmallProps}) {
        root = DisplayObject::create<Clip>();
        // Sounds and step calls go into one log, so a test can check their order against each
        // other.
        root->members().exposeOp1("playSound",
                                  [this](const stage::Value& v) { log.push_back(std::get<std::string>(v)); });
        auto cont = DisplayObject::create<Clip>();
        cont->setName("cont_mc");
        step = DisplayObject::create<Clip>();
        step->setName("bgClip");
        for (const char* op : {"spoondragfun", "clickfun"}) {
            // The op name is captured by value because the loop variable is gone by the time a
            // prop calls; the literal it points to lives on.
            step->members().exposeOp(op, [this, op] { log.push_back(op); });
        }
        // Sixty frames leave the bowl room to play on from frame 5 without reaching its end in the
        // 25 frames its test runs.
        bowl = DisplayObject::create<Clip>(
            std::make_shared<stage::Timeline>(stage::Timeline{.totalFrames = 60}));
        bowl->setName("bowl");
        step->addChild(bowl);
        game.setScene(root);
        root->addChild(cont);
        cont->addChild(step);
        bowl->gotoAndStop(5);
    }
    // Puts a new prop on the given clip, or on the step when there is none. It comes back one
    // frame old, so whatever it does on being added has already happened.
    std::shared_ptr<Clip> place(const std::string& symbol, const std::shared_ptr<Clip>& on = nullptr) {
        auto p = game.library().create(symbol);
        EXPECT_TRUE(p) << symbol;
        (on ? on : step)->addChild(p);
        stage::runActionPoint();
        game.frame();
        return p;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game.frame();
    }

    // Declared first, so it is built before the constructor body makes any clip and is destroyed
    // after the bench's own references to them.
    testing_support::HeadlessGame game;
    stage::ClipPtr root, step, bowl;
    std::vector<std::string> log;
};

TEST(SmallProps, EachPlaysItsSegmentOnceAndRests) {
    struct Case {
        const char* symbol;
        int stopFrame;
        std::vector<std::string> heard;  // sounds and step calls, in order
    };
    const std::vector<Case> cases = {
        {"hhrhrcopy10_2098", 17, {"btpress"}},
        {"hhrhrcopy15_2711", 17, {"btpress"}},
        {"hhrhrcopy25_3664", 20, {"objectPut1"}},
        {"hhrhrcopy30_3735", 6, {"objectPut1"}},
        {"adsf_4243", 10, {"objectPut"}},
        {"xzdd_4254", 10, {"objectPut"}},
        {"xczghh_4249", 11, {"cream"}},
        {"xdcv_280", 14, {"spoondragfun"}},
        {"xwasd45dsscopy_357", 26, {"spoondragfun"}},
        {"xasxsZxsZXszcopy_360", 2, {"clickfun"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        // A bench for each case keeps the log to this one prop's sounds and calls.
        PropBench b;
        auto p = b.place(c.symbol);
        b.frames(5);
        EXPECT_EQ(p->currentFrame(), 1) << "rests on frame 1 until its step plays it";
        EXPECT_TRUE(b.log.empty());
        p->gotoAndPlay(2);
        // The longest segment runs from frame 2 to 26, which takes 24 frames. The 16 left over
        // would show a prop that fails to stop or makes its sound a second time.
        b.frames(40);
        EXPECT_EQ(p->currentFrame(), c.stopFrame);
        EXPECT_FALSE(p->isPlaying());
        EXPECT_EQ(b.log, c.heard);
    }
}

TEST(SmallProps, TheCreamCupIsRubbedToItsLastFrame) {
    PropBench b;
    auto cup = b.place("xasxsZxsZXszcopy_360");
    cup->play();
    b.frames(3);
    ASSERT_EQ(cup->currentFrame(), 2);
    // From frame 2, 45 calls would lead to frame 47, but the cup has to stay on 40. The log then
    // shows that the rubbing itself calls nothing: the one clickfun came at frame 2.
    for (int i = 0; i < 45; ++i) cup->nextFrame();  // one picture a pointer move
    EXPECT_EQ(cup->currentFrame(), 40);
    EXPECT_EQ(b.log, std::vector<std::string>{"clickfun"});
}

TEST(SmallProps, TheBowlAdvancePropPlaysTheCurrentStepsBowlOn) {
    PropBench b;
    // It stands deep inside a tapped item, so it reaches the current step, not its parent.
    auto item = DisplayObject::create<Clip>();
    b.step->addChild(item);
    auto p = b.place("dfvg_3651", item);
    EXPECT_TRUE(p->isPlaying()) << "it plays from the moment it is shown";
    b.frames(25);
    EXPECT_EQ(p->currentFrame(), 21);
    EXPECT_TRUE(b.bowl->isPlaying());
    // Only a lower bound, because the bowl's exact frame depends on when the prop sets it going; 6
    // is the first frame past the 5 it was parked on.
    EXPECT_GE(b.bowl->currentFrame(), 6);
}

TEST(SmallProps, TheBlockHidesItsGuideEachTimeItIsWhole) {
    PropBench b;
    auto block = b.place("hgnhj_954");
    auto arrow = block->child("arrow_mc");
    ASSERT_TRUE(arrow);
    EXPECT_FALSE(arrow->visible());
    // Shown by hand so that the last check proves a second hiding. Frames 2 to 23 must leave the
    // arrow alone, and only the return to frame 1 may hide it.
    arrow->setVisible(true);
    for (int f = 2; f <= 23; ++f) block->gotoAndStop(f);
    EXPECT_TRUE(arrow->visible());
    block->gotoAndStop(1);
    EXPECT_FALSE(arrow->visible());
}

TEST(SmallProps, InputOffAndTheDelayedThirdFrame) {
    PropBench b;
    auto off = b.place("jnik_887");
    off->setPosition(300, 300);
    b.game.frame();
    // The topmost object may be the prop itself or a direct child of it, and both count as a hit.
    // With nothing under the point the result is null, which the check after frame 2 accepts as
    // well.
    const auto over = [&] { return b.game.stage().objectUnder(300, 300); };
    ASSERT_TRUE(over() && (over() == off || over()->parent() == off.get()));
    off->gotoAndPlay(2);
    b.frames(3);
    EXPECT_FALSE(over() && (over() == off || over()->parent() == off.get())) << "takes no input from frame 2";

    auto ok = b.place("ujnmkjki_890");
    ok->gotoAndPlay(2);
    // Playing from frame 2 passes frame 3 almost at once, so a look at frame 3 early on would
    // prove nothing. At 250 ms the prop must be elsewhere and at 350 ms stopped on 3, which puts
    // the delayed jump between the two.
    b.game.wait(250);
    EXPECT_NE(ok->currentFrame(), 3) << "it plays on through its frames and rests on frame 1 meanwhile";
    b.game.wait(100);
    EXPECT_EQ(ok->currentFrame(), 3);
    EXPECT_FALSE(ok->isPlaying());
}

TEST(SmallProps, ThePanelScrollerMovesThePanelWithOneButtonAtATime) {
    PropBench b;
    auto s = std::dynamic_pointer_cast<props::PanelScroller>(b.place("vhhgg_4286"));
    ASSERT_TRUE(s);
    // The name makes the buttons reachable by the path tapped below.
    s->setName("panel");
    s->setPosition(600, 0);
    auto pann = s->child("pann");
    EXPECT_NEAR(pann->y(), 195, 1e-9) << "the panel starts where it is drawn";
    EXPECT_TRUE(s->active("bt2"));
    EXPECT_FALSE(s->active("bt1"));
    EXPECT_DOUBLE_EQ(s->child("bt1")->alpha(), 0.5);

    struct Tap {
        const char* button;
        double y;
        const char* next;
    };
    // The rows depend on their order: bt2 takes the panel from 195 to -400, which is what makes
    // bt1 active for the second row to bring it back.
    for (const Tap t : {Tap{"bt2", -400, "bt1"}, Tap{"bt1", 195, "bt2"}}) {
        SCOPED_TRACE(t.button);
        ASSERT_TRUE(b.game.tap("cont_mc.bgClip.panel." + std::string(t.button)));
        EXPECT_FALSE(s->active("bt1"));
        EXPECT_FALSE(s->active("bt2")) << "no button while the panel moves";
        EXPECT_DOUBLE_EQ(s->child(t.button)->alpha(), 0.5);
        // Long enough for the whole move; the tight tolerance after it fails if the panel is still
        // on its way.
        b.game.wait(1100);
        EXPECT_NEAR(pann->y(), t.y, 1e-9);
        EXPECT_NEAR(pann->x(), 15, 1e-9);
        EXPECT_TRUE(s->active(t.next));
    }
}

}  // namespace
}  // namespace kessa_tests
