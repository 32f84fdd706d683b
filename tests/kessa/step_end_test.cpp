// The step end on its own: the pauses, the tiles and the root's step end, and a step that went meanwhile.
#include "kessa/step_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "stage/clip.h"

namespace kessa {
namespace {

using stage::Clip;
using stage::DisplayObject;

// The least a step end needs of a root: something to answer playSound, a removefun1 that counts
// its calls, and the sixteen tiles s1 to s16 under screen_mc.mc.
struct Root {
    Root() {
        root = DisplayObject::create<Clip>();
        root->members().exposeOp1("playSound", [](const stage::Value&) {});
        root->members().exposeOp("removefun1", [this] { ++ends; });
        auto screen = DisplayObject::create<Clip>();
        screen->setName("screen_mc");
        auto mc = DisplayObject::create<Clip>();
        mc->setName("mc");
        screen->addChild(mc);
        root->addChild(screen);
        for (int i = 1; i <= 16; ++i) {
            auto tile = DisplayObject::create<Clip>();
            tile->setTotalFrames(3);
            tile->setName("s" + std::to_string(i));
            tile->gotoAndStop(1);
            mc->addChild(tile);
            tiles.push_back(tile);
        }
        step = DisplayObject::create<Clip>();
        root->addChild(step);
    }
    // Counts the tiles sent to play from frame 2. No stage advances these clips, so a started tile
    // stays on frame 2 and still counts at 5000 ms.
    int tilesPlayed() const {
        int n = 0;
        for (const auto& t : tiles) n += t->currentFrame() == 2 && t->isPlaying();
        return n;
    }
    std::shared_ptr<Clip> root, step;
    std::vector<std::shared_ptr<Clip>> tiles;
    int ends = 0;
};

TEST(StepEnd, PausesTilesAndTheRootsStepEnd) {
    struct Check {
        double atMs;
        int tiles;
        int ends;
    };
    // Checks must stand in rising time, since the clock below only moves forward. Empty times mean
    // the defaults: 500 ms, the tiles, then 800 ms.
    struct Case {
        const char* what;
        StepEndTimes times;
        double goneAtMs;  // the step is dropped then (0: never)
        std::vector<Check> checks;
    };
    const std::vector<Case> cases = {
        {"500 ms, tiles, 800 ms",
         {},
         0,
         {{499, 0, 0}, {500, 16, 0}, {1299, 16, 0}, {1300, 16, 1}, {5000, 16, 1}}},
        {"no tiles", {.beforeTilesMs = 300, .tiles = false}, 0, {{300, 0, 0}, {1099, 0, 0}, {1100, 0, 1}}},
        {"gone before the tiles", {}, 200, {{300, 0, 0}, {600, 0, 0}, {5000, 0, 0}}},
        {"gone after the tiles", {}, 700, {{600, 16, 0}, {800, 16, 0}, {5000, 16, 0}}},
    };
    for (const auto& c : cases) {
        Root r;
        stage::Scheduler scheduler;
        endStep(scheduler, r.step, c.times);
        std::weak_ptr<Clip> weak = r.step;
        double now = 0;
        for (const auto& check : c.checks) {
            // Time moves in small steps, as frames do, so a gone step is dropped at its moment.
            while (now < check.atMs) {
                // Cut short at the check's own time, so the clock goes 490, 499, 500 and never
                // runs past a check.
                now = std::min(check.atMs, now + 10);
                // The step goes before the delays of the same moment run, so those already find it
                // gone. Both the root's child and the bench's own pointer have to be dropped, or
                // the step would live on and the weak pointer could not expire.
                if (c.goneAtMs && now >= c.goneAtMs && r.step) {
                    r.root->removeChild(r.step);
                    r.step.reset();
                }
                scheduler.runDue(now);
            }
            EXPECT_EQ(r.tilesPlayed(), check.tiles) << c.what << " at " << check.atMs;
            EXPECT_EQ(r.ends, check.ends) << c.what << " at " << check.atMs;
            if (c.goneAtMs && now >= c.goneAtMs) {
                EXPECT_TRUE(weak.expired())
                    << c.what << " at " << check.atMs << ": pending delays do not keep it";
            }
        }
    }
}

}  // namespace
}  // namespace kessa
