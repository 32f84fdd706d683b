// What an opaque full-screen picture covers is not drawn: the frame looks exactly the same, the covered
// objects are counted as culled and never rasterised; anything that lets the content beneath show through
// (a fade, a tint, a turn, a filter, a gap at the edge) draws everything.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "stage/bitmap.h"
#include "stage/picture.h"
#include "stage/render/headless.h"
#include "stage/render/render_checks.h"
#include "stage/stage.h"

namespace stage {
namespace {

using namespace render_checks;

// red_square stretched over the whole stage, plus `tweak`.
std::shared_ptr<Picture> background(const std::function<void(DisplayObject&)>& tweak = {}) {
    auto p = picture("red_square", 0, 0);
    p->setScaleX(Stage::kWidth / 100);
    p->setScaleY(Stage::kHeight / 100);
    if (tweak) tweak(*p);
    return p;
}

// Three things beneath the cover, one of them in a faded group, and one picture above it.
struct Scene {
    Stage stage;
    std::shared_ptr<Container> under = std::make_shared<Container>();
    std::shared_ptr<Picture> above = picture("red_blue", 400, 300);
    explicit Scene(const std::shared_ptr<DisplayObject>& cover, bool withUnder = true) {
        if (withUnder) {
            under->addChild(picture("red_blue", 10, 10));
            under->addChild(std::make_shared<Shape>(Rect{200, 200, 50, 50}, 0xFF0000FF));
            auto group = std::make_shared<Container>();
            group->setAlpha(0.5);
            group->addChild(picture("red_blue", 600, 10));
            under->addChild(group);
            stage.addChild(under);
        }
        stage.addChild(cover);
        stage.addChild(above);
    }
};

Pixmap drawTwice(HeadlessRenderer& out, Stage& stage) {
    out.draw(stage);  // the first frame makes the pictures; the cover is known opaque from then on
    out.draw(stage);
    return out.capture();
}

TEST(OpaqueCover, WhatItCoversIsLeftOutAndTheFrameLooksTheSame) {
    const auto opaqueBitmap = [] {
        auto b = std::make_shared<Bitmap>(std::make_shared<BitmapData>(1280, 768, false, 0xFF20A040));
        return b;
    };
    const struct {
        const char* name;
        std::function<std::shared_ptr<DisplayObject>()> cover;
        bool culls;
    } cases[] = {
        {"opaque picture", [] { return background(); }, true},
        {"opaque still", opaqueBitmap, true},
        {"opaque shape",
         [] {
             return std::make_shared<Shape>(Rect{-5, -5, 1300, 800}, 0xFF336699);
         },
         true},
        {"faded", [] { return background([](DisplayObject& p) { p.setAlpha(0.99); }); }, false},
        {"tinted",
         [] {
             return background(
                 [](DisplayObject& p) { p.setColorTransform(ColorTransform::multiply(0.5, 1, 1)); });
         },
         false},
        {"turned", [] { return background([](DisplayObject& p) { p.setRotation(0.5); }); }, false},
        {"a pixel short", [] { return background([](DisplayObject& p) { p.setX(1); }); }, false},
        {"glowing", [] { return background([](DisplayObject& p) { p.setFilters({Filter{}}); }); }, false},
        {"half-transparent shape",
         [] {
             return std::make_shared<Shape>(Rect{0, 0, 1280, 768}, 0x80336699);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRenderer withOut{kPictures}, alone{kPictures};
        Scene full(c.cover()), bare(c.cover(), false);
        const Pixmap a = drawTwice(withOut, full.stage);
        const Pixmap b = drawTwice(alone, bare.stage);
        const RenderStats& stats = withOut.renderer().lastFrame();
        if (c.culls) {
            EXPECT_EQ(stats.culled, 3);
            EXPECT_EQ(a.pixels, b.pixels) << "the frame is the one drawn without what lies beneath";
            EXPECT_EQ(a.at(470, 350), kBlue) << "what lies above is still drawn";
        } else {
            EXPECT_EQ(stats.culled, 0);
        }
    }
}

TEST(OpaqueCover, APictureBeneathItIsNeverRasterised) {
    HeadlessRenderer out{kPictures};
    Scene scene(background());
    drawTwice(out, scene.stage);
    auto hidden = picture("red_blue", 50, 50);
    hidden->setScale(3.3);  // a size step of its own: it would have to be made
    scene.under->addChild(hidden);
    out.draw(scene.stage);
    EXPECT_EQ(out.renderer().lastFrame().rasterised, 0);
    // Once the cover goes, it is made and shown.
    scene.stage.removeChild(scene.stage.childAt(1));
    out.draw(scene.stage);
    EXPECT_GE(out.renderer().lastFrame().rasterised, 1);
    EXPECT_EQ(out.renderer().lastFrame().culled, 0);
}

}  // namespace
}  // namespace stage
