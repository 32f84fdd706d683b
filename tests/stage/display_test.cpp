/*
 * Checks the display tree: who owns which child and in what order, which changes are refused, and
 * how positions pass through nested transforms. The tests build small trees from the fixture's box
 * and group helpers, change them and read back the order, parents, coordinates or log lines.
 * Parent links and child lists have to agree after each change.
 */
#include <gtest/gtest.h>

#include "stage_fixture.h"

using namespace stage;
using stage_test::box;
using stage_test::group;
using stage_test::LogCapture;

namespace {

// Joins the child names in list order. With one-letter names the result reads as the drawing
// order, bottom first.
std::string names(const Container& c) {
    std::string s;
    for (const auto& ch : c.children()) s += ch->name();
    return s;
}

}  // namespace

TEST(DisplayTree, ChildListOperationsKeepOneParentAndDrawingOrder) {
    struct Case {
        const char* name;
        std::function<void(Container& a, Container& b, const std::vector<DisplayObjectPtr>& kids)> op;
        const char* a;
        const char* b;
    };
    // a starts with x y z; b is empty.
    const std::vector<Case> cases = {
        {"adding again raises to the top", [](Container& a, Container&, const auto& k) { a.addChild(k[0]); },
         "yzx", ""},
        {"adding elsewhere moves", [](Container&, Container& b, const auto& k) { b.addChild(k[1]); }, "xz",
         "y"},
        {"addChildAt inserts", [](Container& a, Container&, const auto&) { a.addChildAt(box("w", {}), 1); },
         "xwyz", ""},
        {"addChildAt past the end appends",
         [](Container& a, Container&, const auto&) { a.addChildAt(box("w", {}), 9); }, "xyzw", ""},
        {"setChildIndex moves within",
         [](Container& a, Container&, const auto& k) { a.setChildIndex(k[2].get(), 0); }, "zxy", ""},
        {"removeFromParent", [](Container&, Container&, const auto& k) { k[1]->removeFromParent(); }, "xz",
         ""},
        {"removeChildren", [](Container& a, Container&, const auto&) { a.removeChildren(); }, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = group("a");
        auto b = group("b");
        // The test keeps its own pointers, so children taken out of the tree stay alive for the
        // parent check below.
        std::vector<DisplayObjectPtr> kids = {box("x", {}), box("y", {}), box("z", {})};
        for (const auto& k : kids) a->addChild(k);
        c.op(*a, *b, kids);
        EXPECT_EQ(names(*a), c.a);
        EXPECT_EQ(names(*b), c.b);
        for (const auto& k : kids) {
            // A child with a parent must also be found in that parent's list; a move that updated
            // one side alone would fail here.
            const Container* p = k->parent();
            EXPECT_TRUE(p == nullptr || p->childIndex(k.get()) >= 0);
        }
    }
}

TEST(DisplayTree, BadTreeChangesAreLoggedAndRefused) {
    LogCapture logs;
    auto root = group("root");
    auto mid = group("mid");
    root->addChild(mid);
    mid->addChild(root);  // would make a loop
    mid->addChild(mid);
    root->addChild(nullptr);
    // Removing an object that is not a child counts as the fourth refusal, after the loop, the
    // self-add and the null.
    root->removeChild(box("stranger", {}));
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(mid->numChildren(), 0u);
    EXPECT_EQ(logs.lines.size(), 4u);
    EXPECT_TRUE(root->contains(mid.get()));
    EXPECT_FALSE(mid->contains(root.get()));
}

TEST(DisplayTree, ChildrenOutliveTheirParentWithoutADanglingLink) {
    // The test shares ownership of the child, so it survives the block while its parent is
    // destroyed. The parent has to clear the link on its way out.
    auto kid = box("kid", {});
    {
        auto parent = group("parent");
        parent->addChild(kid);
    }
    EXPECT_EQ(kid->parent(), nullptr);
}

TEST(DisplayTree, RotationIsKeptInTheEditorsRange) {
    struct Case {
        double set, expected;
    };
    // The range excludes -180 and includes 180, so whole turns are added or taken: 190 - 360 =
    // -170, -180 + 360 = 180, -725 + 720 = -5.
    for (const Case c :
         {Case{45, 45}, Case{180, 180}, Case{190, -170}, Case{-180, 180}, Case{540, 180}, Case{-725, -5}}) {
        DisplayObject o;
        o.setRotation(c.set);
        EXPECT_DOUBLE_EQ(o.rotation(), c.expected) << c.set;
    }
}

TEST(DisplayTree, PointsMapBetweenLocalAndStageSpace) {
    auto root = group("root");
    auto outer = group("outer", 100, 0);
    outer->setRotation(90);
    auto inner = group("inner", 10, 0);
    inner->setScaleX(2);
    root->addChild(outer);
    outer->addChild(inner);
    // Scale acts before the object's own position, so x becomes 5 * 2 + 10 = 20. Outer's offset of
    // 100 comes last and gives (99, 20).
    const Point g = inner->localToGlobal({5, 1});  // (20, 1) in outer, turned to (-1, 20), moved
    EXPECT_NEAR(g.x, 99, 1e-9);
    EXPECT_NEAR(g.y, 20, 1e-9);
    // The way back must undo the steps in reverse order, so a wrong order in either direction
    // shows up here.
    const Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 1, 1e-9);
    // A skew turns the y axis alone.
    DisplayObject skewed;
    // A skew of 90 on the first argument sends the y axis (0, 1) to (-1, 0).
    skewed.setSkew(90, 0);
    const Point s = skewed.localToGlobal({0, 1});
    EXPECT_NEAR(s.x, -1, 1e-9);
    EXPECT_NEAR(s.y, 0, 1e-9);
    EXPECT_TRUE(skewed.localMatrix().hasSkew());
}

TEST(DisplayTree, ChangingFiltersTellsTheRendererToRedraw) {
    DisplayObject o;
    const auto v = o.contentVersion();
    o.setFilters({Filter{}});
    // Just an increase is required, so the version may go up by more than one per change.
    EXPECT_GT(o.contentVersion(), v);
    EXPECT_EQ(o.filters().size(), 1u);
}
