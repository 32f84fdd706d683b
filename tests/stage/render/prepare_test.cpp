// A screen's pictures made ahead of it: rasterised on worker threads while frames go on, made into textures
// only by a draw on the main thread, so the screen's first frame rasterises nothing and looks as it would
// have; pictures of a screen left before it came are not kept.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "stage/clip.h"
#include "stage/container.h"
#include "stage/picture.h"
#include "stage/render/headless.h"
#include "stage/render/render_checks.h"
#include "stage/stage.h"

namespace stage {
namespace {

using namespace render_checks;

// Twelve pictures at their own size steps, turned and faded some, one hidden: what a step's first frame
// holds, in small. All share one use token, as the content library's instances do.
std::shared_ptr<Container> screen(const std::shared_ptr<const int>& token) {
    auto s = std::make_shared<Container>();
    for (int i = 0; i < 12; ++i) {
        auto p = std::make_shared<Picture>(i % 2 ? "red_square" : "red_blue", 100, 100);
        p->setUseToken(token);
        p->setPosition(40 + (i % 6) * 200, 60 + (i / 6) * 300);
        p->setScale(0.9 * std::pow(1.25, i / 2));  // a size step of its own each
        if (i % 3 == 1) p->setRotation(20);
        if (i % 4 == 2) p->setAlpha(0.5);
        if (i == 11) p->setVisible(false);  // shown later by the step: made ahead too
        s->addChild(p);
    }
    return s;
}

class PreparedPictures : public ::testing::Test {
  protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) out.draw(stage);
    }
    // Waits, without drawing, until the workers are done (not a time: only what they made is looked at).
    void workersDone() {
        while (!out.renderer().preparedReady()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The screen as a renderer that never prepared it draws it.
    Pixmap reference() {
        HeadlessRenderer plain{kPictures};
        Stage other;
        other.addChild(screen(library));
        plain.draw(other);
        return plain.capture();
    }

    const std::shared_ptr<const int> library = std::make_shared<const int>(0);
    HeadlessRenderer out{kPictures};
    Stage stage;
};

TEST_F(PreparedPictures, MadeOnWorkersBecomeTexturesInADrawAndTheScreensFirstFrameMakesNone) {
    frames(1);  // the stage as it was: empty
    auto next = screen(library);
    const auto ticket = stage.preparePictures(*next, Matrix{});
    ASSERT_TRUE(ticket) << "the renderer that draws the stage makes them";
    EXPECT_EQ(out.renderer().preparing(), 12u) << "one a picture, the hidden one's included";
    workersDone();
    EXPECT_EQ(out.renderer().cachedTextures(), 0u) << "the workers make pixels; textures only in a draw";

    frames(1);  // a frame of the screen before: the prepared pictures become textures
    EXPECT_EQ(out.renderer().lastFrame().prepared, 12);
    EXPECT_EQ(out.renderer().lastFrame().rasterised, 0);
    EXPECT_EQ(out.renderer().cachedTextures(), 12u);
    EXPECT_EQ(out.renderer().preparing(), 0u);

    stage.addChild(next);
    frames(1);
    EXPECT_EQ(out.renderer().lastFrame().rasterised, 0) << "the first frame of the screen makes nothing";
    EXPECT_EQ(out.capture().pixels, reference().pixels) << "and looks as it would have";
}

TEST_F(PreparedPictures, AFrameThatNeedsThemBeforeTheyAreDoneWaitsInsteadOfMakingThemAgain) {
    frames(1);
    auto next = screen(library);
    const auto ticket = stage.preparePictures(*next, Matrix{});
    stage.addChild(next);  // at once: the workers may still be at it
    frames(1);
    const RenderStats first = out.renderer().lastFrame();
    EXPECT_EQ(first.rasterised + first.prepared, 12) << "each picture made once";
    EXPECT_EQ(first.rasterised, 0) << "none made twice: those on their way are waited for";
    EXPECT_EQ(out.capture().pixels, reference().pixels);
}

TEST_F(PreparedPictures, UnderAScaledParentAreMadeAtTheSizeTheyWillBeShown) {
    frames(1);
    auto parent = std::make_shared<Container>();
    parent->setScale(1.6);
    parent->setPosition(30, 20);
    stage.addChild(parent);
    auto next = screen(library);
    const auto ticket = stage.preparePictures(*next, parent->concatenatedMatrix());
    workersDone();
    frames(1);
    parent->addChild(next);
    frames(1);
    EXPECT_EQ(out.renderer().lastFrame().rasterised, 0);
}

TEST_F(PreparedPictures, APictureAlreadyShownAtItsSizeIsNotMadeAgain) {
    auto shown = picture("red_square", 0, 0);
    shown->setUseToken(library);
    stage.addChild(shown);
    frames(1);
    auto next = std::make_shared<Container>();
    for (double scale : {1.0, 2.0}) {
        auto p = picture("red_square", 300, 0);
        p->setUseToken(library);
        p->setScale(scale);
        next->addChild(p);
    }
    const auto ticket = stage.preparePictures(*next, Matrix{});
    EXPECT_EQ(out.renderer().preparing(), 1u) << "only the size the stage lacks";
    // The shown one leaves before the screen comes: the ticket keeps its texture for the screen.
    stage.removeChild(shown);
    shown.reset();
    workersDone();
    frames(30);
    stage.addChild(next);
    frames(1);
    EXPECT_EQ(out.renderer().lastFrame().rasterised, 0);
}

// Left before it came: the ticket gone while the workers work, just after, or once the textures are made.
// Nothing of the screen stays.
TEST_F(PreparedPictures, OfAScreenLeftBeforeItCameGoWhenTheTicketGoes) {
    enum class Left { WhileMade, BeforeTheirDraw, AfterTheirDraw };
    for (const Left left : {Left::WhileMade, Left::BeforeTheirDraw, Left::AfterTheirDraw}) {
        SCOPED_TRACE(static_cast<int>(left));
        HeadlessRenderer renderer{kPictures};
        Stage s;
        renderer.draw(s);
        auto next = screen(library);
        auto ticket = s.preparePictures(*next, Matrix{});
        next.reset();  // the screen never comes: no instance of its pictures is left
        if (left == Left::WhileMade) ticket.reset();
        while (!renderer.renderer().preparedReady())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (left == Left::BeforeTheirDraw) ticket.reset();
        renderer.draw(s);
        if (left == Left::AfterTheirDraw) {
            EXPECT_EQ(renderer.renderer().cachedTextures(), 12u) << "the ticket holds them";
            for (int i = 0; i < 30; ++i) renderer.draw(s);
            EXPECT_EQ(renderer.renderer().cachedTextures(), 12u) << "no instance, but the ticket holds them";
            ticket.reset();
        }
        for (int i = 0; i < 10; ++i) renderer.draw(s);
        EXPECT_EQ(renderer.renderer().cachedTextures(), 0u);
        EXPECT_EQ(renderer.renderer().pictureBytes(), 0u);
    }
}

// A clip of three frames: frame 1 shows a square, frames 2 and 3 a two-coloured one; a square grows from
// scale 1.2 to 3 over frames 1 to 3 (a size step of its own on each frame).
std::shared_ptr<Clip> playingClip(const std::shared_ptr<const int>& token) {
    auto timeline = std::make_shared<Timeline>();
    timeline->totalFrames = 3;
    const auto make = [token](const char* id) {
        return [token, id]() -> DisplayObjectPtr {
            auto p = std::make_shared<Picture>(id, 100, 100);
            p->setUseToken(token);
            return p;
        };
    };
    timeline->placements.push_back({.startFrame = 1, .endFrame = 1, .make = make("red_square")});
    timeline->placements.push_back(
        {.startFrame = 2, .endFrame = 3, .make = make("red_blue"), .from = {.x = 300}, .to = {.x = 300}});
    timeline->placements.push_back({.layer = 1,
                                    .startFrame = 1,
                                    .endFrame = 3,
                                    .instanceName = "grows",
                                    .make = make("red_square"),
                                    .from = {.x = 600, .scaleX = 1.2, .scaleY = 1.2},
                                    .to = {.x = 600, .scaleX = 3, .scaleY = 3},
                                    .tweened = true});
    return std::make_shared<Clip>(timeline);
}

// A clip inside the screen plays on, or is sent to another frame, from the screen's first frame: what its
// other frames show, and the sizes its tweens take, are made ahead too. The screen itself is the one frame
// it stands at (a page of a clip of pages): its own other frames are not.
TEST_F(PreparedPictures, OfTheClipsInsideAreMadeForEveryFrameTheyCanShowButNotTheScreensOtherFrames) {
    frames(1);
    {
        const auto alone = playingClip(library);
        const auto ticket = stage.preparePictures(*alone, Matrix{});
        EXPECT_EQ(out.renderer().preparing(), 2u) << "frame 1's square and the growing one at 1.2";
        workersDone();
    }
    frames(20);  // left before it came: its pictures go
    ASSERT_EQ(out.renderer().cachedTextures(), 0u);

    auto next = std::make_shared<Container>();
    const auto clip = playingClip(library);
    next->addChild(clip);
    const auto ticket = stage.preparePictures(*next, Matrix{});
    workersDone();
    frames(1);
    stage.addChild(next);
    for (int f : {1, 2, 3, 1}) {
        SCOPED_TRACE("frame " + std::to_string(f));
        clip->gotoAndStop(f);
        frames(1);
        EXPECT_EQ(out.renderer().lastFrame().rasterised, 0);
    }
}

// The same picture made ahead for two screens: the one that goes first does not take it from the other.
TEST_F(PreparedPictures, KeptByEveryTicketThatAskedForThemNotOnlyTheLast) {
    frames(1);
    auto kept = screen(library);
    const auto keptTicket = stage.preparePictures(*kept, Matrix{});
    auto passing = screen(library);
    auto passingTicket = stage.preparePictures(*passing, Matrix{});
    workersDone();
    frames(1);
    kept.reset();
    passing.reset();
    passingTicket.reset();  // that screen never comes
    frames(30);
    EXPECT_EQ(out.renderer().cachedTextures(), 12u) << "the first ticket still holds them";
    stage.addChild(screen(library));
    frames(1);
    EXPECT_EQ(out.renderer().lastFrame().rasterised, 0);
}

TEST_F(PreparedPictures, ARendererGoneWhileTheyAreMadeTakesItsWorkersWithIt) {
    auto next = screen(library);
    std::shared_ptr<const void> ticket;
    {
        HeadlessRenderer renderer{kPictures};
        Stage s;
        renderer.draw(s);
        ticket = s.preparePictures(*next, Matrix{});
    }
    // The workers were joined and their pixels freed (the sanitizer build checks the freeing); a stage no
    // renderer draws makes nothing ahead.
    Stage alone;
    EXPECT_FALSE(alone.preparePictures(*next, Matrix{}));
}

}  // namespace
}  // namespace stage
