// The finger-size measure on small hand-made screens, where the right answer is known.
#include <gtest/gtest.h>

#include <memory>

#include "stage/container.h"
#include "stage/picture.h"
#include "stage/stage.h"
#include "support/touch_targets.h"

namespace touch_tests {
namespace {

using testing_support::measureTouchTargets;
using testing_support::TouchMeasure;

std::shared_ptr<stage::Shape> box(const std::string& name, stage::Rect r) {
    auto s = std::make_shared<stage::Shape>(r, 0xFF000000);
    s->setName(name);
    return s;
}

std::shared_ptr<stage::Container> group(const std::string& name, double x, double y) {
    auto c = std::make_shared<stage::Container>();
    c->setName(name);
    c->setPosition(x, y);
    return c;
}

void pressableOn(stage::DisplayObject& o) {
    o.addListener(stage::events::MOUSE_DOWN, {}, {}, [](stage::Event&) {});
}

const TouchMeasure* named(const std::vector<TouchMeasure>& all, const std::string& path) {
    for (const auto& m : all)
        if (m.path == path) return &m;
    return nullptr;
}

TEST(TouchMeasure, SizeHolesCoverAndCornersOfHandMadeTargets) {
    stage::Stage s;
    // A full 100 px button; a 60 px one; a ring whose middle lets presses through; a button half under a
    // picture; two buttons where the later one overlaps the earlier; two cells meeting edge to edge (their
    // shared edge is no overlap); one in the bottom-left corner; a hidden one.
    auto big = group("big", 100, 100);
    big->addChild(box("art", {0, 0, 100, 100}));
    big->setButtonMode(true);
    auto small = box("small", {300, 100, 60, 60});
    small->setButtonMode(true);
    auto ring = group("ring", 500, 100);
    ring->addChild(box("top", {0, 0, 120, 20}));
    ring->addChild(box("bottom", {0, 100, 120, 20}));
    ring->addChild(box("left", {0, 0, 20, 120}));
    ring->addChild(box("right", {100, 0, 20, 120}));
    pressableOn(*ring);
    auto under = box("under", {700, 100, 100, 100});
    under->setButtonMode(true);
    auto hand = box("hand", {750, 100, 100, 100});  // a picture that swallows presses
    auto first = box("first", {100, 300, 100, 100});
    pressableOn(*first);
    auto second = box("second", {150, 300, 100, 100});
    second->setButtonMode(true);
    auto cellA = box("cellA", {300, 300, 100, 100});
    cellA->setButtonMode(true);
    auto cellB = box("cellB", {400, 300, 100, 100});
    cellB->setButtonMode(true);
    auto corner = box("corner", {10, 668, 100, 100});
    corner->setButtonMode(true);
    auto hidden = box("hidden", {400, 400, 10, 10});
    hidden->setButtonMode(true);
    hidden->setVisible(false);
    for (const auto& o : std::vector<stage::DisplayObjectPtr>{big, small, ring, under, hand, first, second, cellA,
                                                              cellB, corner, hidden})
        s.addChild(o);

    const auto all = measureTouchTargets(s);
    ASSERT_EQ(all.size(), 9u) << testing_support::touchReport(all);
    EXPECT_FALSE(named(all, "hidden"));

    const auto* m = named(all, "big");
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->passes()) << m->describe();
    EXPECT_DOUBLE_EQ(m->reachShare, 1);
    EXPECT_DOUBLE_EQ(m->square, 100);

    m = named(all, "small");
    EXPECT_FALSE(m->passes());
    EXPECT_DOUBLE_EQ(m->square, 60);

    m = named(all, "ring");
    EXPECT_FALSE(m->passes());
    EXPECT_GT(m->holeShare, 0.3);
    EXPECT_LE(m->square, 24);

    m = named(all, "under");
    EXPECT_FALSE(m->passes());
    EXPECT_EQ(m->coveredBy.substr(0, 4), "hand");
    EXPECT_NEAR(m->reachShare, 0.5, 0.05);

    m = named(all, "first");
    EXPECT_FALSE(m->passes());
    EXPECT_EQ(m->coveredBy.substr(0, 6), "second");
    EXPECT_TRUE(named(all, "second")->passes());

    for (const char* cell : {"cellA", "cellB"}) {
        m = named(all, cell);
        EXPECT_TRUE(m->passes()) << m->describe();
        EXPECT_DOUBLE_EQ(m->square, 100) << cell;
    }

    m = named(all, "corner");
    EXPECT_TRUE(m->inBottomCorner);
    EXPECT_FALSE(named(all, "big")->inBottomCorner);

    EXPECT_NE(testing_support::touchFailures(all).find("small: 60x60 box at 300,100, 60 px square"), std::string::npos)
        << testing_support::touchFailures(all);
}

TEST(TouchMeasure, InputFlagsDecideWhatAPressReaches) {
    stage::Stage s;
    // A button whose art takes no input itself still gets presses bubbled from its children; a listener
    // under a parent that keeps its children's input is never reached, so it is no target at all.
    auto button = group("button", 100, 100);
    button->addChild(box("art", {0, 0, 100, 100}));
    button->setMouseEnabled(false);
    pressableOn(*button);
    auto sealed = group("sealed", 400, 100);
    auto inner = box("inner", {0, 0, 100, 100});
    pressableOn(*inner);
    sealed->addChild(inner);
    sealed->setMouseChildren(false);
    s.addChild(button);
    s.addChild(sealed);
    const auto all = measureTouchTargets(s);
    ASSERT_EQ(all.size(), 1u) << testing_support::touchReport(all);
    EXPECT_TRUE(all[0].passes()) << all[0].describe();
}

}  // namespace
}  // namespace touch_tests
