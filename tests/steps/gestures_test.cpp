// The bowl gestures' rules on their own: tilt window, shake latches, hold to mix.
#include "steps/gestures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stage/display_object.h"

namespace steps {
namespace {

// The start window is open at both ends: 0.31 and 0.69 start a pour, while 0.3 and 0.7 do not.
// Once tilting, the window no longer matters. 0.5 and 0.8 both give None, and Back comes only
// further down: 0.3 still holds the tilt, 0.1 ends it.
TEST(TiltRule, WindowAndTiltBack) {
    struct Case {
        bool tilting;
        double x;
        TiltMove expected;
    };
    const std::vector<Case> cases = {
        {false, 0.5, TiltMove::Start}, {false, 0.31, TiltMove::Start}, {false, 0.69, TiltMove::Start},
        {false, 0.3, TiltMove::None},  {false, 0.7, TiltMove::None},   {false, 0.8, TiltMove::None},
        {false, 0.1, TiltMove::None},  {false, -0.5, TiltMove::None},  {true, 0.5, TiltMove::None},
        {true, 0.8, TiltMove::None},   {true, 0.3, TiltMove::None},    {true, 0.1, TiltMove::Back},
        {true, -0.4, TiltMove::Back},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tiltMove(c.tilting, c.x), c.expected) << "tilting " << c.tilting << " x " << c.x;
    }
}

// A sample that completes the pair returns true and clears both latches, so the next shake starts
// from nothing. That is why each counting row expects false, false afterwards.
TEST(ShakeRule, BothLatchesMakeOneShake) {
    struct Sample {
        double x, y, z;
        bool counts;
        bool shake1After, shake2After;
    };
    struct Case {
        const char* what;
        std::vector<Sample> samples;
    };
    // In the quiet-sample case, x = -0.5 sets shake2, x = 0 changes nothing, and x = 0.3 supplies
    // the missing shake1, so the third sample counts.
    const std::vector<Case> cases = {
        {"one sample sets both", {{0, -0.5, 0.9, true, false, false}}},
        {"one way, then the other",
         {{0.5, 0.5, 0.5, false, true, false}, {0.5, 0.5, -0.3, true, false, false}}},
        {"a latch stays set across quiet samples",
         {{-0.5, 0.5, 0.5, false, false, true},
          {0, 0.5, 0.5, false, false, true},
          {0.3, 0.5, 0.5, true, false, false}}},
        {"a steady reading sets nothing",
         {{0, 0.5, 0.5, false, false, false}, {0.1, 0.3, 0.9, false, false, false}}},
        {"lying flat reads as one way only", {{0, 0, 1, false, true, false}}},
    };
    for (const auto& c : cases) {
        // Fresh for each case but kept across its samples, since the later rows depend on what the
        // earlier ones latched.
        ShakeLatches latches;
        for (size_t i = 0; i < c.samples.size(); ++i) {
            const Sample& s = c.samples[i];
            EXPECT_EQ(latches.sample(s.x, s.y, s.z), s.counts) << c.what << ", sample " << i;
            EXPECT_EQ(latches.shake1, s.shake1After) << c.what << ", sample " << i;
            EXPECT_EQ(latches.shake2, s.shake2After) << c.what << ", sample " << i;
        }
    }
}

// A bowl whose mix-end frames record their entry, as the bowl prop's call would.
struct MixBench {
    // The frame scripts and the callbacks given in arm() capture this, so a bench has to stay
    // where it was built; a copy's callbacks would still write to the first one.
    MixBench(std::vector<int> ends, int from) : hold(held, ends) {
        bowl = stage::DisplayObject::create<stage::Clip>();
        progress = stage::DisplayObject::create<stage::Clip>();
        // 200 frames leave room beyond the highest end used, 181, so a bowl that halts was halted
        // by the hold and not by running out of frames.
        bowl->setTotalFrames(200);
        progress->setTotalFrames(200);
        for (int e : ends) bowl->addFrameScript(e, [this, e] { entered.push_back(e); });
        bowl->gotoAndStop(from);
        progress->gotoAndStop(from);
    }
    void arm(const std::string& sound = "mixer") {
        hold.arm({.bowl = bowl,
                  .progress = progress,
                  .sound = sound,
                  .loop = [this](const std::string& id) { sounds.push_back("loop " + id); },
                  .stopLoop = [this] { sounds.push_back("stop"); },
                  .ended = [this] { ++ended; }});
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) hold.tick();
    }
    // Declared ahead of hold, which receives it in the constructor: members initialise in
    // declaration order.
    bool held = false;
    HoldToMix hold;
    stage::ClipPtr bowl, progress;
    std::vector<int> entered;
    // Loops and stops share one list so that their order can be checked too.
    std::vector<std::string> sounds;
    int ended = 0;
};

TEST(HoldToMix, StepsOnlyWhileHeldAndEndsOnceAtItsEndFrame) {
    MixBench b({101}, 41);
    b.hold.press();  // not armed yet: nothing
    b.ticks(5);
    EXPECT_EQ(b.bowl->currentFrame(), 41);
    EXPECT_FALSE(b.held);
    EXPECT_TRUE(b.sounds.empty());

    b.arm();
    b.ticks(3);
    EXPECT_EQ(b.bowl->currentFrame(), 41) << "a press from before the arming does not mix";
    b.hold.press();
    EXPECT_TRUE(b.held);
    // One frame per tick: 41 + 10 = 51, with the progress clip in step.
    b.ticks(10);
    EXPECT_EQ(b.bowl->currentFrame(), 51);
    EXPECT_EQ(b.progress->currentFrame(), 51);
    b.hold.release();
    b.ticks(10);
    EXPECT_EQ(b.bowl->currentFrame(), 51) << "released: the bowl stands";
    EXPECT_EQ(b.sounds, (std::vector<std::string>{"stop", "loop mixer", "stop"}));
    b.hold.press();
    // Only 50 ticks are needed from 51 to 101; the surplus must neither pass the end frame nor
    // enter it again.
    b.ticks(100);
    EXPECT_EQ(b.bowl->currentFrame(), 101);
    EXPECT_EQ(b.entered, std::vector<int>{101});
    EXPECT_EQ(b.ended, 1);
    // The end lets go by itself, with no release() call.
    EXPECT_FALSE(b.held);
    EXPECT_FALSE(b.hold.armed());
    b.hold.press();
    b.ticks(5);
    EXPECT_EQ(b.bowl->currentFrame(), 101) << "presses after the end change nothing";
}

TEST(HoldToMix, FirstOfTwoRangesEndsAtItsOwnFrameAndASilentToolPlaysNothing) {
    MixBench b({61, 181}, 31);
    b.arm("");
    b.hold.press();
    // From 31 the first end is 30 ticks away, so the last 10 would show as frame 71 if the hold
    // ran on towards 181.
    b.ticks(40);
    EXPECT_EQ(b.bowl->currentFrame(), 61);
    EXPECT_EQ(b.ended, 1);
    EXPECT_TRUE(b.sounds.empty());
}

}  // namespace
}  // namespace steps
