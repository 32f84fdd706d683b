/*
 * Builds small display trees and checks the boxes and hit tests that result from nested
 * transforms. Groups supply position, scale and rotation, and boxes supply the drawn area. The
 * expected numbers come from applying the inner transform first and then the outer one. Hidden
 * children enlarge the bounds but do not count as drawn shape, a distinction that both the bounds
 * test and the point test rely on.
 */
#include <gtest/gtest.h>

#include "stage/clip.h"
#include "stage_fixture.h"

using namespace stage;
using stage_test::box;
using stage_test::group;

namespace {

// Compares with a tolerance because rotated corners pass through sine and cosine and rarely land
// on exact values.
void expectRect(const Rect& r, const Rect& e) {
    EXPECT_NEAR(r.x, e.x, 1e-9);
    EXPECT_NEAR(r.y, e.y, 1e-9);
    EXPECT_NEAR(r.w, e.w, 1e-9);
    EXPECT_NEAR(r.h, e.h, 1e-9);
}

}  // namespace

TEST(HitTests, StageBoundsFollowNestedScaledAndRotatedParents) {
    struct Case {
        const char* name;
        double outerX, outerScale, outerRot, innerX, innerScale, innerRot;
        Rect expected;  // of a 10x20 box at (0,0) inside inner inside outer
    };
    // In the second case the position is 100 + 2 * 10 = 120 and the size grows by 2 * 3 = 6. In
    // the quarter turn the 10x20 box covers x from -20 to 0 and y from 0 to 10, and moving it by
    // 100 gives {80, 0, 20, 10}.
    const std::vector<Case> cases = {
        {"plain offsets add", 100, 1, 0, 10, 1, 0, {110, 0, 10, 20}},
        {"scales multiply", 100, 2, 0, 10, 3, 0, {120, 0, 60, 120}},
        {"the parent scales the child's offset", 0, 2, 0, 10, 1, 0, {20, 0, 20, 40}},
        {"a quarter turn swaps the sides", 100, 1, 90, 0, 1, 0, {80, 0, 20, 10}},
        {"turns add up", 0, 1, 45, 0, 1, 45, {-20, 0, 20, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto outer = group("outer", c.outerX);
        outer->setScale(c.outerScale);
        outer->setRotation(c.outerRot);
        auto inner = group("inner", c.innerX);
        inner->setScale(c.innerScale);
        inner->setRotation(c.innerRot);
        auto leaf = box("leaf", {0, 0, 10, 20});
        outer->addChild(inner);
        inner->addChild(leaf);
        expectRect(leaf->stageBounds(), c.expected);
        // The leaf is the only content, so the outermost group must report the same box.
        expectRect(outer->stageBounds(), c.expected);
    }
}

TEST(HitTests, HiddenChildrenCountInBoundsAndBoundsCanBeTakenInAnySpace) {
    auto root = group("root");
    auto clip = group("clip", 50, 50);
    clip->setScale(2);
    auto shown = box("shown", {0, 0, 10, 10});
    auto hidden = box("hidden", {20, 0, 10, 10});
    hidden->setVisible(false);
    root->addChild(clip);
    clip->addChild(shown);
    clip->addChild(hidden);
    // The children span 0 to 30 in the clip's own space; a scale of 2 makes that 60, starting at
    // 50. Without the hidden child the width would be 20.
    expectRect(clip->stageBounds(), {50, 50, 60, 20});
    expectRect(clip->localBounds(), {0, 0, 30, 10});
    expectRect(hidden->boundsIn(clip.get()), {20, 0, 10, 10});
    // width() includes the clip's own scale, unlike localBounds() above, which reports 30.
    EXPECT_DOUBLE_EQ(clip->width(), 60);
    EXPECT_DOUBLE_EQ(clip->height(), 20);
}

TEST(HitTests, ObjectsHitWhenTheirStageBoxesOverlap) {
    auto root = group("root");
    auto a = box("a", {0, 0, 10, 10});
    auto holder = group("holder", 100, 0);
    auto b = box("b", {0, 0, 10, 10});
    root->addChild(a);
    root->addChild(holder);
    holder->addChild(b);
    struct Case {
        double holderX;
        double holderRot;
        bool hits;
    };
    // Touching edges count as a hit, as at x = 10. With a quarter turn b extends to the left of
    // its holder: at 19 it covers 9 to 19 and overlaps a, at 21 it covers 11 to 21 and does not.
    for (const Case c : {Case{100, 0, false}, Case{5, 0, true}, Case{10, 0, true}, Case{19, 90, true},
                         Case{21, 90, false}, Case{21, 0, false}}) {
        // Both values are set in each round, so no case depends on the one before it.
        holder->setX(c.holderX);
        holder->setRotation(c.holderRot);
        EXPECT_EQ(a->hitTestObject(*b), c.hits) << c.holderX << " " << c.holderRot;
        EXPECT_EQ(b->hitTestObject(*a), c.hits);
    }
}

TEST(HitTests, PointTestsUseTheBoxOrTheDrawnShape) {
    // A square turned 45 degrees: its stage box has corners the square does not cover.
    auto root = group("root");
    auto turned = group("turned", 100, 100);
    turned->setRotation(45);
    turned->addChild(box("sq", {-10, -10, 20, 20}));
    auto gone = box("gone", {30, -5, 10, 10});  // hidden: in the box, never in the shape
    gone->setVisible(false);
    turned->addChild(gone);
    root->addChild(turned);
    struct Case {
        double x, y;
        bool box, shape;
    };
    // The square's tips lie 10 * sqrt(2), about 14.1, from the centre. (87, 87) is 13 away on both
    // axes, inside the box but past the slanted side, while (100, 113) is 13 away on one axis only
    // and still inside. The last point is the hidden child's centre, local (35, 0), after the
    // turn.
    const std::vector<Case> cases = {
        {100, 100, true, true},    // centre
        {87, 87, true, false},     // corner of the box outside the turned square
        {100, 113, true, true},    // a tip of the square
        {150, 100, false, false},  // beyond everything
        {100 + 35 / std::sqrt(2.0), 100 + 35 / std::sqrt(2.0), true, false},  // inside the hidden child
    };
    for (const auto& c : cases) {
        EXPECT_EQ(turned->hitTestPoint(c.x, c.y, false), c.box) << c.x << "," << c.y;
        EXPECT_EQ(turned->hitTestPoint(c.x, c.y, true), c.shape) << c.x << "," << c.y;
    }
}
