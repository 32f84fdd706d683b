// A filtered object whose scale is changing (a zoom, a pop-in) is not filtered again every frame: its last
// filtered picture is drawn scaled while the scale stays within a size step of it, and once the object rests
// it is made exactly for its size again, so a still frame looks exactly as it did before.
#include <gtest/gtest.h>

#include <memory>

#include "stage/picture.h"
#include "stage/render/headless.h"
#include "stage/render/render_checks.h"
#include "stage/stage.h"

namespace stage {
namespace {

using namespace render_checks;

std::shared_ptr<Clip> glowing(double scale, double rotation = 0) {
    auto c = std::make_shared<Clip>();
    c->addChild(picture("red_square", -50, -50));
    c->setFilters({Filter{}});
    c->setPosition(400, 300);
    c->setScale(scale);
    c->setRotation(rotation);
    return c;
}

TEST(FilterCache, AScaleTweenReusesTheFilteredPictureAndAStillFrameIsExact) {
    for (const double rotation : {0.0, 30.0}) {
        SCOPED_TRACE(rotation);
        HeadlessRenderer out{kPictures};
        Stage stage;
        auto item = glowing(1.0, rotation);
        stage.addChild(item);
        out.draw(stage);
        out.draw(stage);
        // Twenty frames from 1.0 to 2.0: a new filtered picture only when a size step is passed.
        int passes = 0;
        for (int i = 1; i <= 20; ++i) {
            item->setScale(1.0 + i * 0.05);
            out.draw(stage);
            passes += out.renderer().lastFrame().filterPasses;
        }
        EXPECT_LE(passes, 4) << "filtered again on most frames of the zoom";
        EXPECT_GE(passes, 2) << "drawn from a picture more than a size step away";
        // At rest: made again for its exact size, the same pixels a fresh renderer draws.
        out.draw(stage);
        EXPECT_EQ(out.renderer().lastFrame().filterPasses, 1);
        HeadlessRenderer fresh{kPictures};
        fresh.draw(stage);
        EXPECT_EQ(out.capture().pixels, fresh.capture().pixels);
        out.draw(stage);
        EXPECT_EQ(out.renderer().lastFrame().filterPasses, 0);
    }
}

TEST(FilterCache, WhatIsNoScaleChangeIsFilteredAnew) {
    // A turn, or a change inside the subtree, is not a size: filtered again at once.
    HeadlessRenderer out{kPictures};
    Stage stage;
    auto item = glowing(1.0);
    stage.addChild(item);
    out.draw(stage);
    out.draw(stage);
    item->setRotation(10);
    out.draw(stage);
    EXPECT_EQ(out.renderer().lastFrame().filterPasses, 1);
    item->childAt(0)->setX(-40);
    out.draw(stage);
    EXPECT_EQ(out.renderer().lastFrame().filterPasses, 1);
    // Moving and fading never filter again.
    out.draw(stage);
    item->setX(500);
    item->setAlpha(0.5);
    out.draw(stage);
    EXPECT_EQ(out.renderer().lastFrame().filterPasses, 0);
}

}  // namespace
}  // namespace stage
