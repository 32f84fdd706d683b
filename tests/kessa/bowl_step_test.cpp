// The bowl step's rules a child runs into, inside the real game: a miss, tilting back, holding to mix, a
// phone without an accelerometer, and a step that goes while its timers and listeners are still armed.
#include <cmath>

#include "bowl_fixture.h"
#include "stage/log.h"

namespace kessa_tests {
namespace {

TEST(BowlStep, AMissGoesHomeInOneSecondAndIsOfferedAgain) {
    BowlGame g;
    g.startStep(8);
    ASSERT_TRUE(g.waitOffered(1));
    auto it = g.item(1);
    // Home is read only once the item is offered, because until then it is still sliding in and
    // its position would not be the resting one.
    const double homeX = it->x(), homeY = it->y();
    // The press is left without a release, so the checks that follow see the item while it is held
    // on the finger.
    g.game.press(*g.game.centre(g.path("item1")));
    auto hand = g.step->hand();
    auto bowl = g.step->bowl();
    EXPECT_EQ(g.step->dummy_mc, it);
    EXPECT_TRUE(hand->visible());
    EXPECT_NEAR(hand->x(), bowl->x() - 30, 1e-9)
        << "while the item is on the finger the hint points at the bowl";
    EXPECT_NEAR(hand->y(), bowl->y() - 100, 1e-9);
    // This point has to lie off the bowl, or the release would count as a drop instead of a miss.
    g.game.move({640, 150});
    g.game.release({640, 150});
    EXPECT_FALSE(g.step->dummy_mc) << "the hand is free at once";
    EXPECT_NEAR(hand->x(), bowl->x() - 30, 1e-9) << "and the hint still points at the bowl on the way home";
    EXPECT_FALSE(g.item(1)->find("shadow1")->visible());
    // The two waits bracket the one-second flight: at 800 ms the item must still be over a pixel
    // from home, and at 1100 ms it must have arrived and be offered.
    g.game.wait(800);
    EXPECT_GT(std::hypot(it->x() - homeX, it->y() - homeY), 1) << "still on its way after 0.8 s";
    EXPECT_FALSE(g.offered(1));
    g.game.wait(300);
    EXPECT_NEAR(it->x(), homeX, 0.01);
    EXPECT_NEAR(it->y(), homeY, 0.01);
    EXPECT_TRUE(g.offered(1)) << "the hint stands 200 above it again";
    EXPECT_TRUE(it->find("shadow1")->visible());
    // Hovering glows it again.
    g.game.move({homeX + 400, homeY - 300});
    g.game.move(*g.game.centre(g.path("item1")));
    EXPECT_FALSE(it->filters().empty());
    EXPECT_EQ(g.bowlFrame(), 1);
}

TEST(BowlStep, TiltingBackWithinTheSecondCancelsAndTooFarDoesNothing) {
    BowlGame g;
    g.startStep(8);
    ASSERT_TRUE(g.waitOffered(1));
    g.dropOnBowl(1);
    auto it = g.item(1);
    auto& acc = g.game.accelerometer();

    // What a reading does depends on whether a turn is running. An x of 0.8 starts nothing here,
    // yet further down it leaves a running turn alone; 0.5 starts a turn and 0.1 cancels it.
    acc.push(0.8, 0, 0.6);  // too far: not a pour
    g.game.frame();
    EXPECT_FALSE(g.step->accVar);
    acc.push(0.5, 0, 0.8);
    g.game.wait(300);
    EXPECT_TRUE(g.step->accVar);
    EXPECT_LT(it->rotation(), -1);
    EXPECT_EQ(g.hintFrame(), 0) << "the tilt hint goes while the bag turns";
    acc.push(0.8, 0, 0.6);  // further over while turning: the turn goes on
    g.game.frame();
    EXPECT_TRUE(g.step->accVar);
    acc.push(0.1, 0, 1);  // back before the second is up
    g.game.frame();
    EXPECT_FALSE(g.step->accVar);
    EXPECT_EQ(g.hintFrame(), 1);
    // 1100 ms outlasts the one-second turn, so a completion that survived the cancel would have
    // hidden the bag and started the pour by now.
    g.game.wait(1100);
    EXPECT_NEAR(it->rotation(), 0, 1e-6);
    EXPECT_TRUE(it->visible());
    EXPECT_EQ(g.bowlFrame(), 1) << "nothing was poured";

    // A new tilt, held for its whole second, pours; tilting back afterwards changes nothing.
    acc.push(0.5, 0, 0.8);
    g.game.wait(1100);
    EXPECT_FALSE(it->visible());
    EXPECT_TRUE(g.step->bowl()->isPlaying());
    acc.push(0.1, 0, 1);
    g.game.frame();
    EXPECT_FALSE(it->visible());
    ASSERT_TRUE(g.game.waitUntil([&] { return g.bowlFrame() == 40; }, 2000));
}

TEST(BowlStep, HoldToMixArmsAfter100msStopsOnReleaseAndEndsAtItsEndFrame) {
    BowlGame g;
    g.startStep(8);
    ASSERT_TRUE(g.waitOffered(1));
    g.dropOnBowl(1);
    // The tilt lasts 1200 ms so that it covers the whole one-second turn; going level earlier
    // would cancel the pour and the mixer would not be offered.
    g.game.tilt(0.5, 0, 0.8, 1200);
    ASSERT_TRUE(g.waitOffered(2, 5000));
    g.dropOnBowl(2);
    ASSERT_EQ(g.bowlFrame(), 41) << "the mixer's drop plays one frame into hold to mix";
    // A press that began before the arming (here some 66 ms after the drop) does not mix, however long it is
    // held.
    g.game.frame();
    g.game.press({640, 700});
    // The hold runs far past the 100 ms arming, so the finger is still down when mixing becomes
    // possible. Frame 41 must stand all the same: only a new press starts the mix.
    g.game.wait(400);
    EXPECT_EQ(g.bowlFrame(), 41);
    EXPECT_FALSE(g.step->mixVar);
    g.game.release({640, 700});
    EXPECT_TRUE(g.root().buttonMode()) << "armed: the hand cursor over the whole game";

    g.game.press({640, 700});
    g.game.wait(300);
    g.game.release({640, 700});
    const int stoppedAt = g.bowlFrame();
    // Mixing sets out from frame 41, so 45 is a loose floor that proves movement without fixing
    // how many frames fit into 300 ms.
    EXPECT_GT(stoppedAt, 45);
    EXPECT_EQ(g.loaderFrame(), stoppedAt) << "the progress clip steps with the bowl";
    const auto& calls = g.game.sound().calls();
    ASSERT_FALSE(calls.empty());
    g.game.wait(300);
    EXPECT_EQ(g.bowlFrame(), stoppedAt) << "released: the bowl stands";
    EXPECT_FALSE(g.step->mixVar);

    // The second hold carries on from the frame where the first one stopped, so letting go costs
    // no progress.
    ASSERT_TRUE(g.holdUntilFrame(101));
    EXPECT_FALSE(g.root().buttonMode());
    EXPECT_FALSE(g.step->mixVar);
    g.game.press({640, 700});
    g.game.wait(200);
    g.game.release({640, 700});
    EXPECT_EQ(g.bowlFrame(), 101) << "presses after the mix end change nothing";
}

TEST(BowlStep, WithoutAnAccelerometerATapOnTheWaitingItemPours) {
    BowlGame g;
    // Support is switched off before the step starts, since the step is expected to report it
    // missing as soon as it exists.
    g.game.accelerometer().setSupported(false);
    g.startStep(8);
    EXPECT_FALSE(g.step->isSupported);
    ASSERT_TRUE(g.waitOffered(1));
    g.dropOnBowl(1);
    auto hand = g.step->hand();
    EXPECT_TRUE(hand->visible()) << "the hint hand points at the waiting item: touch it";
    const auto tip = g.fingertip();
    ASSERT_TRUE(tip);
    const auto box = g.item(1)->stageBounds();
    EXPECT_TRUE(tip->x >= box.x && tip->x <= box.x + box.w && tip->y >= box.y && tip->y <= box.y + box.h)
        << "the fingertip at " << tip->x << "," << tip->y << " rests on the waiting item";
    g.game.tap(g.path("item1"));
    EXPECT_FALSE(hand->visible());
    // The tap sets the same flag as a tilt, so the pour still waits for the one-second turn.
    EXPECT_TRUE(g.step->accVar) << "the tap turns the bag as a tilt would";
    g.game.wait(1100);
    EXPECT_FALSE(g.item(1)->visible());
    ASSERT_TRUE(g.game.waitUntil([&] { return g.bowlFrame() == 40; }, 2000));
}

// Late delays, tween completions and listeners of a step that has gone never reach it.
TEST(BowlStep, AGoneStepIsNeverCalledBack) {
    // Each moment takes a newly started step to the point where it is removed, so that a different
    // delay, tween or listener is pending.
    struct Moment {
        const char* what;
        std::function<void(BowlGame&)> reach;
    };
    // The first entry does nothing because a new step is already inside its 1000 ms delay. Waiting
    // 1500 ms lands 500 ms into the 2 s scale-in.
    const std::vector<Moment> moments = {
        {"during its first delay", [](BowlGame&) {}},
        {"during the bowl's scale-in", [](BowlGame& g) { g.game.wait(1500); }},
        {"while the bag turns over the bowl",
         [](BowlGame& g) {
             ASSERT_TRUE(g.waitOffered(1));
             g.dropOnBowl(1);
             g.game.accelerometer().push(0.5, 0, 0.8);
             g.game.frame();
         }},
        {"while a miss flies home",
         [](BowlGame& g) {
             ASSERT_TRUE(g.waitOffered(1));
             g.game.drag(*g.game.centre(g.path("item1")), {640, 150});
         }},
    };
    for (const auto& m : moments) {
        BowlGame g;
        g.startStep(8);
        m.reach(g);
        std::vector<std::string> errors;
        // The sink writes to a vector local to this pass of the loop, so the previous sink must be
        // back in place before the pass ends.
        const auto previous = stage::setLogSink([&](std::string_view line) {
            if (line.find("error") != std::string_view::npos) errors.emplace_back(line);
        });
        // Holding the bowl here keeps it readable after its step has gone.
        auto bowl = g.step->bowl();
        auto item = g.item(1);
        std::weak_ptr<kessa::BowlStep> weak = g.step;
        const int bowlFrame = bowl->currentFrame();
        // The test's own reference has to go first, or the weak pointer could not expire whatever
        // the root did.
        g.step.reset();
        g.root().call("removefun1");
        g.game.wait(50);
        EXPECT_TRUE(weak.expired()) << m.what << ": nothing holds the step once the root let it go";
        // Twenty rounds of 200 ms make 4 s, as long as the first delay, scale-in and slide
        // together (1 + 2 + 1 s). The x reading alternates between 0.1 and 0.5, so a listener
        // still attached would keep getting changes.
        for (int i = 0; i < 20; ++i) {
            g.game.accelerometer().push(i % 2 ? 0.5 : 0.1, -0.5, -0.5);
            g.game.wait(200);
        }
        EXPECT_FALSE(bowl->isPlaying()) << m.what;
        EXPECT_EQ(bowl->currentFrame(), bowlFrame) << m.what;
        EXPECT_TRUE(errors.empty()) << m.what << ": " << (errors.empty() ? "" : errors.front());
        stage::setLogSink(previous);
    }
}

}  // namespace
}  // namespace kessa_tests
