/*
 * Drives a small scene with pointer and key input and checks which object each event goes to, in
 * what order listeners hear it and what the stage remembers between events. The fixture's helpers
 * deliver their input before they return, while input queued directly on the stage waits for
 * tick() or dispatchQueuedInput(). Listeners append to a shared trace; take() returns the text
 * gathered so far and empties it, so each expectation covers only what happened since the last
 * one. Most positions are stage coordinates, and the panel sits at (100, 100), so stage (120, 120)
 * is (20, 20) inside it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "stage_fixture.h"

using namespace stage;
using stage_test::box;
using stage_test::group;

namespace {

// bg (full stage) under panel (at 100,100) holding btn (0,0 50x50) with icon (10,10 20x20) above it.
struct Scene {
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Shape> bg = box("bg", {0, 0, 1280, 768});
    ContainerPtr panel = group("panel", 100, 100);
    std::shared_ptr<Shape> btn = box("btn", {0, 0, 50, 50});
    std::shared_ptr<Shape> icon = box("icon", {10, 10, 20, 20});

    // Later children lie above earlier ones, so the order of the adds matters: the panel must
    // follow bg, and the icon must follow btn, or the lower object would take the hits.
    explicit Scene(std::shared_ptr<Stage> s) : stage(std::move(s)) {
        stage->addChild(bg);
        stage->addChild(panel);
        panel->addChild(btn);
        panel->addChild(icon);
    }
    // A null result and a hit on the stage itself both read as "stage", so a test using this
    // cannot tell them apart.
    std::string under(double x, double y) const {
        const auto o = stage->objectUnder(x, y);
        return o ? o->name() : "stage";
    }
};

// StageTest must stay the first base: bases are built in the order they are listed, and Scene's
// constructor is handed the stage that StageTest has made. Both bases have a member called stage,
// so the using-declaration below is what makes the plain name unambiguous.
class Routing : public stage_test::StageTest, public Scene {
  protected:
    Routing() : Scene(StageTest::stage) {}
    using Scene::stage;

    // Every pointer event reaching the stage, as "<type>@<target>".
    void traceAtStage(std::initializer_list<const char*> types) {
        for (const char* t : types) {
            stage->addListener(t, {}, "trace", [this](Event& e) {
                // The target remains the object that was hit while the event bubbles, so a single
                // listener on the stage can name it.
                trace.add(e.type + "@" + static_cast<DisplayObject*>(e.target)->name());
            });
        }
    }
};

}  // namespace

TEST_F(Routing, TheTargetIsTheTopmostVisibleObjectThatTakesInput) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> setup;
        // Probed at (120, 120), which is (20, 20) in the panel and so inside both icon and btn;
        // onBtnOnly is probed at (145, 145), or (45, 45), which is past the icon's far edge at 30
        // but still within btn's 50.
        const char* onIcon;
        const char* onBtnOnly;
    };
    // A disabled leaf still blocks what lies beneath it: with the icon off, the hit goes to its
    // parent panel and not to btn. With the panel off as well it climbs to the stage, not to bg.
    // Only a panel with both flags false is transparent, so that bg is found.
    const std::vector<Case> cases = {
        {"topmost leaf", [](Scene&) {}, "icon", "btn"},
        {"a hidden leaf takes nothing", [](Scene& t) { t.icon->setVisible(false); }, "btn", "btn"},
        {"a hidden parent hides its subtree", [](Scene& t) { t.panel->setVisible(false); }, "bg", "bg"},
        {"mouseEnabled false passes to the parent", [](Scene& t) { t.icon->setMouseEnabled(false); }, "panel",
         "btn"},
        {"mouseChildren false makes the container the target",
         [](Scene& t) { t.panel->setMouseChildren(false); }, "panel", "panel"},
        {"both false lets the pointer through",
         [](Scene& t) { t.panel->setMouseChildren(false), t.panel->setMouseEnabled(false); }, "bg", "bg"},
        {"a disabled container with a disabled child passes further up",
         [](Scene& t) { t.panel->setMouseEnabled(false), t.icon->setMouseEnabled(false); }, "stage", "btn"},
        {"nothing under the point is the stage", [](Scene& t) { t.stage->removeChild(t.bg); }, "icon", "btn"},
        {"a container scaled to nothing covers no point", [](Scene& t) { t.panel->setScale(0); }, "bg", "bg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each setup alters the tree, so each case gets its own scene; the fixture's scene is
        // still untouched for the checks after the loop.
        Scene t(std::make_shared<Stage>());
        c.setup(t);
        EXPECT_EQ(t.under(120, 120), c.onIcon);
        EXPECT_EQ(t.under(145, 145), c.onBtnOnly);
    }
    // The table probes only points inside the panel. Here bg is the sole object under the point,
    // so removing it leaves just the stage.
    EXPECT_EQ(under(1000, 700), "bg");
    stage->removeChild(bg);
    EXPECT_EQ(under(1000, 700), "stage");
}

TEST_F(Routing, PointerEventsBubbleToTheStageWithStageAndLocalPositions) {
    std::vector<std::tuple<std::string, double, double, double, double>> seen;
    for (const auto& node : std::vector<DisplayObjectPtr>{icon, panel, stage}) {
        // The name is copied into the listener, so a row tells which node heard the event rather
        // than which one was hit.
        node->addListener(events::MOUSE_DOWN, {}, "m", [&seen, n = node->name()](Event& e) {
            seen.emplace_back(n, e.stageX, e.stageY, e.localX, e.localY);
        });
    }
    down(125, 115);
    using Row = std::tuple<std::string, double, double, double, double>;
    // Local positions are relative to the node that is listening. The icon reports 25, 15 just as
    // the panel does, because its 10, 10 offset belongs to its box and not to its position.
    EXPECT_EQ(seen,
              (std::vector<Row>{
                  {"icon", 125, 115, 25, 15}, {"panel", 125, 115, 25, 15}, {"stage", 125, 115, 125, 115}}));
}

TEST_F(Routing, AClickIsADownAndAnUpOnTheSameTarget) {
    traceAtStage({events::MOUSE_DOWN, events::MOUSE_UP, events::CLICK});
    struct Case {
        const char* name;
        Point downAt, upAt;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"same target", {120, 120}, {125, 125}, "mouseDown@icon mouseUp@icon click@icon"},
        {"released elsewhere", {120, 120}, {145, 145}, "mouseDown@icon mouseUp@btn"},
        {"released over nothing reaches the stage", {120, 120}, {-50, -50}, "mouseDown@icon mouseUp@stage"},
        {"down and up over nothing click the stage",
         {-50, -50},
         {-60, -60},
         "mouseDown@stage mouseUp@stage click@stage"},
    };
    // All rows run on one stage, so this also shows that a press released elsewhere leaves nothing
    // behind to turn the next release into a click.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        down(c.downAt.x, c.downAt.y);
        up(c.upAt.x, c.upAt.y);
        EXPECT_EQ(trace.take(), c.expected);
    }
    // Down on one, up on another, then a fresh down/up on the second is a click on it only.
    down(120, 120), up(145, 145), down(145, 145), up(146, 146);
    EXPECT_EQ(trace.take(), "mouseDown@icon mouseUp@btn mouseDown@btn mouseUp@btn click@btn");
}

TEST_F(Routing, OverAndOutFollowThePointerAndTheTreeUnderIt) {
    traceAtStage({events::MOUSE_OVER, events::MOUSE_OUT});
    move(120, 120);
    EXPECT_EQ(trace.take(), "mouseOver@icon");
    move(121, 121);
    EXPECT_EQ(trace.take(), "");
    move(145, 145);
    EXPECT_EQ(trace.take(), "mouseOut@icon mouseOver@btn");
    // The icon moves under the still pointer: noticed at the next move.
    icon->setPosition(35, 35);
    EXPECT_EQ(trace.take(), "");
    move(145, 145);
    EXPECT_EQ(trace.take(), "mouseOut@btn mouseOver@icon");
    // Removed from under the pointer: it hears its out (no longer bubbling to the stage) and the next one is
    // over.
    bool iconOut = false;
    icon->addListener(events::MOUSE_OUT, {}, "m", [&](Event&) { iconOut = true; });
    panel->removeChild(icon);
    move(145, 145);
    EXPECT_TRUE(iconOut);
    EXPECT_EQ(trace.take(), "mouseOver@btn");
}

// Holds only while the stage's listeners are looked up when the event gets there; a list gathered
// before the icon's handler ran would miss the late one.
TEST_F(Routing, AStageListenerAddedDuringTheTargetsHandlerHearsTheSameRelease) {
    icon->addListener(events::MOUSE_UP, {}, "m", [this](Event&) {
        trace.add("icon");
        stage->addListener(events::MOUSE_UP, {}, "late", [this](Event&) { trace.add("stage"); });
    });
    down(120, 120);
    up(120, 120);
    EXPECT_EQ(trace.take(), "icon stage");
}

TEST_F(Routing, InputIsQueuedUntilTheTickAndThrowingHandlersDoNotStopIt) {
    // Thrown at the target, so "down" in the trace shows that bubbling went on past the exception,
    // and "up" that the rest of the queue was still handled.
    icon->addListener(events::MOUSE_DOWN, {}, "m", [](Event&) { throw std::runtime_error("slip"); });
    stage->addListener(events::MOUSE_DOWN, {}, "m", [this](Event&) { trace.add("down"); });
    stage->addListener(events::MOUSE_UP, {}, "m", [this](Event&) { trace.add("up"); });
    stage->queuePointerDown(120, 120);
    stage->queuePointerUp(120, 120);
    EXPECT_EQ(trace.take(), "");
    tick();
    EXPECT_EQ(trace.take(), "down up");
    EXPECT_TRUE(logs.contains("slip"));
    EXPECT_FALSE(stage->pointerDown());
}

TEST_F(Routing, APointerAtANonFinitePointIsLoggedAndDropped) {
    stage->addListener(events::MOUSE_DOWN, {}, "m", [this](Event&) { trace.add("down"); });
    // One bad coordinate is enough to drop the event, whether it is NaN or infinite, and whether
    // it is x or y.
    down(std::nan(""), 10);
    down(10, INFINITY);
    EXPECT_EQ(trace.take(), "");
    EXPECT_TRUE(logs.contains("[Stage] pointer event at a non-finite point ignored"));
}

TEST_F(Routing, KeysHaveACancellableDefaultAction) {
    int defaults = 0;
    stage->setKeyDefaultAction([&](int key) { defaults += key == keys::BACK; });
    bool prevent = false;
    stage->addListener(events::KEY_DOWN, {}, "m", [&](Event& e) {
        if (prevent) e.preventDefault();
    });
    // The first press runs the default action and the second is prevented by the listener, so the
    // count ends at 1.
    for (const bool p : {false, true}) {
        prevent = p;
        stage->queueKey(keys::BACK);
        tick();
    }
    EXPECT_EQ(defaults, 1);
}

TEST_F(Routing, TheHandCursorShowsOverButtonModeObjectsAndTheirChildren) {
    panel->setButtonMode(true);
    // The icon is hit, not the panel, so the cursor has to be decided by looking up through the
    // target's parents.
    move(120, 120);
    EXPECT_TRUE(stage->handCursor());
    move(1000, 700);
    EXPECT_FALSE(stage->handCursor());
}

TEST(RoutingOnAPlainStage, AStageNotOwnedBySharedPtrStillRoutesBubblesAndClicks) {
    // Lives on the stack with no shared_ptr owning it, so routing must not depend on obtaining one
    // from the stage.
    Stage plain;
    auto hit = box("hit", {0, 0, 10, 10});
    plain.addChild(hit);
    stage_test::Trace trace;
    for (const char* type : {events::CLICK, events::MOUSE_UP}) {
        plain.addListener(type, {}, "m", [&](Event& e) {
            trace.add(e.type + "@" + static_cast<DisplayObject*>(e.target)->name());
        });
    }
    // The first point is inside the 10x10 box and the second is outside it, so the stage itself is
    // the target. CLICK is registered first yet heard last: the order comes from dispatch, not
    // from registration.
    for (const Point p : {Point{5, 5}, Point{50, 50}}) {
        plain.queuePointerDown(p.x, p.y);
        plain.queuePointerUp(p.x, p.y);
        plain.dispatchQueuedInput();
    }
    EXPECT_EQ(trace.take(), "mouseUp@hit click@hit mouseUp@stage click@stage");
}
