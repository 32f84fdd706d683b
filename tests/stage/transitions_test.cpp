/*
 * Checks the entrance transitions, which start a panel hidden or off the stage and bring it back
 * to the placement it had before the call. Each test builds a panel at its home placement, starts
 * a transition on a local Tweener and moves time by hand with advance. The start state has to show
 * before the first advance, and the completion may run only when the panel is home again.
 * Transitions return ordinary tween ids, with 0 for a call that started nothing.
 */
#include "stage/transitions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stage/container.h"
#include "stage/log.h"
#include "stage/stage.h"

namespace {

using stage::DisplayObject;
using stage::Ease;
using stage::Point;
using stage::Rect;
using stage::Side;
using stage::Tweener;

// A panel with a fixed drawing box, as a screen's background would have.
class Panel : public DisplayObject {
  public:
    explicit Panel(Rect box) : box_(box) {}
    Rect localBounds() const override { return box_; }

  private:
    Rect box_;
};

struct Placement {
    double x, y, scaleX, scaleY, rotation;
};

std::shared_ptr<Panel> makePanel(Rect box, const Placement& p) {
    auto o = DisplayObject::create<Panel>(box);
    o->setPosition(p.x, p.y);
    o->setScaleX(p.scaleX);
    o->setScaleY(p.scaleY);
    o->setRotation(p.rotation);
    return o;
}

// EXPECT_DOUBLE_EQ allows only a few rounding units, so a panel that is merely close to home
// fails.
void expectAt(const DisplayObject& o, const Placement& p, const char* name) {
    EXPECT_DOUBLE_EQ(o.x(), p.x) << name;
    EXPECT_DOUBLE_EQ(o.y(), p.y) << name;
    EXPECT_DOUBLE_EQ(o.scaleX(), p.scaleX) << name;
    EXPECT_DOUBLE_EQ(o.scaleY(), p.scaleY) << name;
}

// Sends the middle of the local box through the object's matrix, so position, scale and rotation
// all count. For the box {-50, 20, 100, 60} at (640, 384) with scales 2 and 0.5, the middle (0,
// 50) lands at (640, 409).
Point centreInParent(const DisplayObject& o) {
    const Rect b = o.localBounds();
    return o.localMatrix().apply({b.x + b.w / 2, b.y + b.h / 2});
}

TEST(Transitions, IrisGrowsAboutAFixedCentre) {
    struct Case {
        const char* name;
        Rect box;
        Placement place;
        Ease easing;
    };
    const std::vector<Case> cases = {
        {"box at the origin", {0, 0, 200, 100}, {300, 200, 1, 1, 0}, Ease::QuadOut},
        {"off-centre box, scaled, elastic overshoot",
         {-50, 20, 100, 60},
         {640, 384, 2, 0.5, 0},
         Ease::ElasticOut},
        {"turned panel", {0, 0, 120, 80}, {100, 100, 1.5, 1.5, 90}, Ease::ElasticOut},
    };
    for (const auto& c : cases) {
        Tweener tw;
        auto panel = makePanel(c.box, c.place);
        const Point centre = centreInParent(*panel);
        int done = 0;
        stage::irisIn(tw, panel, 1.0, c.easing, [&] { ++done; });
        EXPECT_EQ(panel->scaleX(), 0.0) << c.name;
        // Scaling happens about the object's origin, so x and y have to move along with the scale
        // to hold the centre. In the first case the centre is (400, 250), and at half scale the
        // panel must sit at (350, 225). The elastic cases also pass through scales beyond the
        // final one.
        for (int i = 0; i < 9; ++i) {
            tw.advance(0.1);
            const Point now = centreInParent(*panel);
            EXPECT_NEAR(now.x, centre.x, 1e-9) << c.name << " step " << i;
            EXPECT_NEAR(now.y, centre.y, 1e-9) << c.name << " step " << i;
        }
        EXPECT_EQ(done, 0) << c.name;
        // Ten steps of 0.1 add up to slightly less than 1 in doubles, yet the tween must land on
        // this one.
        tw.advance(0.1);
        EXPECT_EQ(done, 1) << c.name;
        expectAt(*panel, c.place, c.name);
    }
}

TEST(Transitions, FlyInStartsJustOffTheStageSide) {
    const Rect box{-40, -30, 80, 60};
    struct Case {
        const char* name;
        Side side;
        bool inScaledParent;  // a layer moved by (100, 50) and scaled by 2, the panel's place the same on
                              // stage
        Rect expectedStart;   // the panel's stage bounds when it starts
    };
    const double w = stage::Stage::kWidth, h = stage::Stage::kHeight;
    // At home the panel covers x 600 to 680 and y 354 to 414. Only the axis of the chosen side
    // changes at the start: from the left, x becomes -80, so the right edge just touches 0 and y
    // stays 354.
    const std::vector<Case> cases = {
        {"left", Side::Left, false, {-80, 354, 80, 60}},
        {"right", Side::Right, false, {w, 354, 80, 60}},
        {"top", Side::Top, false, {600, -60, 80, 60}},
        {"bottom", Side::Bottom, false, {600, h, 80, 60}},
        {"left of a scaled layer", Side::Left, true, {-160, 324, 160, 120}},
        {"bottom of a scaled layer", Side::Bottom, true, {560, h, 160, 120}},
    };
    for (const auto& c : cases) {
        Tweener tw;
        auto layer = DisplayObject::create<stage::Container>();
        // Both placements give the same point on the stage, since 270 * 2 + 100 = 640 and 167 * 2
        // + 50 = 384. The start must be worked out in stage units and turned back into the layer's
        // own, or the scaled cases miss the edge.
        const Placement home = c.inScaledParent ? Placement{270, 167, 1, 1, 0} : Placement{640, 384, 1, 1, 0};
        auto panel = makePanel(box, home);
        if (c.inScaledParent) {
            layer->setPosition(100, 50);
            layer->setScale(2);
            layer->addChild(panel);
        }
        int done = 0;
        stage::flyIn(tw, panel, c.side, 2.0, Ease::ElasticInOut, [&] { ++done; });
        const Rect start = panel->stageBounds();
        EXPECT_NEAR(start.x, c.expectedStart.x, 1e-9) << c.name;
        EXPECT_NEAR(start.y, c.expectedStart.y, 1e-9) << c.name;
        EXPECT_NEAR(start.w, c.expectedStart.w, 1e-9) << c.name;
        tw.advance(1.0);
        EXPECT_EQ(done, 0) << c.name;
        tw.advance(1.0);
        EXPECT_EQ(done, 1) << c.name;
        expectAt(*panel, home, c.name);
    }
}

TEST(Transitions, ZoomGrowsAboutTheOrigin) {
    Tweener tw;
    const Placement home{200, 150, 1.25, 1.25, 0};
    auto panel = makePanel({0, 0, 100, 100}, home);
    bool done = false;
    stage::zoomIn(tw, panel, 2.0, Ease::ElasticInOut, [&] { done = true; });
    EXPECT_EQ(panel->scaleX(), 0.0);
    EXPECT_EQ(panel->scaleY(), 0.0);
    tw.advance(1.0);
    EXPECT_NEAR(panel->scaleX(), 0.625, 1e-9) << "elastic in-out is half way at half time";
    // Unlike the iris, the zoom leaves x and y alone, so the panel grows out of its own origin.
    EXPECT_EQ(panel->x(), home.x);
    EXPECT_EQ(panel->y(), home.y);
    tw.advance(1.0);
    EXPECT_TRUE(done);
    expectAt(*panel, home, "zoom-in");
}

TEST(Transitions, AreOrdinaryTweensThatCanBeKilled) {
    Tweener tw;
    auto panel = makePanel({0, 0, 10, 10}, {50, 50, 1, 1, 0});
    bool done = false;
    const auto id = stage::zoomIn(tw, panel, 1.0, Ease::Linear, [&] { done = true; });
    tw.advance(0.5);
    // Killing neither finishes the transition nor restores the home scale, so the panel stays at
    // the 0.5 it had reached.
    tw.kill(id);
    tw.advance(1.0);
    EXPECT_FALSE(done);
    EXPECT_NEAR(panel->scaleX(), 0.5, 1e-9);
}

TEST(Transitions, NoTargetIsLoggedAndIgnored) {
    std::vector<std::string> lines;
    const auto old = stage::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    Tweener tw;
    EXPECT_EQ(stage::irisIn(tw, nullptr), 0u);
    EXPECT_EQ(stage::flyIn(tw, nullptr, Side::Left), 0u);
    EXPECT_EQ(stage::zoomIn(tw, nullptr), 0u);
    // Put back before the ASSERT below, which can leave the test early. The sink writes to a local
    // vector and must not outlive it.
    stage::setLogSink(old);
    ASSERT_EQ(lines.size(), 3u);
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(lines[0].rfind("[Transitions]", 0), 0u);
    EXPECT_EQ(tw.count(), 0u);
}

}  // namespace
