// What sets recipe 3's bowl steps apart, played through the real game: the toy pointer and the attention
// shake, the items opened while held, the shaker of step 11, the jar and spoon of step 5, silent and noisy
// mixing, and the any-order bowl of step 15.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "stage/container.h"
#include "stage/picture.h"
#include "support/bowl_game.h"
#include "support/item_art.h"

namespace bowl_tests {
namespace {

using testing_support::BowlGame;
using testing_support::Turn;
using testing_support::Use;

constexpr int kCake = 3;

void playTurns(BowlGame& g, const std::vector<Turn>& turns) {
    for (const Turn& t : turns) {
        std::string why;
        ASSERT_TRUE(playTurn(g, t, why)) << why;
    }
}

stage::DisplayObjectPtr toy(BowlGame& g) { return g.step->child("toy"); }

// Waits for item n's offer and for the toy's slide to end beside it.
void waitToyBeside(BowlGame& g, int n) {
    ASSERT_TRUE(g.waitOffered(n));
    ASSERT_TRUE(g.game.waitUntil([&] { return !g.game.stage().tweens().isTweening(toy(g).get()); }, 2000));
}

// The toy at its offset beside the item, all of it on the stage: where the offset would cut it at the
// screen's edge, it stands as near as keeps it whole.
void expectToyBeside(BowlGame& g, const stage::DisplayObject& it, double dx, double dy) {
    const auto b = toy(g)->stageBounds();
    EXPECT_GE(b.x, -0.5) << "the toy is cut at the left edge";
    EXPECT_LE(b.right(), stage::Stage::kWidth + 0.5) << "the toy is cut at the right edge";
    EXPECT_GE(b.y, -0.5);
    EXPECT_LE(b.bottom(), stage::Stage::kHeight + 0.5);
    EXPECT_NEAR(toy(g)->y(), it.y() + dy, 1);
    // However far beside it the toy stands, what it draws points right up to the item's edge.
    const double gap = testing_support::toyTipGap(g, it);
    EXPECT_TRUE(gap > -40 && gap < 25) << "the toy's tip stands " << gap << " px from the item's edge";
    // A short stick ends plain: with its own arrowhead right by the toy's, the two read as a double arrow.
    EXPECT_GE(testing_support::toyHeadsApart(g), 40) << "the stick's arrowhead stands by the toy's own";
    if (b.right() < stage::Stage::kWidth - 0.5) {
        EXPECT_NEAR(toy(g)->x(), it.x() + dx, 1);
    } else {
        EXPECT_LE(toy(g)->x(), it.x() + dx);
    }
}

// Steps 6 and 11 take their items in pairs and end with the mixer, which stands by the screen's right edge.
TEST(Recipe3Toy, StandsBesideEachOfferedItemAtItsOffsetAndLeavesAtEachGroupChange) {
    struct Offer {
        int item;
        double dx, dy;
        Use use;
    };
    const struct {
        int lev;
        std::vector<Offer> offers;
    } steps[] = {
        {6,
         {{1, 100, 0, Use::Tilt},
          {2, 100, 0, Use::Tilt},
          {3, 100, 0, Use::Tilt},
          {4, 100, 0, Use::Tilt},
          {5, 150, 0, Use::Tilt},
          {6, 170, 50, Use::Mixer}}},
        {11,
         {{1, 100, 0, Use::Tilt},
          {2, 100, 0, Use::Tilt},
          {3, 100, 0, Use::Shake},
          {4, 150, 50, Use::Tilt},
          {5, 100, 0, Use::Tilt},
          {6, 100, 0, Use::Tilt},
          {7, 100, 0, Use::Tilt},
          {8, 180, 80, Use::Mixer}}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE("step " + std::to_string(s.lev));
        BowlGame g(kCake);
        g.startStep(s.lev);
        const int last = s.offers.back().item;
        for (const Offer& o : s.offers) {
            SCOPED_TRACE("item " + std::to_string(o.item));
            waitToyBeside(g, o.item);
            auto it = g.item(o.item);
            expectToyBeside(g, *it, o.dx, o.dy);
            EXPECT_DOUBLE_EQ(toy(g)->alpha(), 1);
            std::string why;
            ASSERT_TRUE(playTurn(g, {o.item, o.use}, why)) << why;
            if (o.item % 2 == 0 && o.item < last) {
                // The pair goes: the toy fades out beyond the right edge while the next pair comes in.
                ASSERT_TRUE(g.game.waitUntil([&] { return g.step->child("stop_mc")->visible(); }, 2000));
                g.game.wait(600);
                EXPECT_NEAR(toy(g)->x(), 1639, 1);
                EXPECT_NEAR(toy(g)->y(), 520, 1);
                EXPECT_DOUBLE_EQ(toy(g)->alpha(), 0);
            }
        }
        // The last item taken, the toy has nothing left to point at.
        EXPECT_DOUBLE_EQ(toy(g)->alpha(), 0);
    }
}

// The toy shows the item on offer; once a finger takes the item it fades where it stands instead of pointing
// at empty counter, and it is back beside whatever is offered next: the same item after a miss, the next one
// after a pour.
TEST(Recipe3Toy, FadesWhenItsItemIsTakenAndComesBackBesideTheNextOffer) {
    BowlGame g(kCake);
    g.startStep(11);
    waitToyBeside(g, 1);
    const auto at = *g.game.centre(g.path("item1"));
    g.game.move(at);
    g.game.press(at);
    g.game.move({at.x, at.y - 150});
    g.game.wait(600);
    EXPECT_DOUBLE_EQ(toy(g)->alpha(), 0) << "item 1 is in the hand";
    g.game.release({at.x, at.y - 150});
    waitToyBeside(g, 1);
    EXPECT_NEAR(toy(g)->x(), g.item(1)->x() + 100, 1) << "home again after the miss";
    EXPECT_DOUBLE_EQ(toy(g)->alpha(), 1);
    std::string why;
    ASSERT_TRUE(playTurn(g, {1, Use::Tilt}, why)) << why;
    waitToyBeside(g, 2);
    EXPECT_NEAR(toy(g)->x(), g.item(2)->x() + 100, 1);
    EXPECT_DOUBLE_EQ(toy(g)->alpha(), 1);
}

TEST(Recipe3Toy, SlidesInTheRowsTime) {
    for (const auto& [lev, seconds] : std::vector<std::pair<int, double>>{{2, 0.3}, {13, 1.0}}) {
        BowlGame g(kCake);
        g.startStep(lev);
        ASSERT_TRUE(g.waitOffered(1));
        const double offeredAt = g.game.now();
        ASSERT_TRUE(
            g.game.waitUntil([&] { return !g.game.stage().tweens().isTweening(toy(g).get()); }, 3000));
        EXPECT_NEAR(g.game.now() - offeredAt, seconds * 1000, 70) << "level " << lev;
    }
}

// An item left waiting jitters every two seconds for ten frames, in a square that shrinks from 10 px to
// 1 px, and comes to rest within half a pixel of where it stood; a press stops the shakes, a miss brings
// them back two seconds after the new offer.
TEST(Recipe3Attention, AWaitingItemJittersEveryTwoSecondsUntilItIsTaken) {
    BowlGame g(kCake);
    g.startStep(13);
    ASSERT_TRUE(g.waitOffered(1));
    auto it = g.item(1);
    const double x0 = it->x(), y0 = it->y();
    const double offeredAt = g.game.now();
    ASSERT_TRUE(g.game.waitUntil(
        [&] { return std::abs(it->x() - x0) > 1e-9 || std::abs(it->y() - y0) > 1e-9; }, 3000));
    EXPECT_NEAR(g.game.now() - offeredAt, 2000, 70) << "the first shake two seconds after the offer";
    double furthest = 0;
    for (int tick = 0; tick < 12; ++tick) {
        furthest = std::max({furthest, std::abs(it->x() - x0), std::abs(it->y() - y0)});
        g.game.frame();
    }
    EXPECT_LE(furthest, 5 + 1e-9) << "within a square of 10 px";
    EXPECT_GT(furthest, 0);
    EXPECT_LE(std::abs(it->x() - x0), 0.5 + 1e-9) << "it rests within half a pixel";
    EXPECT_LE(std::abs(it->y() - y0), 0.5 + 1e-9);
    EXPECT_TRUE(g.step->toyPointer().attentionRunning());

    // A miss: the press stops the shakes; back home, the next one comes two seconds after the new offer.
    g.game.drag(*g.game.centre(g.path("item1")), {640, 120});
    EXPECT_FALSE(g.step->toyPointer().attentionRunning());
    ASSERT_TRUE(g.waitOffered(1, 3000));
    EXPECT_TRUE(g.step->toyPointer().attentionRunning());
    const double again = g.game.now();
    const double x1 = it->x(), y1 = it->y();
    ASSERT_TRUE(g.game.waitUntil([&] { return it->x() != x1 || it->y() != y1; }, 3000));
    EXPECT_NEAR(g.game.now() - again, 2000, 70);
}

// A press during a shake ends the shake at once: it would pull the item back from the finger.
TEST(Recipe3Attention, APressMidShakeIsNotFoughtByTheShake) {
    BowlGame g(kCake);
    g.startStep(13);
    ASSERT_TRUE(g.waitOffered(1));
    auto it = g.item(1);
    ASSERT_TRUE(g.game.waitUntil([&] { return g.step->toyPointer().shaking(*it); }, 3000));
    const auto at = *g.game.centre(g.path("item1"));
    g.game.press(at);
    EXPECT_FALSE(g.step->toyPointer().shaking(*it));
    g.game.move({at.x - 200, at.y - 150});
    g.game.wait(200);
    g.game.move({at.x - 201, at.y - 150});
    EXPECT_EQ(g.step->dummy_mc, it);
    EXPECT_NEAR(g.game.stage().dragTarget()->x(), it->x(), 1e-9);
    EXPECT_LT(it->x(), at.x - 150) << "it stays on the finger";
    g.game.release({at.x - 201, at.y - 150});
}

// Items that open in the hand show their second look while held and their first again when they miss.
TEST(Recipe3HeldLook, OpensWhileHeldAndClosesAfterAMiss) {
    struct Case {
        int lev;
        std::vector<Turn> before;
        int item;
    };
    const std::vector<Case> cases = {
        {2, {{1, Use::Tilt}, {2, Use::Tilt}}, 3},
        {11, {{1, Use::Tilt}, {2, Use::Tilt}, {3, Use::Shake}}, 4},
        {13, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.lev));
        BowlGame g(kCake);
        g.startStep(c.lev);
        playTurns(g, c.before);
        ASSERT_TRUE(g.waitOffered(c.item));
        auto it = g.item(c.item);
        const auto at = *g.game.centre(g.path("item" + std::to_string(c.item)));
        g.game.press(at);
        EXPECT_EQ(it->currentFrame(), 2) << "opened as it is taken";
        // Opened in the air: all it draws (a cap taken off, a cork) stays on the bottle, none of it beside.
        g.game.move({640, 300});
        testing_support::expectAllOnItsArt(*it);
        g.game.move({640, 120});
        g.game.release({640, 120});
        EXPECT_EQ(it->currentFrame(), 1) << "closed again on its way home";
        ASSERT_TRUE(g.waitOffered(c.item, 3000));
        EXPECT_TRUE(it->find("shadow" + std::to_string(c.item))->visible());
    }
}

TEST(Recipe3Level11, ThreeShakesPutTheShakerInWhereItWasLetGo) {
    BowlGame g(kCake);
    g.startStep(11);
    playTurns(g, {{1, Use::Tilt}, {2, Use::Tilt}});
    ASSERT_TRUE(g.waitOffered(3));
    const auto over = *g.game.centre(g.path("bowl.bowlhit"));
    const stage::Point letGo{over.x + 40, over.y - 10};
    g.game.drag(*g.game.centre(g.path("item3")), letGo);
    auto shaker = g.item(3);
    ASSERT_EQ(g.step->dummy_mc, shaker);
    EXPECT_NEAR(shaker->rotation(), -80, 1e-9);
    EXPECT_EQ(g.hintFrame(), 2);
    const double x = shaker->x(), y = shaker->y();
    g.game.frame();
    EXPECT_DOUBLE_EQ(shaker->x(), x) << "it stays where it was let go";
    EXPECT_DOUBLE_EQ(shaker->y(), y);

    auto rests = [&] { return !g.step->bowl()->isPlaying(); };
    g.game.shake();
    EXPECT_FALSE(shaker->visible());
    g.game.shake();  // while the first segment still plays: used up
    ASSERT_TRUE(g.game.waitUntil(rests, 1500));
    EXPECT_EQ(g.bowlFrame(), 52);
    EXPECT_TRUE(g.hint()->visible()) << "the shake hint stays up";
    g.game.shake();
    ASSERT_TRUE(g.game.waitUntil(rests, 1500));
    EXPECT_EQ(g.bowlFrame(), 64);
    g.game.shake();
    ASSERT_TRUE(g.game.waitUntil(rests, 1500));
    EXPECT_EQ(g.bowlFrame(), 71);
    EXPECT_TRUE(shaker->visible()) << "back out of the bowl after the third";
    g.game.shake();  // a fourth changes nothing
    g.game.wait(500);
    EXPECT_EQ(g.bowlFrame(), 71);
    ASSERT_TRUE(g.waitOffered(4, 3000));
}

// On the desktop, where S shakes: once the first shake has put the shaker in, the hint hand stands over the
// bowl, drawn above it, and the child's tap at its fingertip shakes on (it used to stay where the shaker
// was, under the bowl that the shake brings to the top).
TEST(Recipe3Level11, AfterAKeyShakeTheHintStaysInViewOnTheBowlAndATapThereShakesOn) {
    BowlGame g(kCake);
    g.game.accelerometer().setSupported(true);
    g.game.accelerometer().setKeyboard(true);
    g.byTouch = true;
    g.startStep(11);
    playTurns(g, {{1, Use::Tilt}, {2, Use::Tilt}});
    ASSERT_TRUE(g.waitOffered(3));
    g.dropOnBowl(3);
    ASSERT_EQ(g.hintFrame(), 2);
    auto rests = [&] { return !g.step->bowl()->isPlaying(); };
    g.game.shake();
    ASSERT_FALSE(g.item(3)->visible()) << "the shake counted";
    ASSERT_TRUE(g.game.waitUntil(rests, 1500));
    EXPECT_EQ(g.bowlFrame(), 52);
    auto hand = g.step->hand();
    ASSERT_TRUE(hand && hand->visible());
    EXPECT_GT(g.step->childIndex(hand.get()), g.step->childIndex(g.step->bowl().get()))
        << "the hint is drawn above the bowl";
    std::string why;
    ASSERT_TRUE(g.tapTheHint("bowl", why)) << why;
    ASSERT_TRUE(g.game.waitUntil(rests, 1500));
    EXPECT_EQ(g.bowlFrame(), 64) << "the tap at the hint was the second shake";
}

// Step 5 played to its jar: the first three items poured, the jar opened, the empty spoon taken and let go
// over the jar, which starts to scoop.
void spoonOverTheJar(BowlGame& g) {
    playTurns(g, {{1, Use::Tilt}, {2, Use::Tilt}, {3, Use::Tilt}});
    auto jar = g.step->child("coco1");
    auto spoon = g.step->child("spoon");
    ASSERT_TRUE(jar && spoon);
    ASSERT_TRUE(
        g.game.waitUntil([&] { return jar->buttonMode() && !g.step->child("stop_mc")->visible(); }, 6000));
    g.game.tap(g.path("coco1"));
    ASSERT_TRUE(g.game.waitUntil([&] { return spoon->buttonMode(); }, 3000));
    g.game.tap(g.path("spoon"));
    const auto jarAt = *g.game.centre(g.path("coco1"));
    g.game.move(jarAt);
    g.game.release(jarAt);
}

// The pictures named `id` that `node` shows (it and every parent down to them visible).
void shownPictures(const stage::DisplayObject& node, const std::string& id,
                   std::vector<const stage::Picture*>& out) {
    if (!node.visible() || node.alpha() < 0.01) return;
    if (const auto* p = dynamic_cast<const stage::Picture*>(&node); p && p->pictureId() == id) out.push_back(p);
    if (const auto* box = dynamic_cast<const stage::Container*>(&node)) {
        for (const auto& child : box->children()) shownPictures(*child, id, out);
    }
}

// What the gesture card's finger does over `ms`: whether a finger and a ring show, and how far the finger moves.
struct CardFinger {
    int fingers = 0, rings = 0;
    double travel = 0;
};
CardFinger watchCardFinger(BowlGame& g, double ms = 1500) {
    CardFinger seen;
    double top = 1e9, bottom = -1e9;
    g.game.waitUntil(
        [&] {
            std::vector<const stage::Picture*> hands, rings;
            shownPictures(*g.hint(), "shell/hand", hands);
            shownPictures(*g.hint(), "shell/ring", rings);
            seen.fingers += !hands.empty();
            seen.rings += !rings.empty();
            for (const auto* h : hands) {
                top = std::min(top, h->stageBounds().y);
                bottom = std::max(bottom, h->stageBounds().y);
            }
            return false;
        },
        ms);
    seen.travel = bottom > top ? bottom - top : 0;
    return seen;
}

void expectTheCardsFinger(const CardFinger& seen, bool keys) {
    if (keys) {
        EXPECT_GT(seen.fingers, 0) << "the card shows no finger";
        EXPECT_GT(seen.travel, 10) << "the card's finger does not tap";
        EXPECT_GT(seen.rings, 0) << "no ring where the finger taps";
    } else {
        EXPECT_EQ(seen.fingers, 0) << "a finger on the card of a device that is moved";
    }
}

// While the shaker waits over the bowl, the shake card tells a child with a mouse that a tap shakes it: where
// taps stand in for the sensor (the desktop's keys), a finger on the card taps, again and again; on a device
// that is shaken, where a tap does nothing, the card shows no finger. It used to show only the phone and the
// S key, and a child with a mouse did not know what to do.
TEST(Recipe3Shaker, TheShakeCardShowsAFingerTappingWhereTapsShake) {
    for (const int lev : {5, 11}) {
        for (const bool keys : {true, false}) {
            SCOPED_TRACE(testing::Message() << "step " << lev << (keys ? ", keys for the sensor" : ", a sensor"));
            BowlGame g(kCake);
            g.game.accelerometer().setSupported(true);
            g.game.accelerometer().setKeyboard(keys);
            g.byTouch = keys;
            g.startStep(lev);
            if (lev == 5) {
                ASSERT_NO_FATAL_FAILURE(spoonOverTheJar(g));
                auto spoon = g.step->child("spoon");
                ASSERT_TRUE(g.game.waitUntil([&] { return spoon->visible(); }, 3000));
                const auto bowlAt = *g.game.centre(g.path("bowl.bowlhit"));
                g.game.move(bowlAt);
                g.game.press(bowlAt);
                g.game.release(bowlAt);
            } else {
                playTurns(g, {{1, Use::Tilt}, {2, Use::Tilt}});
            }
            const int shaker = lev == 5 ? 4 : 3;
            ASSERT_TRUE(g.waitOffered(shaker));
            g.dropOnBowl(shaker);
            ASSERT_EQ(g.hintFrame(), 2) << "the shake card";
            expectTheCardsFinger(watchCardFinger(g), keys);
        }
    }
}

// The tilt card says the same of a tap: with the desktop's keys for the sensor a tap on the held item pours it,
// so beside the Left arrow a finger taps; on a device with no sensor at all only taps pour, so the finger taps
// with no key beside it; on a device that is tilted the card shows neither. Recipe 1's first bowl step and
// this recipe's first pour.
TEST(BowlTiltCard, ShowsAFingerTappingWhereTapsPour) {
    enum class Sensor { Keys, None, Real };
    for (const auto& [recipe, lev] : {std::pair{1, 6}, std::pair{kCake, 5}}) {
        for (const Sensor sensor : {Sensor::Keys, Sensor::None, Sensor::Real}) {
            SCOPED_TRACE(testing::Message() << "recipe " << recipe << " step " << lev << ", "
                                            << (sensor == Sensor::Keys   ? "keys for the sensor"
                                                : sensor == Sensor::None ? "no sensor"
                                                                         : "a sensor"));
            BowlGame g(recipe);
            g.game.accelerometer().setSupported(sensor != Sensor::None);
            g.game.accelerometer().setKeyboard(sensor == Sensor::Keys);
            g.byTouch = sensor != Sensor::Real;
            g.startStep(lev);
            ASSERT_TRUE(g.waitOffered(1));
            g.dropOnBowl(1);
            ASSERT_EQ(g.hintFrame(), 1) << "the tilt card";
            expectTheCardsFinger(watchCardFinger(g), sensor != Sensor::Real);
            std::vector<const stage::Picture*> keys;
            shownPictures(*g.hint(), "shell/key_left", keys);
            EXPECT_EQ(!keys.empty(), sensor == Sensor::Keys) << "the Left arrow";
        }
    }
}

TEST(Recipe3Level5, TheToyPointsAtTheJarThenTheSpoonWhichNeverShake) {
    BowlGame g(kCake);
    g.startStep(5);
    playTurns(g, {{1, Use::Tilt}, {2, Use::Tilt}, {3, Use::Tilt}});
    auto jar = g.step->child("coco1");
    auto spoon = g.step->child("spoon");
    ASSERT_TRUE(
        g.game.waitUntil([&] { return jar->buttonMode() && !g.step->child("stop_mc")->visible(); }, 6000));
    g.game.wait(300);
    EXPECT_NEAR(toy(g)->x(), jar->x() + 100, 1);
    EXPECT_NEAR(toy(g)->y(), jar->y(), 1);
    EXPECT_DOUBLE_EQ(toy(g)->alpha(), 1);
    const double jx = jar->x(), jy = jar->y();
    g.game.wait(1500);
    EXPECT_DOUBLE_EQ(jar->x(), jx) << "the jar stays still";
    EXPECT_DOUBLE_EQ(jar->y(), jy);

    g.game.tap(g.path("coco1"));
    EXPECT_EQ(std::dynamic_pointer_cast<stage::Clip>(jar)->currentFrame(), 2) << "opened";
    const double sx = spoon->x(), sy = spoon->y();
    g.game.wait(1500);
    EXPECT_NEAR(toy(g)->x(), sx + 100, 1);
    EXPECT_NEAR(toy(g)->y(), sy, 1);
    EXPECT_DOUBLE_EQ(spoon->x(), sx) << "the spoon stays still";
    EXPECT_DOUBLE_EQ(spoon->y(), sy);
    EXPECT_EQ(g.bowlFrame(), 51);
    // It stands on the counter beside the jar, not hanging below the counter's top.
    EXPECT_LE(spoon->stageBounds().bottom(), jar->stageBounds().bottom() + 5)
        << "the spoon reaches down to " << spoon->stageBounds().bottom() << ", the jar to "
        << jar->stageBounds().bottom();

    // Spoon, jar, bowl: the phase ends, the toy fades and the shaker comes in.
    g.game.tap(g.path("spoon"));
    g.game.wait(600);
    EXPECT_DOUBLE_EQ(toy(g)->alpha(), 0) << "the spoon is in the hand";
    const auto jarAt = *g.game.centre(g.path("coco1"));
    g.game.move(jarAt);
    g.game.release(jarAt);
    ASSERT_TRUE(g.game.waitUntil([&] { return spoon->visible(); }, 3000)) << "a spoonful";
    const auto bowlAt = *g.game.centre(g.path("bowl.bowlhit"));
    g.game.move(bowlAt);
    g.game.press(bowlAt);
    g.game.release(bowlAt);
    ASSERT_TRUE(g.game.waitUntil([&] { return g.bowlFrame() == 61 && toy(g)->alpha() == 0; }, 4000));
    EXPECT_EQ(g.bowlFrame(), 61);
    playTurns(g, {{4, Use::Shake}});
    EXPECT_EQ(g.bowlFrame(), 91);
    EXPECT_EQ(g.step->cocot, 2);
}

// The empty spoon released over the open jar scoops from it: the spoon the jar shows goes in head first,
// behind the jar's glass, its handle standing out of the top, and comes up with its head over the rim. Drawn
// head up in front of the glass, it read as a spoon upside down with its handle in the spread.
TEST(Recipe3Level5, TheJarsSpoonDigsInHeadDownBehindTheGlass) {
    BowlGame g(kCake);
    g.startStep(5);
    ASSERT_NO_FATAL_FAILURE(spoonOverTheJar(g));
    auto jar = std::dynamic_pointer_cast<stage::Clip>(g.step->child("coco1"));
    auto spoon = g.step->child("spoon");
    ASSERT_TRUE(jar && jar->isPlaying()) << "the jar scoops";
    auto glass = jar->child("art");
    ASSERT_TRUE(glass);
    int seen = 0, headIn = 0;
    ASSERT_TRUE(g.game.waitUntil(
        [&] {
            auto in = std::dynamic_pointer_cast<stage::Picture>(jar->child("scoop"));
            if (in && in->visible() && in->alpha() > 0.01) {
                ++seen;
                // The spoon picture stands head at its top, handle end at its bottom.
                const double mid = in->pictureWidth() / 2 - in->originX();
                const auto head = in->localToGlobal({mid, -in->originY()});
                const auto end = in->localToGlobal({mid, in->pictureHeight() - in->originY()});
                EXPECT_GT(head.y, end.y) << "frame " << jar->currentFrame() << ": the spoon's head is up";
                EXPECT_LT(jar->childIndex(in.get()), jar->childIndex(glass.get()))
                    << "frame " << jar->currentFrame() << ": the spoon is drawn in front of the glass";
                headIn += glass->stageBounds().contains(head);
            }
            return spoon->visible();
        },
        3000))
        << "the loaded spoon comes back";
    EXPECT_GT(seen, 5) << "the jar shows its spoon scooping";
    EXPECT_GT(headIn, 0) << "the spoon's head goes into the jar";

    // Handed back loaded with the finger still on the jar, the spoon leans out of it towards the bowl, its
    // spoonful beside the jar: upright, it stood in the jar head up again.
    auto loaded = std::dynamic_pointer_cast<stage::Clip>(spoon);
    ASSERT_TRUE(loaded && loaded->currentFrame() == 2);
    auto full = loaded->child("full");
    ASSERT_TRUE(full && full->visible());
    const auto spoonful = full->stageBounds().centre();
    const auto jarBox = glass->stageBounds();
    ASSERT_LT(g.step->bowl()->x(), jarBox.x) << "the bowl stands left of the jar";
    EXPECT_LT(spoonful.x, jarBox.x) << "the spoonful at " << spoonful.x << " is over the jar, from "
                                    << jarBox.x << " to " << jarBox.right();
}

// Step 6 mixes with the looping mixer only while the finger is down; step 2 mixes silently. Both show their
// hold hint from the drop on.
TEST(Recipe3Mixing, PausesOnReleaseResumesOnPressAndSoundsOnlyWhereTheRowSays) {
    struct Case {
        int lev;
        std::vector<Turn> before;
        int mixer;
        int hint;
        int end;
        bool sounds;
    };
    const std::vector<Case> cases = {
        {2, {{1, Use::Tilt}, {2, Use::Tilt}, {3, Use::Tilt}}, 4, 4, 101, false},
        {6,
         {{1, Use::Tilt}, {2, Use::Tilt}, {3, Use::Tilt}, {4, Use::Tilt}, {5, Use::Tilt}},
         6,
         3,
         121,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.lev));
        BowlGame g(kCake);
        g.startStep(c.lev);
        playTurns(g, c.before);
        ASSERT_TRUE(g.waitOffered(c.mixer));
        g.dropOnBowl(c.mixer);
        EXPECT_EQ(g.hintFrame(), c.hint) << "the hold hint from the drop on";
        g.game.wait(150);
        EXPECT_EQ(g.hintFrame(), c.hint) << "and opening the mixing leaves it";
        const int opened = g.bowlFrame();
        const size_t before = g.game.sound().calls().size();
        g.game.press({640, 700});
        g.game.wait(300);
        g.game.release({640, 700});
        const int paused = g.bowlFrame();
        EXPECT_GT(paused, opened);
        g.game.wait(300);
        EXPECT_EQ(g.bowlFrame(), paused) << "released: the bowl stands";
        ASSERT_TRUE(g.holdUntilFrame(c.end));
        EXPECT_EQ(g.bowlFrame(), c.end);
        int loops = 0;
        for (size_t i = before; i < g.game.sound().calls().size(); ++i) {
            const auto& call = g.game.sound().calls()[i];
            loops += call.id == "mixer" && call.loops != 0;
        }
        EXPECT_EQ(loops > 0, c.sounds);
        EXPECT_FALSE(g.root().buttonMode());
        EXPECT_FALSE(g.hint()->visible());
    }
}

TEST(Recipe3Level13, EndsAfterItsOnePourWithoutMixing) {
    BowlGame g(kCake);
    g.startStep(13);
    playTurns(g, {{1, Use::Tilt}});
    EXPECT_EQ(g.bowlFrame(), 20);
    g.game.wait(1100);
    EXPECT_TRUE(g.step->ending());
    EXPECT_FALSE(g.hint()->visible()) << "no mixing phase";
    EXPECT_FALSE(g.step->mixVar);
    // No group change sends the toy off: taken, the one item leaves it fading where it stood.
    EXPECT_DOUBLE_EQ(toy(g)->alpha(), 0);
    EXPECT_LT(toy(g)->x(), 1280) << "the toy never slid out";
}

class AnyOrder : public ::testing::Test {
  protected:
    void SetUp() override {
        g.startStep(15);
        ASSERT_TRUE(g.game.waitUntil([&] { return g.offered(1); }, 5000));
    }
    stage::DisplayObjectPtr hand() { return g.step->hand(); }
    BowlGame g{kCake};
};

TEST_F(AnyOrder, TheHintStandsAboveTheLowestItemLeftAndUsedItemsCannotBeTaken) {
    EXPECT_NEAR(hand()->x(), g.item(1)->x(), 1e-9);
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(g.offered(n)) << "item " << n << " is on offer from the start";
    playTurns(g, {{1, Use::Tilt}});
    ASSERT_TRUE(g.waitOffered(2));
    EXPECT_TRUE(g.handPointsAt(2)) << "the lowest-numbered item not yet poured";
    EXPECT_EQ(g.bowlFrame(), 1) << "the bowl shows its first frame again";
    auto used = g.item(1);
    const double x = used->x();
    g.game.drag(*g.game.centre(g.path("item1")), *g.game.centre(g.path("bowl.bowlhit")));
    EXPECT_FALSE(g.step->dummy_mc) << "a poured item cannot be taken again";
    EXPECT_DOUBLE_EQ(used->x(), x);
    EXPECT_EQ(used->currentFrame(), 2);
}

TEST_F(AnyOrder, ProgressFollowsTheCountOfPoursAndACancelledTiltCountsNothing) {
    auto loader = g.step->loader();
    // Item 5 first: the first segment all the same.
    g.dropOnBowl(5);
    auto& acc = g.game.accelerometer();
    acc.push(0.5, 0, 0.8);
    g.game.wait(300);
    acc.push(0.1, 0, 1);  // back before the turn is over
    g.game.frame();
    EXPECT_FALSE(g.hint()->visible()) << "a cancelled tilt shows no hint again";
    g.game.wait(1200);
    EXPECT_EQ(g.step->roCnt, 0);
    EXPECT_EQ(loader->currentFrame(), 1) << "nor moves the progress clip";
    EXPECT_EQ(g.bowlFrame(), 1);
    g.game.tilt(0.5, 0, 0.8, 1200);
    ASSERT_TRUE(g.game.waitUntil([&] { return loader->currentFrame() == 20 && !loader->isPlaying(); }, 2000));
    ASSERT_TRUE(g.waitOffered(1, 4000));
    EXPECT_EQ(g.step->bCount, 1);
    playTurns(g, {{2, Use::Tilt}});
    ASSERT_TRUE(g.game.waitUntil([&] { return loader->currentFrame() == 40 && !loader->isPlaying(); }, 2000));
}

TEST_F(AnyOrder, ASecondItemPressedWhileTheFirstWaitsOverTheBowlIsIgnored) {
    g.dropOnBowl(3);
    auto first = g.item(3);
    ASSERT_EQ(g.step->dummy_mc, first);
    auto second = g.item(4);
    EXPECT_FALSE(second->buttonMode()) << "the others look out of play meanwhile";
    const double x = second->x();
    g.game.drag(*g.game.centre(g.path("item4")), *g.game.centre(g.path("bowl.bowlhit")));
    EXPECT_EQ(g.step->dummy_mc, first);
    EXPECT_EQ(g.step->str, 3);
    EXPECT_DOUBLE_EQ(second->x(), x);
    g.game.tilt(0.5, 0, 0.8, 1200);
    ASSERT_TRUE(g.waitOffered(1, 4000));
    EXPECT_EQ(first->currentFrame(), 2) << "the pour counted for the first";
    EXPECT_EQ(second->currentFrame(), 1);
    EXPECT_EQ(g.step->bCount, 1);
}

}  // namespace
}  // namespace bowl_tests
