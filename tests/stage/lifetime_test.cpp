/*
 * Drives whole ticks of a stage and checks what runs, in which order, and how long objects live.
 * Clips and listeners append words to the fixture's shared trace, and trace.take() returns those
 * words and empties it, so each check sees only what happened since the last one. Other tests
 * count calls or captured log lines instead. For the allocation test, malloc is replaced for the
 * whole binary with a version that counts calls.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "stage/runtime.h"
#include "stage_fixture.h"

using namespace stage;
using stage_test::box;
using stage_test::group;

// Counts heap allocations at malloc, under whatever operator new the binary uses (another test of this
// binary replaces it), so a test can show the frame loop's steady state allocates nothing. Address sanitizer
// builds own malloc themselves; there the count is not taken.
#if defined(__SANITIZE_ADDRESS__)
#define STAGE_COUNTS_ALLOCATIONS 0
#else
#define STAGE_COUNTS_ALLOCATIONS 1
namespace {
// Initialised at compile time, so the count is ready for allocations made before main starts.
std::atomic<long> allocations{0};
}  // namespace
// The C library's own allocator entry point; calling malloc from the replacement below would
// recurse without end.
extern "C" void* __libc_malloc(std::size_t n);
extern "C" void* malloc(std::size_t n) {
    // Relaxed order is enough because only the total is read and no other data is published
    // through it.
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
#endif

namespace {

// A clip that writes "<name><frame>" on every frame it enters.
ClipPtr tracingClip(const std::string& name, stage_test::Trace& trace, int frames = 3) {
    // The scripts hold trace by reference, so it must outlive the clip; the name is copied into
    // them. The highest scripted frame also sets how long the clip is before it starts over.
    auto c = std::make_shared<Clip>();
    c->setName(name);
    for (int f = 1; f <= frames; ++f)
        c->addFrameScript(f, [&trace, name, f] { trace.add(name + std::to_string(f)); });
    return c;
}

using Lifetime = stage_test::StageTest;

}  // namespace

TEST_F(Lifetime, ATickRunsInputTimersEnterFrameThenClipsInThatOrder) {
    auto obj = group("obj");
    stage->addChild(obj);
    auto clip = tracingClip("clip", trace);
    stage->addChild(clip);
    // Lets frame 1 run its script now and then discards its word, so the first tick shows only its
    // own work.
    runActionPoint();
    trace.take();
    obj->addListener(events::ENTER_FRAME, {}, "m", [this](Event&) { trace.add("objEF"); });
    stage->addListener(events::ENTER_FRAME, {}, "m", [this](Event&) { trace.add("stageEF"); });
    stage->addListener(events::MOUSE_DOWN, {}, "m", [this](Event&) {
        trace.add("input");
        // A timer with no delay, started while input is handled, still runs in the same tick,
        // which shows that timers come after input.
        stage->scheduler().delay(0, [this] { trace.add("timer"); });
    });
    stage->queuePointerDown(5, 5);
    tick();
    EXPECT_EQ(trace.take(), "input timer stageEF objEF clip2");
    tick();
    EXPECT_EQ(trace.take(), "stageEF objEF clip3");
    // Only the two ticks count as frames; runActionPoint does not.
    EXPECT_EQ(stage->frameCount(), 2u);
}

TEST_F(Lifetime, PlayingClipsAdvanceParentsFirstInDisplayOrderFromASnapshot) {
    auto a = tracingClip("A", trace);
    auto inner = tracingClip("a", trace);
    auto b = tracingClip("B", trace);
    auto c = tracingClip("C", trace);
    auto plain = group("plain");  // clips under plain containers advance too
    stage->addChild(a);
    a->addChild(inner);
    stage->addChild(plain);
    plain->addChild(b);
    stage->addChild(c);
    runActionPoint();
    EXPECT_EQ(trace.take(), "A1 a1 B1 C1");
    tick();
    EXPECT_EQ(trace.take(), "A2 a2 B2 C2");
    // A's next frame removes C and adds a new clip: C is skipped, the newcomer starts on frame 1 and
    // advances only from the next tick.
    ClipPtr late;
    // Adds to the tracing script on frame 3 and does not replace it, so A3 is still written. A
    // comes before C in display order, so C is gone before its turn.
    a->addFrameScript(3, [&] {
        stage->removeChild(c);
        late = tracingClip("N", trace);
        stage->addChild(late);
    });
    tick();
    EXPECT_EQ(trace.take(), "A3 a3 B3 N1");
    tick();
    // The three-frame clips wrap to frame 1, while the newcomer moves on to frame 2.
    EXPECT_EQ(trace.take(), "A1 a1 B1 N2");
}

TEST_F(Lifetime, EnterFrameReachesListenersOnTheStageOnlyAndOncePerTick) {
    auto obj = group("obj");
    int heard = 0;
    obj->addListener(events::ENTER_FRAME, {}, "m", [&](Event&) { ++heard; });
    struct Step {
        const char* name;
        std::function<void()> change;
        int heardAfterTick;
    };
    // The steps build on each other: each starts with obj where the previous one left it. The
    // inside-a-removed-parent step moves obj off the stage together with p, and obj survives p
    // because the test still owns it.
    const std::vector<Step> steps = {
        {"off the stage", [] {}, 0},
        {"joins the stage", [&] { stage->addChild(obj); }, 1},
        {"leaves and comes back before the tick", [&] { stage->removeChild(obj), stage->addChild(obj); }, 1},
        {"inside a removed parent",
         [&] {
             auto p = group("p");
             stage->addChild(p);
             p->addChild(obj);
             stage->removeChild(p);
         },
         0},
        {"back on the stage", [&] { stage->addChild(obj); }, 1},
        {"stops listening", [&] { obj->removeListener(events::ENTER_FRAME, nullptr, "m"); }, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // Cleared for each step, so leaving and rejoining before a tick must give exactly 1 and
        // not one call per join.
        heard = 0;
        s.change();
        tick();
        EXPECT_EQ(heard, s.heardAfterTick);
    }
    int stageHeard = 0;
    stage->addListener(events::ENTER_FRAME, {}, "m", [&](Event&) { ++stageHeard; });
    tick();
    EXPECT_EQ(stageHeard, 1);
}

TEST_F(Lifetime, AddedAndRemovedReachTheWholeSubtreeWhileStillOnTheStage) {
    auto outer = group("outer");
    auto inner = group("inner");
    outer->addChild(inner);
    for (const auto& node : {outer, inner}) {
        for (const char* type : {events::ADDED_TO_STAGE, events::REMOVED_FROM_STAGE}) {
            // Captures a raw pointer because the listener is stored in the node itself; a shared
            // pointer here would make the node own itself. The test's own outer and inner keep it
            // valid.
            node->addListener(type, {}, "m", [this, n = node->name(), raw = node.get()](Event& e) {
                trace.add(n + (e.type == events::ADDED_TO_STAGE ? "+" : "-") +
                          (raw->onStage() ? "on" : "off"));
            });
        }
    }
    auto offStage = group("offStage");
    offStage->addChild(outer);
    EXPECT_EQ(trace.take(), "");
    stage->addChild(offStage);
    EXPECT_EQ(trace.take(), "outer+on inner+on");
    stage->addChild(offStage);  // raising it changes nothing
    EXPECT_EQ(trace.take(), "");
    stage->removeChild(offStage);
    // The word "on" after the minus shows that listeners hear of the removal while onStage() still
    // holds; it turns false only afterwards.
    EXPECT_EQ(trace.take(), "outer-on inner-on");
    EXPECT_FALSE(outer->onStage());
}

TEST_F(Lifetime, NothingIsDestroyedWhileItsHandlerRuns) {
    // A step removes itself and drops the last owning pointer from its own click handler.
    struct Step : Container {
        stage_test::Trace* trace = nullptr;
        std::shared_ptr<Container>* slot = nullptr;
        void onClick(Event&) {
            // Removing the step from the stage and resetting slot drops both remaining owners. The
            // next line still reads members, so whoever dispatches the event must hold the object
            // until the handler returns.
            removeFromParent();
            slot->reset();
            trace->add(std::string("still alive ") + (parent() ? "in a parent" : "alone"));
        }
    };
    std::shared_ptr<Container> slot;
    auto step = DisplayObject::create<Step>();
    step->trace = &trace;
    step->slot = &slot;
    step->addChild(box("hit", {0, 0, 50, 50}));
    // A weak pointer observes the step without owning it, so the final check can tell whether the
    // event dispatch or the listener kept it alive.
    std::weak_ptr<Step> watch = step;
    step->on(events::CLICK, step, &Step::onClick);
    stage->addChild(step);
    slot = step;
    // From here only the stage and slot own the step.
    step.reset();
    tap(10, 10);
    EXPECT_EQ(trace.take(), "still alive alone");
    EXPECT_TRUE(watch.expired());
}

TEST_F(Lifetime, AStageListenerOfAGoneStepIsNeverCalled) {
    struct Step {
        int* calls;
        void onUp(Event&) { ++*calls; }
    };
    int calls = 0;
    auto step = std::make_shared<Step>(Step{&calls});
    // The listener sits on the stage but is tied to the step's lifetime without extending it: once
    // the step is gone, the second tap leaves the count at 1 and no listener remains.
    stage->on(events::MOUSE_UP, step, &Step::onUp);
    tap(1, 1);
    step.reset();
    tap(1, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(stage->hasListener(events::MOUSE_UP));
}

TEST_F(Lifetime, ThrowingCallbacksAreLoggedAndTheLoopGoesOn) {
    auto clip = tracingClip("c", trace);
    clip->addFrameScript(2, [] { throw std::runtime_error("spilt"); });
    stage->addChild(clip);
    stage->addListener(events::ENTER_FRAME, {}, "m", [](Event&) { throw std::logic_error("dropped"); });
    // An int does not derive from std::exception and has no message, which is why the log says
    // "unknown exception".
    stage->scheduler().delay(0, [] { throw 42; });
    tick(2);
    // The first tick covers frames 1 and 2 and the second reaches frame 3, so the clip keeps
    // playing after its own script has thrown.
    EXPECT_EQ(trace.take(), "c1 c2 c3");
    EXPECT_TRUE(logs.contains("spilt"));
    EXPECT_TRUE(logs.contains("dropped"));
    EXPECT_TRUE(logs.contains("unknown exception"));
}

TEST_F(Lifetime, TheSteadyFrameLoopAllocatesNothing) {
#if !STAGE_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#else
    // A four-frame timeline with one tweened child, so the measured ticks include placement and
    // tweening as well as scripts and listeners.
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 4;
    Placement p;
    p.endFrame = 4;
    p.tweened = true;
    p.to.x = 40;
    p.instanceName = "spoon";
    p.make = [] { return box("spoon", {0, 0, 10, 10}); };
    tl->placements.push_back(p);
    int frames = 0;
    for (int i = 0; i < 20; ++i) {
        auto clip = std::make_shared<Clip>(tl);
        clip->addFrameScript(2, [&frames] { ++frames; });
        auto holder = group("holder");
        holder->addChild(clip);
        holder->addListener(events::ENTER_FRAME, {}, "m", [&frames](Event&) { ++frames; });
        stage->addChild(holder);
    }
    tick(10);  // warm up: every scratch vector has grown
    const long before = allocations.load();
    // Eight ticks are two full rounds of the four-frame clips, so the jump back to frame 1 is
    // measured too.
    tick(8);
    EXPECT_EQ(allocations.load() - before, 0);
    // Guards against a zero count that comes from nothing having run.
    EXPECT_GT(frames, 0);
#endif
}

TEST_F(Lifetime, TweensAdvanceByTheTimeBetweenTicks) {
    auto spoon = box("spoon", {0, 0, 10, 10});
    stage->addChild(spoon);
    stage->tick(1000);  // the first tick has no time before it
    stage->tweens().to(spoon, 1.0, TweenTo{.x = 100}, Ease::Linear);
    struct Step {
        double atMs, x;
    };
    // Progress follows elapsed time: 100 ms of the 1 s tween gives 10. Repeating 1400 adds no time
    // and leaves x at 40, and 2500 lies past the end, where x stops at 100.
    for (const Step s : {Step{1100, 10}, Step{1400, 40}, Step{1400, 40}, Step{2500, 100}}) {
        stage->tick(s.atMs);
        EXPECT_NEAR(spoon->x(), s.x, 1e-9) << s.atMs;
    }
}
