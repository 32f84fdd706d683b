// Stirring on its own: which pointer moves count, what a stroke off the bowl does, and the end of it.
#include "steps/stir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/picture.h"

namespace steps {
namespace {

// A bowl clip with a box of its own (a filled rectangle inside), a spoon, and a progress clip.
struct StirBench {
    explicit StirBench(int from, int progressFrames = 120) {
        bowl->setTotalFrames(400);
        bowl->addChild(
            stage::DisplayObject::create<stage::Shape>(stage::Rect{-100, -60, 200, 120}, 0xff000000u));
        bowl->setPosition(400, 400);
        bowl->gotoAndStop(from);
        progress->setTotalFrames(progressFrames);
        progress->gotoAndStop(1);
        progress->setVisible(false);
        for (int f = 1; f <= 400; ++f) bowl->addFrameScript(f, [this, f] { entered.push_back(f); });
        entered.clear();
    }
    void spoonAt(double x, double y) { spoon->setPosition(x, y); }
    // `n` moves; how many of them ended stirring.
    int moves(int n, const StirRow& row) {
        int done = 0;
        for (int i = 0; i < n; ++i)
            done += stir.move(*spoon, *bowl, progress.get(), row, [this] { ++released; }) ? 1 : 0;
        return done;
    }

    stage::ClipPtr bowl = stage::DisplayObject::create<stage::Clip>();
    stage::ClipPtr progress = stage::DisplayObject::create<stage::Clip>();
    std::shared_ptr<stage::Shape> spoon =
        stage::DisplayObject::create<stage::Shape>(stage::Rect{-10, -10, 20, 20}, 0xff000000u);
    int counter = 1;
    Stir stir{counter};
    std::vector<int> entered;
    int released = 0;
};

TEST(Stir, CountsStrokesFromTheMovesAndMovesTheBowlOnlyWhileTheToolIsOnIt) {
    struct Case {
        const char* what;
        int movesPerAdvance;
        int loaderStep;
        int movesOn, movesOff;
        int bowlFrames, progressFrame;
    };
    // The counter starts at 1: with three moves a stroke, the first stroke is the second move, then every
    // third. Every move is a stroke with one a stroke.
    const std::vector<Case> cases = {
        {"three a stroke, one move", 3, 1, 1, 0, 0, 1},
        {"three a stroke, two moves", 3, 1, 2, 0, 1, 2},
        {"three a stroke, five moves", 3, 1, 5, 0, 2, 3},
        {"three a stroke, eight moves", 3, 1, 8, 0, 3, 4},
        {"every move a stroke", 1, 1, 7, 0, 7, 8},
        {"two progress frames a stroke", 1, 2, 4, 0, 4, 9},
        {"moves off the bowl count but move nothing", 3, 1, 0, 8, 0, 1},
        {"off, then on: the count goes on", 3, 1, 1, 1, 1, 2},
    };
    for (const auto& c : cases) {
        StirBench b(185);
        const StirRow row{.movesPerAdvance = c.movesPerAdvance,
                          .loaderStep = c.loaderStep,
                          .loaderEnd = 99,
                          .endFrame = 286};
        b.spoonAt(900, 100);
        EXPECT_EQ(b.moves(c.movesOff, row), 0) << c.what;
        b.spoonAt(420, 390);
        EXPECT_EQ(b.moves(c.movesOn, row), 0) << c.what;
        EXPECT_EQ(b.bowl->currentFrame(), 185 + c.bowlFrames) << c.what;
        EXPECT_EQ(b.progress->currentFrame(), c.progressFrame) << c.what;
        EXPECT_EQ(b.progress->visible(), c.progressFrame > 1) << c.what << ": shown from the first stroke";
    }
}

TEST(Stir, AFullProgressClipEndsItAndSendsTheBowlToItsEndFrameAfterTheRelease) {
    struct Case {
        int movesPerAdvance, loaderStep, loaderEnd, from, endFrame;
        int movesNeeded;
    };
    // Recipe 5's bowls: 98 strokes, 2 + 97 * 3 moves. Recipe 6's: every move, or two progress frames each.
    for (const Case c :
         {Case{3, 1, 99, 185, 286, 293}, Case{3, 1, 99, 289, 390, 293}, Case{1, 1, 99, 239, 339, 98},
          Case{1, 1, 96, 225, 326, 95}, Case{1, 2, 75, 100, 139, 37}}) {
        StirBench b(c.from);
        b.spoonAt(400, 400);
        const StirRow row{.movesPerAdvance = c.movesPerAdvance,
                          .loaderStep = c.loaderStep,
                          .loaderEnd = c.loaderEnd,
                          .endFrame = c.endFrame};
        EXPECT_EQ(b.moves(c.movesNeeded - 1, row), 0) << c.endFrame;
        EXPECT_EQ(b.released, 0);
        bool releasedFirst = false;
        b.bowl->addFrameScript(c.endFrame, [&] { releasedFirst = b.released == 1; });
        EXPECT_EQ(b.moves(1, row), 1) << c.endFrame;
        EXPECT_EQ(b.released, 1);
        EXPECT_TRUE(releasedFirst) << "the step lets go of the tool before the bowl's end frame calls it";
        EXPECT_EQ(b.bowl->currentFrame(), c.endFrame);
        EXPECT_FALSE(b.progress->visible());
        EXPECT_EQ(b.progress->currentFrame(), 1) << "ready for the next time";
    }
}

TEST(Stir, TheBowlNeverPassesTheEndFrameWhileStrokesGoOn) {
    StirBench b(284, 400);
    b.spoonAt(400, 400);
    const StirRow row{.movesPerAdvance = 1, .loaderStep = 1, .loaderEnd = 300, .endFrame = 286};
    b.moves(10, row);
    EXPECT_EQ(b.bowl->currentFrame(), 287)
        << "a stroke moves a bowl standing at its end frame one on, no more";
    EXPECT_EQ(b.progress->currentFrame(), 4);
}

}  // namespace
}  // namespace steps
