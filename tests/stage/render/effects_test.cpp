// Colour transforms, masks and drawing into bitmaps, checked on the drawn pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "stage/bitmap.h"
#include "stage/clip.h"
#include "stage/picture.h"
#include "stage/render/headless.h"
#include "stage/render/render_checks.h"
#include "stage/stage.h"

namespace stage {
namespace {

using namespace render_checks;

uint32_t rgb(int r, int g, int b) {
    return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(b);
}

struct Scene {
    HeadlessRenderer out{kPictures};
    Stage stage;
    Pixmap frame() {
        out.draw(stage);
        return out.capture();
    }
};

// A white square at (x, y) inside a clip, so the clip's transform is inherited.
std::shared_ptr<Clip> whiteSquareIn(Container& parent, double x, double y) {
    auto clip = std::make_shared<Clip>();
    clip->setPosition(x, y);
    clip->addChild(picture("white_square", 0, 0));
    parent.addChild(clip);
    return clip;
}

TEST(ColorTransformPixels, TintsMultiplyDownTheTree) {
    Scene s;
    s.out.renderer().setBackground(0x000000);
    // The popups' orange: 0xFF9715 as multipliers 1, 0.59, 0.08.
    whiteSquareIn(s.stage, 0, 0)->setColorTransform(ColorTransform::multiply(1, 0.59, 0.08));
    // A parent's tint colours its child's tint.
    auto outer = std::make_shared<Clip>();
    outer->setColorTransform(ColorTransform::multiply(0.5, 1, 1));
    s.stage.addChild(outer);
    whiteSquareIn(*outer, 200, 0)->setColorTransform(ColorTransform::multiply(1, 0.5, 1));
    // The alpha multiplier fades like alpha does.
    whiteSquareIn(s.stage, 400, 0)->setColorTransform(ColorTransform::multiply(1, 1, 1, 0.5));
    // A rectangle shape takes the tint as well.
    auto bar = std::make_shared<Shape>(Rect{600, 0, 100, 100}, kWhite);
    bar->setColorTransform(ColorTransform::multiply(0, 0, 1));
    s.stage.addChild(bar);

    const Pixmap pm = s.frame();
    EXPECT_TRUE(close(pm.at(50, 50), rgb(255, 150, 20), 2)) << std::hex << pm.at(50, 50);
    EXPECT_TRUE(close(pm.at(250, 50), rgb(128, 128, 255), 2)) << std::hex << pm.at(250, 50);
    EXPECT_TRUE(close(pm.at(450, 50), rgb(128, 128, 128), 2)) << std::hex << pm.at(450, 50);
    EXPECT_TRUE(close(pm.at(650, 50), rgb(0, 0, 255), 2)) << std::hex << pm.at(650, 50);
    EXPECT_EQ(pm.at(150, 50), rgb(0, 0, 0)) << "nothing beside the squares";
    EXPECT_EQ(s.out.renderer().lastFrame().filterPasses, 0);
}

TEST(ColorTransformPixels, OffsetsAndStrongMultipliersChangeEveryPixelOfTheSubtree) {
    Scene s;
    // Red turned green by offsets; the parent's offsets apply after its child's tint.
    auto clip = std::make_shared<Clip>();
    clip->addChild(picture("red_blue", 0, 0));
    clip->setColorTransform({.redOffset = -255, .greenOffset = 255});
    s.stage.addChild(clip);
    auto parent = std::make_shared<Clip>();
    parent->setPosition(200, 0);
    parent->setColorTransform({.redMultiplier = 2, .blueOffset = 100});
    s.stage.addChild(parent);
    whiteSquareIn(*parent, 0, 0)->setColorTransform(ColorTransform::multiply(0.25, 1, 0));

    Pixmap pm = s.frame();
    EXPECT_TRUE(close(pm.at(25, 50), rgb(0, 255, 0), 2)) << std::hex << pm.at(25, 50);
    EXPECT_TRUE(close(pm.at(75, 50), rgb(0, 255, 255), 2)) << std::hex << pm.at(75, 50);
    EXPECT_TRUE(close(pm.at(250, 50), rgb(128, 255, 100), 2)) << std::hex << pm.at(250, 50);
    EXPECT_EQ(pm.at(150, 50), kWhite);
    // Moving and fading keep the worked pixels; a new transform works them again.
    s.frame();
    clip->setX(10);
    clip->setAlpha(0.5);
    s.frame();
    EXPECT_EQ(s.out.renderer().lastFrame().uploads, 0);
    clip->setColorTransform({});
    pm = s.frame();
    EXPECT_TRUE(close(pm.at(30, 50), rgb(255, 128, 128), 3)) << std::hex << pm.at(30, 50);
}

TEST(ColorTransformPixels, BadValuesSkipTheObjectOnly) {
    Scene s;
    whiteSquareIn(s.stage, 0, 0)->setColorTransform({.redOffset = std::nan("")});
    s.stage.addChild(picture("red_square", 200, 0));
    const Pixmap pm = s.frame();
    EXPECT_EQ(pm.at(50, 50), kWhite);
    EXPECT_TRUE(close(pm.at(250, 50), kRed));
}

// A red square at (100, 100) inside a clip, masked by `mask`.
struct Masked : ::testing::Test {
    Scene s;
    std::shared_ptr<Clip> clip = std::make_shared<Clip>();
    void SetUp() override {
        clip->addChild(picture("red_square", 100, 100));
        s.stage.addChild(clip);
    }
};

TEST_F(Masked, ByABitmapsAlphaShowsOnlyWhereTheMaskIsOpaque) {
    // The erasable mask of the eating step: the stage's size, opaque white, with holes.
    auto maskData = std::make_shared<BitmapData>(1280, 768, true, 0x00000000);
    maskData->fillRect({100, 100, 50, 100}, 0xFFFFFFFF);
    maskData->fillRect({150, 100, 50, 50}, 0x80FFFFFF);
    auto mask = std::make_shared<Bitmap>(maskData);
    s.stage.addChild(mask);  // on the stage, on top: not drawn while it masks
    clip->setMask(mask);

    Pixmap pm = s.frame();
    EXPECT_TRUE(close(pm.at(120, 150), kRed)) << std::hex << pm.at(120, 150);
    EXPECT_TRUE(close(pm.at(175, 120), rgb(255, 127, 127))) << std::hex << pm.at(175, 120);
    EXPECT_EQ(pm.at(175, 175), kWhite) << "where the mask is clear the clip is gone";
    EXPECT_EQ(pm.at(50, 50), kWhite) << "the mask itself is not drawn";

    // A bite: the hole shows what lies beneath, at once.
    maskData->fillRect({110, 110, 20, 20}, 0x00000000);
    pm = s.frame();
    EXPECT_EQ(pm.at(120, 120), kWhite);
    EXPECT_TRUE(close(pm.at(140, 150), kRed));

    // Moving the mask moves the window; unmasked, the whole square is back and the mask draws again.
    mask->setX(50);
    pm = s.frame();
    EXPECT_TRUE(close(pm.at(175, 175), kRed));
    EXPECT_EQ(pm.at(120, 150), kWhite);
    clip->setMask(nullptr);
    pm = s.frame();
    EXPECT_TRUE(close(pm.at(120, 120), kRed));
    EXPECT_TRUE(close(pm.at(175, 175), kWhite)) << "the unmasked bitmap is drawn: white there";
}

TEST_F(Masked, ByAClipShowsOnlyUnderItsShapes) {
    auto mask = std::make_shared<Clip>();
    mask->addChild(std::make_shared<Shape>(Rect{0, 0, 30, 30}, 0xFF0000FF));
    mask->setPosition(150, 150);
    mask->setScale(2);  // covers (150, 150)..(210, 210): the square's bottom-right quarter
    clip->addChild(mask);
    clip->setMask(mask);

    Pixmap pm = s.frame();
    EXPECT_TRUE(close(pm.at(175, 175), kRed));
    EXPECT_EQ(pm.at(120, 120), kWhite);
    EXPECT_EQ(pm.at(205, 205), kWhite) << "beyond the square: neither the mask's blue nor anything";
    // Unchanged frames reuse the masked picture.
    s.frame();
    EXPECT_EQ(s.out.renderer().lastFrame().uploads, 0);
}

TEST(DrawInto, DrawsAnObjectsContentThroughAMatrixOverTheBitmap) {
    Scene s;
    Stage& stage = s.stage;
    auto clip = std::make_shared<Clip>();
    clip->addChild(picture("red_blue", 0, 0));
    clip->setPosition(500, 500);  // its own transform does not count
    clip->setAlpha(0.2);
    stage.addChild(clip);

    s.frame();  // the renderer that drew the stage draws into bitmaps
    BitmapData into(100, 60, true, 0xFF00FF00);
    // Half size, moved right by 20: red on x 20..45, blue on 45..70, 50 high.
    stage.drawInto(into, *clip, {0.5, 0, 0, 0.5, 20, 0});
    EXPECT_TRUE(close(into.getPixel32(30, 25), kRed)) << std::hex << into.getPixel32(30, 25);
    EXPECT_TRUE(close(into.getPixel32(60, 25), kBlue)) << std::hex << into.getPixel32(60, 25);
    EXPECT_EQ(into.getPixel32(10, 25), kGreen) << "what was there stays";
    EXPECT_EQ(into.getPixel32(30, 55), kGreen);
}

TEST(DrawInto, SnapshotIsTheStageAsDrawn) {
    Scene s;
    s.stage.addChild(picture("red_square", 300, 200));
    whiteSquareIn(s.stage, 600, 200)->setColorTransform(ColorTransform::multiply(0, 0, 1));
    const Pixmap frame = s.frame();
    const auto shot = s.stage.snapshot();
    ASSERT_EQ(shot->width(), 1280);
    ASSERT_EQ(shot->height(), 768);
    for (const auto& [x, y] : {std::pair{350, 250}, {650, 250}, {10, 10}, {1279, 767}})
        EXPECT_TRUE(close(shot->getPixel32(x, y), frame.at(x, y), 2)) << x << "," << y;
}

}  // namespace
}  // namespace stage
