/*
 * Drives a Scheduler through runDue with clock values in milliseconds chosen by each test, so no
 * real time passes. Handlers either append words to a Trace, which is compared with one string to
 * check order, or raise a captured counter. Table tests build a fresh Scheduler for each row, so
 * no timer or clock value carries over to the next. LogCapture stands in for the log sink where a
 * test expects trouble to be reported instead of thrown.
 */
#include "stage/scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "stage/log.h"
#include "stage_fixture.h"

namespace {

using stage_test::LogCapture;

using stage::Scheduler;
using stage::TimerId;

using stage_test::Trace;

// A handler that writes its label to the trace.
std::function<void()> mark(Trace& trace, std::string label) {
    // The trace is held by reference and the label by copy, so the label may be a temporary but
    // the trace must still exist whenever the handler runs.
    return [&trace, label] { trace.add(label); };
}

struct OrderCase {
    const char* name;
    // Timers to make before the first runDue, as (label, ms).
    std::vector<std::pair<std::string, double>> delays;
    std::vector<double> runs;  // clock values for successive runDue calls
    const char* expected;      // labels in firing order, "|" between runDue calls
};

TEST(Scheduler, FiresDueTimersByTimeThenByCreation) {
    const std::vector<OrderCase> cases = {
        {"by due time", {{"c", 30}, {"a", 10}, {"b", 20}}, {100}, "a b c |"},
        {"ties keep creation order",
         {{"first", 10}, {"second", 10}, {"third", 5}},
         {10},
         "third first second |"},
        {"only what is due", {{"late", 50}, {"early", 10}}, {20, 49, 50}, "early | | late |"},
        {"zero waits for the next run", {{"now", 0}}, {0}, "now |"},
    };
    for (const auto& c : cases) {
        Scheduler s;
        Trace trace;
        for (const auto& [label, ms] : c.delays) s.delay(ms, mark(trace, label));
        // The bar is added even after a run that fires nothing. Timers at 50 and 10 with clocks
        // 20, 49, 50 therefore give "early | | late |".
        for (double t : c.runs) {
            s.runDue(t);
            trace.add("|");
        }
        EXPECT_EQ(trace.text, c.expected) << c.name;
        EXPECT_EQ(s.pending(), 0u) << c.name;
    }
}

TEST(Scheduler, ManyTiesStillFireInCreationOrder) {
    // Enough timers that an unstable sort would show; half of them made due earlier to be mixed in.
    Scheduler s;
    std::vector<int> order;
    // Odd i get 5 ms and even i get 10 ms, so one run should give 1, 3, ... 63 and then 0, 2, ...
    // 62.
    for (int i = 0; i < 64; ++i) s.delay(i % 2 ? 5 : 10, [&order, i] { order.push_back(i); });
    s.runDue(10);
    // A shorter vector must stop the test here, because the loops below index up to 63.
    ASSERT_EQ(order.size(), 64u);
    for (size_t i = 1; i < 32; ++i) EXPECT_LT(order[i - 1], order[i]);
    // The pair at 31 and 32 is left out of both loops: there the order steps down from 63, the
    // last odd label, to 0, the first even one.
    for (size_t i = 33; i < 64; ++i) EXPECT_LT(order[i - 1], order[i]);
    EXPECT_EQ(order[0] % 2, 1);
    EXPECT_EQ(order[32] % 2, 0);
}

TEST(Scheduler, TimersMadeWhileFiringWaitForTheNextRun) {
    struct Case {
        const char* name;
        double ms;         // delay made inside a firing at clock 100
        double secondRun;  // clock of the next runDue
        bool firesOnSecond;
    };
    const std::vector<Case> cases = {
        {"zero ms", 0, 100, true},
        {"already passed time still waits", 0, 133, true},
        {"future time", 50, 133, false},
        {"future time reached", 50, 150, true},
    };
    for (const auto& c : cases) {
        Scheduler s;
        int inner = 0;
        bool innerRanInsideOuter = false;
        bool insideOuter = false;
        // The flag is true only while the outer handler runs. If delay() called a 0 ms handler on
        // the spot, the inner handler would record true.
        s.delay(100, [&] {
            insideOuter = true;
            s.delay(c.ms, [&] {
                ++inner;
                innerRanInsideOuter = insideOuter;
            });
            insideOuter = false;
        });
        s.runDue(100);
        // With 0 ms the inner timer is already due at clock 100, yet the pass that created it must
        // not pick it up. Otherwise a handler that re-arms itself with 0 ms could keep one runDue
        // going for ever.
        EXPECT_EQ(inner, 0) << c.name;
        s.runDue(c.secondRun);
        // The delay counts from the clock of the outer firing: 100 + 50 = 150, so a second run at
        // 133 is too early and one at 150 fires.
        EXPECT_EQ(inner, c.firesOnSecond ? 1 : 0) << c.name;
        EXPECT_FALSE(innerRanInsideOuter) << c.name;
    }
}

TEST(Scheduler, DelaysCountFromTheLastTimerPhase) {
    Scheduler s;
    // No timer exists yet, so this run only moves the clock to 1000. The delay below is then due
    // at 1000 + 100 = 1100, which is why 1099 fires nothing.
    s.runDue(1000);
    int fired = 0;
    s.delay(100, [&] { ++fired; });
    s.runDue(1099);
    EXPECT_EQ(fired, 0);
    s.runDue(1100);
    EXPECT_EQ(fired, 1);
}

TEST(Scheduler, IntervalKeepsItsPhaseAndNeverBursts) {
    struct Case {
        const char* name;
        std::vector<double> runs;
        std::vector<int> firesAfterEach;  // running total
    };
    // Due times stay on multiples of the period, whatever the clock of the run that served them. A
    // run at 130 serves the firing due at 100, and the next is due at 200, not 230. A run at 1000
    // fires once for ten elapsed periods, and the next firing comes at 1100.
    const std::vector<Case> cases = {
        {"steady frames", {33, 66, 100, 133, 166, 200, 233}, {0, 0, 1, 1, 1, 2, 2}},
        {"late frame keeps the phase", {130, 200, 299, 300}, {1, 2, 2, 3}},
        {"far behind fires once", {1000, 1000, 1099, 1100}, {1, 1, 1, 2}},
    };
    for (const auto& c : cases) {
        Scheduler s;
        int fires = 0;
        const TimerId id = s.interval(100, [&] { ++fires; });
        for (size_t i = 0; i < c.runs.size(); ++i) {
            s.runDue(c.runs[i]);
            EXPECT_EQ(fires, c.firesAfterEach[i]) << c.name << " at " << c.runs[i];
        }
        EXPECT_TRUE(s.active(id)) << c.name;
    }
}

TEST(Scheduler, CountedTimerTicksThenCompletesOnce) {
    struct Case {
        const char* name;
        int repeats;
        int runs;  // runDue calls, one period apart
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"three repeats", 3, 5, "tick tick tick done"},
        {"one repeat", 1, 3, "tick done"},
        {"for ever", 0, 4, "tick tick tick tick"},
        {"negative is for ever", -2, 2, "tick tick"},
    };
    for (const auto& c : cases) {
        LogCapture logs;
        Scheduler s;
        Trace trace;
        const TimerId id = s.counted(50, c.repeats, mark(trace, "tick"), mark(trace, "done"));
        // The runs go past the last repeat where there is one, so an extra tick or a second "done"
        // would show in the trace.
        for (int i = 1; i <= c.runs; ++i) s.runDue(50.0 * i);
        EXPECT_EQ(trace.text, c.expected) << c.name;
        // Zero or negative repeats mean no end, so that timer is still active; a counted one must
        // be gone after its completion.
        EXPECT_EQ(s.active(id), c.repeats <= 0) << c.name;
    }
}

TEST(Scheduler, CancelFromInsideAFiring) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // Each case sets up timers on `s` that cancel something when they fire.
    Scheduler* sp = nullptr;
    // The setups are built before any Scheduler or Trace exists. They hold these pointers by
    // reference, and the loop aims them at the row's own objects.
    Trace* tp = nullptr;
    // Handlers read this when they fire, not when they are made, so the first handler can cancel a
    // timer whose id is stored only after it.
    TimerId victim = 0;
    const std::vector<std::pair<Case, std::function<void()>>> cases = {
        {{"a later due timer", "a"},
         [&] {
             sp->delay(10, [&] {
                 tp->add("a");
                 sp->cancel(victim);
             });
             victim = sp->delay(20, mark(*tp, "b"));
         }},
        {{"a tie made later", "a"},
         [&] {
             // Both timers are due in the same run, so the cancel has to reach one that is already
             // due and next in line.
             sp->delay(10, [&] {
                 tp->add("a");
                 sp->cancel(victim);
             });
             victim = sp->delay(10, mark(*tp, "b"));
         }},
        {{"an interval cancels itself", "i"},
         [&] {
             victim = sp->interval(10, [&] {
                 tp->add("i");
                 sp->cancel(victim);
             });
         }},
        {{"the last tick stops the completion", "t t"},
         [&] {
             int n = 0;
             // The counter n is copied into the handler, since the local is gone once the setup
             // returns. The second tick is also the last, so cancelling there must hold back
             // "done".
             victim = sp->counted(
                 10, 2,
                 [&, n]() mutable {
                     tp->add("t");
                     if (++n == 2) sp->cancel(victim);
                 },
                 mark(*tp, "done"));
         }},
    };
    for (const auto& [c, setup] : cases) {
        Scheduler s;
        Trace trace;
        sp = &s;
        tp = &trace;
        setup();
        // The runs go on to 60, well past each due time, so a cancelled timer that was still alive
        // would add to the trace.
        for (double t = 10; t <= 60; t += 10) s.runDue(t);
        EXPECT_EQ(trace.text, c.expected) << c.name;
        EXPECT_FALSE(s.active(victim)) << c.name;
        EXPECT_EQ(s.pending(), 0u) << c.name;
    }
}

TEST(Scheduler, OwnersAreHeldWeakly) {
    Scheduler s;
    int fired = 0;
    auto kept = std::make_shared<int>(1);
    auto dropped = std::make_shared<int>(2);
    const TimerId keptId = s.interval(
        10, [&] { ++fired; }, kept);
    const TimerId droppedId = s.interval(
        10, [&] { fired += 100; }, dropped);
    const std::weak_ptr<int> watch = dropped;
    dropped.reset();
    EXPECT_TRUE(watch.expired()) << "the scheduler must not keep the owner alive";
    // No run has happened since the owner went, so active() and pending() must themselves take the
    // dead owner into account.
    EXPECT_FALSE(s.active(droppedId));
    EXPECT_TRUE(s.active(keptId));
    EXPECT_EQ(s.pending(), 1u);
    s.runDue(10);
    // The weights tell the handlers apart: a firing for the dropped owner would make this 101.
    EXPECT_EQ(fired, 1);

    // An owner already gone when the timer is made: it never fires.
    auto gone = std::make_shared<int>(3);
    // An expired owner must not be taken for a timer without an owner, which would fire.
    const std::weak_ptr<const void> goneWeak = gone;
    gone.reset();
    s.delay(
        0, [&] { fired += 1000; }, goneWeak);
    s.runDue(20);
    // The second firing of the kept interval accounts for the 2; the ownerless handler would have
    // added 1000.
    EXPECT_EQ(fired, 2);
}

TEST(Scheduler, OwnerStaysAliveWhileItsTimerFires) {
    Scheduler s;
    auto owner = std::make_shared<std::string>("step");
    std::weak_ptr<std::string> watch = owner;
    // Lets the handler drop the test's own reference while it is being called.
    std::shared_ptr<std::string>* slot = &owner;
    bool aliveAfterReset = false;
    s.delay(
        5,
        [&] {
            slot->reset();  // the last outside reference goes while the handler runs
            aliveAfterReset = !watch.expired();
        },
        owner);
    s.runDue(5);
    // The owner survives the reset only if the scheduler holds it for the length of the call. The
    // next check shows that this hold ends with the firing.
    EXPECT_TRUE(aliveAfterReset);
    EXPECT_TRUE(watch.expired());
}

TEST(Scheduler, ThrowingHandlerIsLoggedAndTheRestStillRun) {
    LogCapture logs;
    Scheduler s;
    Trace trace;
    s.delay(10, [] { throw std::runtime_error("egg dropped"); });
    s.delay(10, mark(trace, "after"));
    // Due at 10 and again at 20, so it throws in both runs, and neither exception may leave
    // runDue.
    const TimerId ticking = s.interval(10, [] { throw std::runtime_error("whisk"); });
    s.runDue(10);
    s.runDue(20);
    EXPECT_EQ(trace.text, "after");
    EXPECT_TRUE(logs.contains("egg dropped"));
    EXPECT_TRUE(logs.contains("error in timer"));
    EXPECT_TRUE(s.active(ticking)) << "an interval goes on after a throwing firing";
}

TEST(Scheduler, BadTimesAreLoggedAndTakenAsZero) {
    LogCapture logs;
    Scheduler s;
    s.runDue(100);
    int fired = 0;
    s.delay(-5, [&] { ++fired; });
    s.delay(std::nan(""), [&] { ++fired; });
    // The clock is still 100. Both handlers fire only if the bad delays became 0 and so fell due
    // at 100.
    s.runDue(100);
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(logs.contains("[Scheduler]"));
    s.runDue(std::nan(""));
    // A NaN clock must leave the time as it was, or later due times would be reckoned from NaN.
    EXPECT_EQ(s.now(), 100);
}

TEST(Scheduler, RunDueInsideAFiringIsIgnored) {
    LogCapture logs;
    Scheduler s;
    int later = 0;
    s.delay(10, [&] { s.runDue(1000); });
    s.delay(500, [&] { ++later; });
    s.runDue(10);
    // The nested call asks for clock 1000, which would reach the 500 ms timer if it were obeyed.
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(logs.contains("[Scheduler]"));
}

}  // namespace
