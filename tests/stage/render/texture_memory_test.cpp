// The pictures' textures stay bounded: a picture whose instances are gone is released, the rest stay under
// a budget; a new screen's pictures are made in one frame; opaque pictures drawn straight look the same.
#include <gtest/gtest.h>

#include <memory>

#include "stage/picture.h"
#include "stage/render/headless.h"
#include "stage/render/render_checks.h"
#include "stage/stage.h"

namespace stage {
namespace {

using namespace render_checks;

class PictureTextures : public ::testing::Test {
  protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) out.draw(stage);
    }
    HeadlessRenderer out{kPictures};
    Stage stage;
};

TEST_F(PictureTextures, GoOnceNoInstanceIsLeft) {
    // As the content library does: one token per picture id, one reference of its own.
    const auto library = std::make_shared<const int>(0);
    auto first = picture("red_square", 0, 0);
    auto second = picture("red_square", 200, 0);
    first->setUseToken(library);
    second->setUseToken(library);
    stage.addChild(first);
    stage.addChild(second);
    frames(1);
    ASSERT_EQ(out.renderer().cachedTextures(), 1u);
    const size_t bytes = out.renderer().pictureBytes();
    EXPECT_GT(bytes, 0u);

    // One instance gone, hidden or off the stage keeps it; the last one gone releases it.
    stage.removeChild(first);
    first.reset();
    second->setVisible(false);
    frames(20);
    EXPECT_EQ(out.renderer().cachedTextures(), 1u);
    stage.removeChild(second);
    second.reset();
    frames(10);
    EXPECT_EQ(out.renderer().cachedTextures(), 0u);
    EXPECT_EQ(out.renderer().pictureBytes(), 0u);

    // It comes back when shown again.
    auto again = picture("red_square", 0, 0);
    again->setUseToken(library);
    stage.addChild(again);
    frames(1);
    EXPECT_TRUE(close(out.capture().at(50, 50), kRed));
}

TEST_F(PictureTextures, StayUnderTheBudgetLeastRecentlyDrawnFirst) {
    auto small = picture("red_square", 0, 0);
    stage.addChild(small);
    frames(1);
    const size_t smallBytes = out.renderer().pictureBytes();
    auto big = picture("red_blue", 0, 0);
    big->setScale(4);
    stage.addChild(big);
    frames(1);
    const size_t both = out.renderer().pictureBytes();
    out.renderer().setPictureBudget(both - 1);
    stage.removeChild(small);  // still alive here, so only the budget can release it
    frames(60);                // a full sweep
    EXPECT_EQ(out.renderer().cachedTextures(), 1u) << "the small one, drawn longest ago, went";
    EXPECT_EQ(out.renderer().pictureBytes(), both - smallBytes);
    EXPECT_TRUE(close(out.capture().at(50, 50), kRed));
}

TEST_F(PictureTextures, ANewScreensPicturesAreMadeTogetherInItsFirstFrame) {
    for (int i = 0; i < 12; ++i) {
        auto p = std::make_shared<Picture>(i % 2 ? "red_square" : "red_blue", 100, 100);
        p->setPosition(i * 100, 100);
        p->setScale(1 + i * 0.3);  // a size step of its own each
        stage.addChild(p);
    }
    frames(1);
    const RenderStats first = out.renderer().lastFrame();
    EXPECT_GE(first.rasterised, 8);
    EXPECT_EQ(first.copies, 12) << "each drawn once, in the frame drawn after the pictures were made";
    const Pixmap pm = out.capture();
    EXPECT_TRUE(close(pm.at(10, 150), kRed));
    EXPECT_TRUE(close(pm.at(110, 150), kRed));
    frames(1);
    EXPECT_EQ(out.renderer().lastFrame().rasterised, 0);
}

TEST_F(PictureTextures, OpaquePicturesDrawnStraightLookTheSame) {
    // red_square is opaque everywhere: drawn straight it skips blending; faded or turned it blends.
    out.renderer().setBackground(0x00FF00);
    auto straight = picture("red_square", 10.5, 20.25);
    auto faded = picture("red_square", 300, 20);
    faded->setAlpha(0.5);
    auto tinted = picture("red_square", 500, 20);
    tinted->setColorTransform(ColorTransform::multiply(0.5, 1, 1));
    for (const auto& p : {straight, faded, tinted}) stage.addChild(p);
    frames(1);
    const Pixmap pm = out.capture();
    EXPECT_EQ(pm.at(60, 70), kRed);
    EXPECT_EQ(pm.at(5, 70), 0xFF00FF00u);
    EXPECT_TRUE(close(pm.at(350, 70), 0xFF808000u, 2)) << std::hex << pm.at(350, 70);
    EXPECT_TRUE(close(pm.at(550, 70), 0xFF800000u, 2)) << std::hex << pm.at(550, 70);
}

}  // namespace
}  // namespace stage
