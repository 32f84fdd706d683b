// The countdown component: one number a tick down to 0, then done once; an owner that is gone hears nothing.
#include "steps/countdown.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Plays each row on a fresh scheduler with a hand-stepped clock, collects what the two callbacks
// report, and compares the totals only once the clock has run out.
TEST(Countdown, TicksDownToZeroThenIsDoneOnce) {
    struct Case {
        const char* what;
        int from;
        double ownerGoneAtMs;  // 0: never
        std::vector<int> ticks;
        int dones;
    };
    const std::vector<Case> cases = {
        {"from 3", 3, 0, {2, 1, 0}, 1},
        {"from 1", 1, 0, {0}, 1},
        {"owner gone after two ticks", 4, 650, {3, 2}, 0},
    };
    for (const auto& c : cases) {
        stage::Scheduler scheduler;
        auto owner = std::make_shared<int>(0);
        steps::Countdown countdown;
        std::vector<int> ticks;
        int dones = 0;
        countdown.start(
            scheduler, owner, c.from, 300, [&](int left) { ticks.push_back(left); }, [&] { ++dones; });
        // The longest full count, 3 ticks of 300 ms, ends near 900 ms; running on to 5000 would
        // expose an extra tick or a second done.
        for (double now = 0; now <= 5000; now += 10) {
            // Dropped before runDue: with 650, the ticks at 300 and 600 ms arrive and the one due
            // at 900 finds no owner.
            if (c.ownerGoneAtMs && now >= c.ownerGoneAtMs) owner.reset();
            scheduler.runDue(now);
        }
        EXPECT_EQ(ticks, c.ticks) << c.what;
        EXPECT_EQ(dones, c.dones) << c.what;
        // Holds for the lost owner too, where done never fires.
        EXPECT_FALSE(countdown.running()) << c.what;
    }
}

}  // namespace
