// The one step end on its own: the pauses, the tiles, the interstitial, the `lev` and the recipe's step end,
// and a step that went meanwhile.
#include "steps/step_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "stage/clip.h"
#include "steps/root.h"

namespace {

using stage::Clip;
using stage::DisplayObject;

// A root clip that keeps what the step end asked of it. The advert, when asked for, is over after 300 ms.
class FakeRoot : public Clip, public steps::Root {
  public:
    // The clip also carries a one-argument `playSound` among its members, beside the C++ override
    // below; both do nothing, so sound plays no part in what is checked.
    FakeRoot() {
        members().exposeOp1("playSound", [](const stage::Value&) {});
    }
    void playSound(const std::string&) override {}
    void commonSnd(const std::string&) override {}
    void stopCommon() override {}
    void glowOver(const stage::DisplayObjectPtr&) override {}
    void glowOut(const stage::DisplayObjectPtr&) override {}
    void glowOver1(const stage::DisplayObjectPtr&) override {}
    void glowOut1(const stage::DisplayObjectPtr&) override {}
    void tileTransition() override {}
    void showGestureHint(int, const std::string&) override {}
    void hideGestureHint() override {}
    // Keeping the recipe of each call, not just a count, lets the test see both a second step end
    // and a wrong recipe.
    void stepEnd(int recipe) override { ends.push_back(recipe); }
    void setLev(int value) override { lev = value; }
    void goToStartPage() override {}
    // The continuation is stored, not run; the test loop runs it at the case's `advertAtMs`. The
    // delay and the weak owner are ignored here, so when the step goes while the advert shows, the
    // stored continuation itself has to notice that and leave `ends` empty.
    void showInterstitialThen(std::function<void()> next, double, std::weak_ptr<const void>) override {
        ++adverts;
        advertDone = std::move(next);
    }
    void setAdBannerVisible(bool) override {}
    void showKitInterstitial() override {}
    void hideMoreGamesButton() override {}

    std::vector<int> ends;
    int lev = 0;
    int adverts = 0;
    std::function<void()> advertDone;
};

// The tree is root > screen_mc > mc > s1 to s16, with the step as a second child of the root. The
// tiles are therefore not part of the step and outlive it, which is why 16 can still be counted
// after the step has gone.
struct World {
    World() {
        root = DisplayObject::create<FakeRoot>();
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
    // A tile counts once it stands on frame 2 and plays; it was stopped on frame 1 at the start.
    // The test loop runs the scheduler but does not advance clip frames, so the expected count
    // stays 16 up to 5000 ms.
    int tilesPlayed() const {
        int n = 0;
        for (const auto& t : tiles) n += t->currentFrame() == 2 && t->isPlaying();
        return n;
    }
    std::shared_ptr<FakeRoot> root;
    std::shared_ptr<Clip> step;
    std::vector<std::shared_ptr<Clip>> tiles;
};

TEST(StepEnd, PausesTilesAdvertLevAndTheRecipesStepEnd) {
    struct Check {
        double atMs;
        int tiles;
        int ends;
        int adverts = 0;
    };
    struct Case {
        const char* what;
        steps::StepEnd end;
        int recipe;
        double goneAtMs;    // the step is dropped then (0: never)
        double advertAtMs;  // the advert is over then (0: none shown)
        std::vector<Check> checks;
        int lev = 0;  // the root's `lev` at the end
    };
    // The first case has the default pauses: tiles at 500 ms, the end at 500 + 800 = 1300, each
    // checked 1 ms before as well. With a first pause of 300 the end moves to 300 + 800 = 1100.
    // The check at 5000 ms shows that nothing fires a second time.
    const std::vector<Case> cases = {
        {"500 ms, tiles, 800 ms",
         {},
         1,
         0,
         0,
         {{499, 0, 0}, {500, 16, 0}, {1299, 16, 0}, {1300, 16, 1}, {5000, 16, 1}}},
        {"no tiles",
         {.beforeTilesMs = 300, .tiles = false},
         3,
         0,
         0,
         {{300, 0, 0}, {1099, 0, 0}, {1100, 0, 1}}},
        {"gone before the tiles", {}, 1, 200, 0, {{300, 0, 0}, {600, 0, 0}, {5000, 0, 0}}},
        {"gone after the tiles", {}, 1, 700, 0, {{600, 16, 0}, {800, 16, 0}, {5000, 16, 0}}},
        {"an advert between the pause and the end",
         {.tiles = false, .afterTilesMs = 0, .interstitial = true},
         2,
         0,
         900,
         {{499, 0, 0, 0}, {500, 0, 0, 1}, {899, 0, 0, 1}, {900, 0, 1, 1}}},
        {"tiles, then the advert",
         {.interstitial = true},
         5,
         0,
         1500,
         {{1299, 16, 0, 0}, {1300, 16, 0, 1}, {1500, 16, 1, 1}}},
        {"gone while the advert shows",
         {.tiles = false, .afterTilesMs = 0, .interstitial = true},
         2,
         700,
         900,
         {{500, 0, 0, 1}, {1000, 0, 0, 1}}},
        {"a lev written before the end", {.lev = 9}, 0, 0, 0, {{1300, 16, 1}}, 9},
    };
    for (const auto& c : cases) {
        World w;
        stage::Scheduler scheduler;
        steps::endStep(scheduler, w.step, c.recipe, c.end);
        // Taken after `endStep`, so it also tells whether the scheduled work holds a strong
        // reference to the step.
        std::weak_ptr<Clip> weak = w.step;
        double now = 0;
        for (const auto& check : c.checks) {
            // Time moves in small steps, as frames do, so a gone step is dropped at its moment.
            while (now < check.atMs) {
                // Clipping to the check's time makes odd moments exact: from 490 the next stop is
                // 499, then 500, not 509.
                now = std::min(check.atMs, now + 10);
                // Both strong references have to go, the parent's and the World's. This comes
                // before `runDue`, so a delay due at the same moment already finds the step gone.
                if (c.goneAtMs && now >= c.goneAtMs && w.step) {
                    w.root->removeChild(w.step);
                    w.step.reset();
                }
                if (c.advertAtMs && now >= c.advertAtMs && w.root->advertDone) {
                    // Moved out and cleared before the call, so the continuation runs once, and
                    // `advertDone` is free should the call store a new one.
                    auto done = std::move(w.root->advertDone);
                    w.root->advertDone = nullptr;
                    done();
                }
                scheduler.runDue(now);
            }
            EXPECT_EQ(w.tilesPlayed(), check.tiles) << c.what << " at " << check.atMs;
            EXPECT_EQ(static_cast<int>(w.root->ends.size()), check.ends) << c.what << " at " << check.atMs;
            EXPECT_EQ(w.root->adverts, check.adverts) << c.what << " at " << check.atMs;
            for (int recipe : w.root->ends) EXPECT_EQ(recipe, c.recipe) << c.what;
            if (c.goneAtMs && now >= c.goneAtMs) {
                EXPECT_TRUE(weak.expired())
                    << c.what << " at " << check.atMs << ": pending delays do not keep it";
            }
        }
        // Cases that set no `lev` expect the root's starting 0 to be left alone.
        EXPECT_EQ(w.root->lev, c.lev) << c.what;
    }
}

}  // namespace
