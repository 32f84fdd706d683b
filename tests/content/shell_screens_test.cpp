// The shell's screens as drawn: which children live on which frames of the root clip, the loading bar,
// and the tile transition that hides every change of screen. Pictures of the screens to look at after an
// edit of the art: tools/replay/shell_screens.txt.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "stage/clip.h"
#include "stage/content/library.h"
#include "stage/picture.h"
#include "stage/text/text_field.h"
#include "support/headless_game.h"

namespace stage {
namespace {

const std::set<int> kPageFrames = {4, 35, 62, 79, 99, 115, 134};

ClipPtr rootAt(const Library& lib, int frame) {
    auto root = lib.create("Mainclass");
    if (root) root->gotoAndStop(frame);
    return root;
}

// A step lives in `cont_mc`; the root clip leaves a page frame for a level-up frame or the start page
// without removing the step itself, so the container must not outlive its page frame.
TEST(ShellRootClip, StepContainerOnlyOnPageFrames) {
    const Library lib = Library::fromDirectory(GAME_ASSETS_DIR);
    auto root = lib.create("Mainclass");
    ASSERT_TRUE(root);
    for (int frame = 1; frame <= root->totalFrames(); ++frame) {
        root->gotoAndStop(frame);
        EXPECT_EQ(root->child("cont_mc") != nullptr, kPageFrames.count(frame) == 1) << "frame " << frame;
    }
}

// Moving between screens keeps some children: the tiles go on covering across the change, the toggles
// keep the player's choice, the more-games button stays where the last step slid it.
TEST(ShellRootClip, ChildrenThatOutliveAScreenChange) {
    const Library lib = Library::fromDirectory(GAME_ASSETS_DIR);
    struct Case {
        const char* child;
        const char* from;
        const char* to;
    };
    const std::vector<Case> cases = {
        {"screen_mc", "startpage", "levelselect"}, {"screen_mc", "levelselect", "gamepage3"},
        {"screen_mc", "gamepage1", "levelup1"},    {"screen_mc", "endpage", "startpage"},
        {"mute_mc1", "startpage", "gamepage"},     {"sound_mc", "gamepage4", "levelup4"},
        {"mute_mc1", "levelup6", "gamepage6"},     {"mmore_btn", "gamepage5", "levelup5"},
        {"dis_screen", "levelup2", "gamepage2"},
    };
    for (const auto& c : cases) {
        auto root = lib.create("Mainclass");
        ASSERT_TRUE(root);
        root->gotoAndStop(c.from);
        const auto before = root->child(c.child);
        ASSERT_TRUE(before) << c.child << " on " << c.from;
        root->gotoAndStop(c.to);
        EXPECT_EQ(root->child(c.child), before) << c.child << " from " << c.from << " to " << c.to;
    }
}

// The preloader stretches `loadbar.bar` from scale 0 to 1: it must grow from the bar's left end.
TEST(ShellRootClip, LoadingBarGrowsFromItsLeftEnd) {
    const Library lib = Library::fromDirectory(GAME_ASSETS_DIR);
    const auto root = rootAt(lib, 1);
    ASSERT_TRUE(root);
    const auto bar = root->find("bar_content.loadbar.bar");
    const auto frame = root->find("bar_content");
    ASSERT_TRUE(bar && frame);
    const Rect full = bar->stageBounds();
    bar->setScaleX(0.25);
    const Rect quarter = bar->stageBounds();
    EXPECT_NEAR(quarter.x, full.x, 0.5);
    EXPECT_NEAR(quarter.w, full.w / 4, 0.5);
    EXPECT_GT(full.w, 300) << "a bar a child sees fill";
    EXPECT_LE(frame->stageBounds().x, full.x);
}

// Recipe 0's steps move the overlay to (651, 105) at scale 0.8, one of them then to x 909; the hint must
// still be on the stage, whole.
TEST(ShellRootClip, MovedGestureHintStaysOnStage) {
    const Library lib = Library::fromDirectory(GAME_ASSETS_DIR);
    const auto root = rootAt(lib, 4);
    ASSERT_TRUE(root);
    const auto overlay = root->find("dis_screen");
    ASSERT_TRUE(overlay);
    overlay->setVisible(true);
    overlay->setScale(0.8);
    for (const double x : {651.0, 909.0}) {
        overlay->setPosition(x, 105);
        const Rect r = overlay->stageBounds();
        EXPECT_GT(r.w, 100) << "at x " << x;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 1280 && r.y + r.h <= 768)
            << "at x " << x << ": " << r.x << ", " << r.y << ", " << r.w << " x " << r.h;
    }
}

class ShellScreens : public ::testing::Test {
  protected:
    // The shell stops each tile on frame 1 and plays them all from frame 2 together.
    bool tilesAt(const std::string& path, int frame, bool play) {
        for (int n = 1; n <= 16; ++n) {
            auto tile = std::dynamic_pointer_cast<Clip>(game.find(path + ".s" + std::to_string(n)));
            if (!tile) return false;
            if (play) {
                tile->gotoAndPlay(frame);
            } else {
                tile->gotoAndStop(frame);
            }
        }
        return true;
    }
    testing_support::HeadlessGame game{{.scene = "shell.screen"}};
};

// Every point of the stage, on a grid that includes its edges.
template <typename F>
int countPoints(const Pixmap& px, F&& covered) {
    int misses = 0;
    for (int y = 0; y < px.height; y += 24) {
        for (int x = 0; x < px.width; x += 24) misses += covered(px.at(x, y)) ? 0 : 1;
    }
    for (int y = 0; y < px.height; y += 24) misses += covered(px.at(px.width - 1, y)) ? 0 : 1;
    for (int x = 0; x < px.width; x += 24) misses += covered(px.at(x, px.height - 1)) ? 0 : 1;
    return misses;
}

// Callers change the screen 500 to 1500 ms after they start the tiles: from 500 ms to 1500 ms nothing of
// the screen beneath may show, and afterwards the tiles are gone.
TEST_F(ShellScreens, TilesCoverTheStageWhileTheScreenChanges) {
    auto tiles = std::dynamic_pointer_cast<Clip>(game.find("mc.s1"));
    ASSERT_TRUE(tiles);
    ASSERT_TRUE(tilesAt("mc", 1, false));
    // A backdrop in a colour the tiles never use shows wherever they leave a gap.
    game.stage().addChildAt(DisplayObject::create<Shape>(Rect{0, 0, 1280, 768}, 0xFFFF00FF), 0);
    const Pixmap empty = game.capture();
    ASSERT_FALSE(empty.empty());
    const uint32_t background = empty.at(640, 384);
    EXPECT_EQ(countPoints(empty, [&](uint32_t p) { return p == background; }), 0) << "frame 1 shows nothing";

    ASSERT_TRUE(tilesAt("mc", 2, true));
    const int lastFrame = tiles->totalFrames();
    const auto cover = [&](uint32_t p) { return p != background; };
    for (int elapsed = 1; elapsed < lastFrame - 1; ++elapsed) {
        game.frame();
        if (elapsed >= 15 && elapsed <= 45) {
            ASSERT_EQ(countPoints(game.capture(), cover), 0)
                << "uncovered points " << elapsed << " frames in";
        }
    }
    EXPECT_EQ(tiles->currentFrame(), lastFrame);
    EXPECT_EQ(countPoints(game.capture(), [&](uint32_t p) { return p == background; }), 0)
        << "the last frame shows nothing";
}

}  // namespace
}  // namespace stage
