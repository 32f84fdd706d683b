// What sets each bowl step apart: the shake phase and the jar and spoon of level 6, the mixer used twice in
// level 7, the tap-to-open items, the silent whisk of level 10, and the blocker while groups change.
#include <algorithm>

#include "bowl_fixture.h"

namespace kessa_tests {
namespace {

// The tests bring a level to the point of interest with playTurns, which runs whole turns through
// the scripted player, and then drive the special part by hand with shakes, taps, drags and waits.
// What they check is mostly the bowl's resting frame, the hint's frame and the step's own state.
// The turns must follow the level's order, since each test starts from what the earlier turns left
// in the bowl.
void playTurns(testing_support::BowlGame& g, const std::vector<Turn>& turns) {
    for (const Turn& t : turns) {
        std::string why;
        // A fatal failure leaves only this helper; the calling test runs on, so the reason given
        // here is the one to read first.
        ASSERT_TRUE(playTurn(g, t, why)) << why;
    }
}

TEST(BowlLevel6, FourCountedShakesPourTheShakerAndAShakeWhileTheBowlPlaysIsUsedUp) {
    BowlGame g;
    g.startStep(6);
    // The jar and spoon are the children "coco1" and "spoon" rather than a numbered item, and
    // their turn carries the number 0.
    playTurns(g, {{1, Use::Tilt}, {2, Use::Tilt}, {0, Use::JarAndSpoon}, {3, Use::Tilt}});
    ASSERT_TRUE(g.waitOffered(4));
    g.dropOnBowl(4);
    auto shaker = g.item(4);
    EXPECT_NEAR(shaker->rotation(), -120, 1e-9);
    EXPECT_EQ(g.hintFrame(), 2);
    // The bowl's frame before any shake. The four shakes then take it from 105 to 111, 123, 133
    // and 145.
    EXPECT_EQ(g.bowlFrame(), 105);

    auto rests = [&] { return !g.step->bowl()->isPlaying(); };
    g.game.shake();
    EXPECT_FALSE(shaker->visible()) << "hidden from the first counted shake on";
    EXPECT_TRUE(g.step->bowl()->isPlaying());
    EXPECT_TRUE(g.hint()->visible()) << "the shake hint stays up through the phase";
    g.game.shake();  // while the bowl still plays: used up
    ASSERT_TRUE(g.game.waitUntil(rests, 1000));
    EXPECT_EQ(g.bowlFrame(), 111);
    // Half a second without a new shake: had the extra one been stored instead of used up, the
    // bowl would now play on past 111.
    g.game.wait(500);
    EXPECT_EQ(g.bowlFrame(), 111) << "the next segment needs a shake of its own";
    // The second and third counted shakes each play one segment, and myvar must stay false until
    // the fourth has played out.
    for (const int next : {123, 133}) {
        g.game.shake();
        ASSERT_TRUE(g.game.waitUntil(rests, 1000));
        EXPECT_EQ(g.bowlFrame(), next);
        EXPECT_FALSE(g.step->myvar);
        EXPECT_FALSE(shaker->visible());
    }
    g.game.shake();
    ASSERT_TRUE(g.game.waitUntil(rests, 1000));
    EXPECT_EQ(g.bowlFrame(), 145);
    EXPECT_TRUE(g.step->myvar);
    EXPECT_TRUE(shaker->visible()) << "the used shaker flies home";
    EXPECT_EQ(shaker->currentFrame(), 2);
}

// On the desktop a child shakes with the mouse: a tap on the shaker, then taps on the bowl. The shake card
// and its demonstration stay up, the same demonstration unrestarted, until the bowl has had its four shakes.
TEST(BowlLevel6, ByMouseTheShakeCardAndItsDemonstrationStayUntilTheLastShake) {
    // Uses the support class directly, and so its default options instead of the ones from
    // bowlGameOptions().
    testing_support::BowlGame g(1);
    g.game.accelerometer().setKeyboard(true);
    g.byTouch = true;
    g.startStep(6);
    ASSERT_TRUE(g.step);
    playTurns(g, {{1, Use::Tilt}, {2, Use::Tilt}, {0, Use::JarAndSpoon}, {3, Use::Tilt}});
    ASSERT_TRUE(g.waitOffered(4));
    g.dropOnBowl(4);
    ASSERT_EQ(g.hintFrame(), 2);
    // The pointer itself is kept, because a restarted demonstration would be another object even
    // if it looked the same.
    const auto demo = g.step->shownDemo();
    ASSERT_TRUE(demo) << "no shake demonstration";
    auto rests = [&] { return !g.step->bowl()->isPlaying(); };
    for (int shake = 1; shake <= 4; ++shake) {
        SCOPED_TRACE(shake);
        // The first round taps the shaker. It is hidden from then on, so the other three rounds
        // tap the bowl.
        ASSERT_TRUE(g.game.tap(g.item(4)->visible() ? g.path("item4") : g.path("bowl.bowlhit")));
        ASSERT_TRUE(g.game.waitUntil(rests, 2000));
        if (shake < 4) {
            EXPECT_FALSE(g.step->myvar);
            EXPECT_EQ(g.hintFrame(), 2) << "the card went while shakes are still wanted";
            EXPECT_EQ(g.step->shownDemo(), demo) << "the demonstration went or restarted";
        }
    }
    EXPECT_TRUE(g.step->myvar);
    EXPECT_EQ(g.hintFrame(), 0) << "the card stays after the last shake";
    EXPECT_FALSE(g.step->shownDemo());
}

// Three drops fail or succeed by what the spoon holds: empty on the bowl and full on the jar leave
// it on the pointer with the bowl still at 81, while full on the bowl plays on to 91.
TEST(BowlLevel6, ASpoonDroppedInTheWrongPlaceStaysOnTheFinger) {
    BowlGame g;
    g.startStep(6);
    playTurns(g, {{1, Use::Tilt}, {2, Use::Tilt}});
    auto jar = g.step->child("coco1");
    // The jar takes the tap only once it has become a button, which happens some time after the
    // second turn.
    ASSERT_TRUE(g.game.waitUntil([&] { return jar->buttonMode(); }, 6000));
    g.game.tap(g.path("coco1"));
    g.game.tap(g.path("spoon"));
    auto spoon = std::dynamic_pointer_cast<stage::Clip>(g.step->child("spoon"));
    const auto bowlAt = *g.game.centre(g.path("bowl.bowlhit"));
    const auto jarAt = *g.game.centre(g.path("coco1"));

    g.game.move(bowlAt);  // empty onto the bowl
    g.game.press(bowlAt);
    g.game.release(bowlAt);
    EXPECT_EQ(g.game.stage().dragTarget(), spoon);
    EXPECT_EQ(g.bowlFrame(), 81);

    g.game.move(jarAt);  // empty onto the jar: it scoops
    g.game.release(jarAt);
    // Frame 2 is the spoon's full look, so the drop back onto the jar is tried only after the
    // scoop has finished.
    ASSERT_TRUE(g.game.waitUntil([&] { return spoon->visible() && spoon->currentFrame() == 2; }, 2000));
    g.game.wait(100);
    g.game.press(jarAt);  // full back onto the jar
    g.game.release(jarAt);
    EXPECT_EQ(g.game.stage().dragTarget(), spoon);
    EXPECT_TRUE(spoon->visible());
    EXPECT_EQ(g.bowlFrame(), 81);

    g.game.move(bowlAt);  // full onto the bowl: in it goes
    g.game.press(bowlAt);
    g.game.release(bowlAt);
    EXPECT_FALSE(spoon->visible());
    ASSERT_TRUE(g.game.waitUntil([&] { return g.bowlFrame() == 91; }, 2000));
}

TEST(BowlLevel7, TheMixerComesBackFromTheRightForItsSecondMixing) {
    BowlGame g;
    g.startStep(7);
    playTurns(g, {{1, Use::Tilt}, {2, Use::Mixer}});
    EXPECT_EQ(g.bowlFrame(), 61) << "the first mixing ends at 61";
    // The same wait as after the second mixing below, where the step must be ending; here it must
    // not be.
    g.game.wait(1100);
    EXPECT_FALSE(g.step->ending()) << "and play goes on";
    playTurns(g, {{3, Use::Tilt}, {4, Use::TapOpenThenTilt}, {5, Use::TapOpenThenTilt}});
    auto mixer = g.item(2);
    double furthestRight = 0;
    bool hintWhileComing = false;
    ASSERT_TRUE(g.game.waitUntil(
        [&] {
            // The wait's condition doubles as a sampler: it looks at the mixer each time it is
            // asked, because its path cannot be read back once it has arrived.
            if (mixer->visible()) furthestRight = std::max(furthestRight, mixer->x());
            // The mixer comes to rest near x 803, so anything beyond 804 still counts as on its
            // way.
            if (mixer->visible() && mixer->x() > 804 && g.step->hand()->visible()) hintWhileComing = true;
            return g.offered(2);
        },
        5000));
    EXPECT_GT(furthestRight, 1280) << "it enters from off the right edge";
    EXPECT_FALSE(hintWhileComing) << "the hint waits until it has arrived";
    EXPECT_NEAR(mixer->x(), 803, 0.5);
    EXPECT_DOUBLE_EQ(mixer->alpha(), 1);
    playTurns(g, {{2, Use::Mixer}});
    EXPECT_EQ(g.bowlFrame(), 181);
    g.game.wait(1100);  // the mixer's return
    EXPECT_TRUE(g.step->ending()) << "the second mixing ends the step";
}

// The milk has three looks, and the first touch moves it from the first to the second only. An
// empty dummy_mc and an unchanged place show that nothing was picked up; the next touch then takes
// it to the bowl like any other item.
TEST(BowlTapToOpen, TheFirstTouchOpensItInPlaceAndTheSecondPicksItUp) {
    BowlGame g;
    g.startStep(9);
    playTurns(g, {{1, Use::Tilt}, {2, Use::Tilt}});
    ASSERT_TRUE(g.waitOffered(3));
    auto milk = g.item(3);
    const double x = milk->x(), y = milk->y();
    g.game.tap(g.path("item3"));
    EXPECT_EQ(milk->currentFrame(), 2) << "opened";
    EXPECT_FALSE(g.step->dummy_mc) << "not picked up";
    EXPECT_DOUBLE_EQ(milk->x(), x);
    EXPECT_DOUBLE_EQ(milk->y(), y);
    EXPECT_NEAR(g.step->hand()->y(), y - 200, 1e-9) << "the hint stands above it again";
    EXPECT_TRUE(g.step->fr1);
    g.dropOnBowl(3);
    EXPECT_EQ(g.step->dummy_mc, milk);
    EXPECT_EQ(g.hintFrame(), 1) << "then it is poured by tilting";
}

TEST(BowlLevel10, TheWhiskIsSilentAndHasItsOwnHint) {
    BowlGame g;
    g.startStep(10);
    playTurns(g, {{1, Use::Tilt}});
    ASSERT_TRUE(g.waitOffered(2));
    g.dropOnBowl(2);
    g.game.wait(150);
    EXPECT_EQ(g.hintFrame(), 4);
    // Remembers how many sounds came earlier, so that only those played while the whisk is held
    // are counted.
    const size_t before = g.game.sound().calls().size();
    ASSERT_TRUE(g.holdUntilFrame(81));
    std::vector<std::string> during;
    for (size_t i = before; i < g.game.sound().calls().size(); ++i)
        during.push_back(g.game.sound().calls()[i].id);
    EXPECT_EQ(std::count(during.begin(), during.end(), "mixer"), 0);
    EXPECT_EQ(std::count(during.begin(), during.end(), "powder"), 4)
        << "the whisk's own sounds in the mix range";
}

TEST(BowlGroups, TheIncomingItemCannotBeTakenWhileTheBlockerIsUp) {
    BowlGame g;
    g.startStep(8);
    playTurns(g, {{1, Use::Tilt}});
    auto blocker = g.step->child("stop_mc");
    auto mixer = g.item(2);
    // Waits for a moment when the blocker is up and the mixer is already on the screen; a tap
    // while it was still outside would prove nothing.
    ASSERT_TRUE(g.game.waitUntil([&] { return blocker->visible() && mixer->x() < 1200; }, 3000));
    g.game.tap(*g.game.centre(g.path("item2")));
    EXPECT_FALSE(g.step->dummy_mc);
    // The same item is then taken once it is offered, which shows that it was the blocker that
    // stopped the first tap.
    ASSERT_TRUE(g.waitOffered(2));
    g.dropOnBowl(2);
    EXPECT_FALSE(mixer->visible());
    EXPECT_EQ(g.bowlFrame(), 41);
}

}  // namespace
}  // namespace kessa_tests
