// What sets the bowl's second form apart, step by step: misses and bottles, the tilt window and a tilt back,
// hold to mix pressed and released, the eggs that stay on the finger, the item taken anywhere, stirring off
// the bowl, items that stay in the bowl, groups that replace, step 11's skip, and recipe 4's bowl that ends
// its step.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bowl2_fixture.h"
#include "support/item_art.h"
#include "stage/container.h"
#include "stage/stage.h"
#include "stage/picture.h"

namespace kessaup_tests {
namespace {

int count(const std::vector<std::string>& v, const std::string& id) {
    return static_cast<int>(std::count(v.begin(), v.end(), id));
}

// Opens a recipe's step `lev` (recipe 5's unless said) and plays its first `items` items as a player does.
struct StepPlayed : Bowl2Game {
    explicit StepPlayed(int lev, int items = 0, int recipe = kessaup::kRecipe) {
        open(recipe, lev);
        std::string why;
        if (items > 0) {
            EXPECT_TRUE(player->tapFirst(why)) << why;
        }
        for (int n = 1; n <= items; ++n) useItem(n);
    }
    // Item n as a player uses it, with the sensor.
    void useItem(int n) {
        std::string why;
        ASSERT_TRUE(player->useItem(n, Gestures::Sensor, why)) << why;
    }
};

TEST(Bowl2Miss, AnItemLetGoOffTheBowlGoesHomeAndABottleClosesAndOpensAgain) {
    StepPlayed g(4, 3);
    ASSERT_TRUE(g.waitOffered(4));
    auto bottle = g.item(4);
    const double homeX = bottle->x(), homeY = bottle->y();
    g.game.sound().clear();
    g.dragTo(g.itemPath(4), {640, 150});
    EXPECT_EQ(count(g.game.sound().played(), "bottleopen"), 1);
    ASSERT_TRUE(g.waitOffered(4, 3000)) << "back home and offered again";
    EXPECT_NEAR(bottle->x(), homeX, 0.5);
    EXPECT_NEAR(bottle->y(), homeY, 0.5);
    EXPECT_EQ(bottle->currentFrame(), 1) << "closed again at home";
    EXPECT_EQ(g.bowlFrame(), 120) << "the bowl did not move";
    ASSERT_TRUE(g.dropOnBowl(4));
    EXPECT_EQ(count(g.game.sound().played(), "bottleopen"), 2) << "it opens again at the next pick-up";
    EXPECT_EQ(bottle->currentFrame(), 2);
}

TEST(Bowl2Bottle, AnOpenedBottleCarriesNothingBesideItInTheHandOverTheBowlOrOnAnyRow) {
    {
        SCOPED_TRACE("recipe 5 step 4, its first bottle played");
        StepPlayed g(4, 2);
        ASSERT_TRUE(g.waitOffered(3));
        auto it = g.item(3);
        g.game.press(*g.game.centre(g.itemPath(3)));
        ASSERT_EQ(it->currentFrame(), 2) << "opened as it is taken";
        g.game.move({640, 300});
        testing_support::expectAllOnItsArt(*it);
        g.game.move({640, 320});
        g.game.release(*g.game.centre(g.path("bowl.bowlhit")));
        ASSERT_EQ(g.step->held(), it) << "waiting over the bowl for the tilt";
        testing_support::expectAllOnItsArt(*it);
    }
    // Every bottle of every second-form row, in its opened look.
    int bottles = 0;
    for (const auto& c : allBowl2Rows()) {
        Bowl2Game g;
        g.open(c);
        for (size_t i = 0; i < c.row->items.size(); ++i) {
            if (!c.row->items[i].bottle) continue;
            const int n = static_cast<int>(i) + 1;
            SCOPED_TRACE(c.className + " item" + std::to_string(n));
            auto it = g.item(n);
            it->gotoAndStop(2);
            g.game.frame();
            testing_support::expectAllOnItsArt(*it);
            ++bottles;
        }
    }
    EXPECT_GE(bottles, 6);
}

TEST(Bowl2Miss, Step4sThirdItemIsTakenOverTheBowlWhereverItIsLetGo) {
    StepPlayed g(4, 2);
    ASSERT_TRUE(g.waitOffered(3));
    g.dragTo(g.itemPath(3), {1200, 120});
    auto it = g.item(3);
    EXPECT_EQ(g.step->held(), it);
    EXPECT_NEAR(it->x(), g.step->bowl()->x() + 100, 0.5);
    EXPECT_NEAR(it->y(), g.step->bowl()->y() - 150, 0.5);
    EXPECT_EQ(g.hintFrame(), 1);
}

// The step hides a tilt item when its turn ends and the bowl plays its pour: the bowl shows it on, tipped
// where it turned, and what runs out of it, until its segment ends.
TEST(Bowl2Tilt, WhileItsPourPlaysTheItemStaysInSightTippedWhereItTurnedWithItsStream) {
    for (int lev : {3, 4, 5, 10, 11}) {
        SCOPED_TRACE("recipe 5 step " + std::to_string(lev));
        StepPlayed g(lev);
        ASSERT_TRUE(g.waitOffered(1));
        ASSERT_TRUE(g.dropOnBowl(1));
        auto it = g.item(1);
        // Held tilted, frame by frame until the turn ends and the step hides the item.
        g.game.accelerometer().push(0.5, 0, 0.8);
        for (int f = 0; f < 90 && it->visible(); ++f) g.game.frame();
        ASSERT_FALSE(it->visible());
        const auto turned = it->child("art")->stageBounds();
        g.game.frame();
        ASSERT_TRUE(g.step->bowl()->isPlaying());
        auto pourer = g.step->bowl()->child("pourer");
        ASSERT_TRUE(pourer && pourer->visible()) << "nothing pours: the item is gone from the air";
        const auto shown = pourer->stageBounds();
        EXPECT_NEAR(shown.x + shown.w / 2, turned.x + turned.w / 2, 12);
        EXPECT_NEAR(shown.y + shown.h / 2, turned.y + turned.h / 2, 12);
        EXPECT_NEAR(shown.w, turned.w, 12) << "the same size as the item";
        if (lev != 4) {  // step 4's first item is the butter, which drops in whole
            auto stream = g.step->bowl()->child("stream");
            ASSERT_TRUE(stream && stream->visible());
            EXPECT_GT(stream->stageBounds().bottom(), g.step->bowl()->child("art")->stageBounds().y)
                << "it runs down into the bowl";
        }
        ASSERT_TRUE(g.game.waitUntil([&] { return !g.step->bowl()->isPlaying(); }, 5000));
        EXPECT_FALSE(g.step->bowl()->child("pourer") && g.step->bowl()->child("pourer")->visible())
            << "gone when the segment ends";
    }
}

TEST(Bowl2Tilt, TheWindowAndATiltBackWithinTheTurn) {
    StepPlayed g(5);
    ASSERT_TRUE(g.waitOffered(1));
    ASSERT_TRUE(g.dropOnBowl(1));
    auto it = g.item(1);
    EXPECT_NEAR(it->x(), g.step->bowl()->x() + 100, 0.5);
    EXPECT_NEAR(it->y(), g.step->bowl()->y() - 100, 0.5);
    EXPECT_EQ(g.hintFrame(), 1);
    // Outside the window: nothing turns.
    for (double x : {0.7, 0.9, 0.3}) {
        g.game.tilt(x, 0, 0.7, 300);
        EXPECT_FALSE(g.step->accVar) << x;
        EXPECT_DOUBLE_EQ(it->rotation(), 0) << x;
    }
    // Into the window, then back within the second: it turns upright again and nothing pours.
    g.game.accelerometer().push(0.5, 0, 0.8);
    g.game.wait(300);
    EXPECT_TRUE(g.step->accVar);
    EXPECT_LT(it->rotation(), -1);
    EXPECT_EQ(g.hintFrame(), 0) << "the hint goes while it turns";
    g.game.accelerometer().push(0.2, 0, 0.9);
    g.game.wait(1500);
    EXPECT_FALSE(g.step->accVar);
    EXPECT_NEAR(it->rotation(), 0, 1e-6);
    EXPECT_TRUE(it->visible());
    EXPECT_EQ(g.hintFrame(), 1) << "the tilt hint is back";
    EXPECT_EQ(g.bowlFrame(), 1) << "nothing poured";
    // Tilted again it pours; the sugar stays in the bowl.
    g.game.tilt(0.5, 0, 0.8, 1200);
    ASSERT_TRUE(g.game.waitUntil([&] { return g.bowlFrame() == 6 && g.bowlRests(); }, 3000));
    ASSERT_TRUE(g.waitOffered(2, 3000));
    EXPECT_FALSE(it->visible()) << "a consumed item never comes back";
}

TEST(Bowl2Shake, Step3sShakerNeedsFiveShakesAndIsHiddenFromTheFirstUntilItComesHomeUpright) {
    StepPlayed g(3, 3);
    ASSERT_TRUE(g.waitOffered(4));
    ASSERT_TRUE(g.dropOnBowl(4));
    auto shaker = g.item(4);
    EXPECT_NEAR(shaker->x(), g.step->bowl()->x() + 50, 0.5);
    EXPECT_NEAR(shaker->y(), g.step->bowl()->y() - 80, 0.5);
    EXPECT_DOUBLE_EQ(shaker->rotation(), -120);
    int shakes = 0;
    while (g.step->held() && shakes < 10) {
        g.game.shake();
        ++shakes;
        EXPECT_FALSE(shaker->visible() && g.step->held()) << "hidden from the first shake on";
        g.game.waitUntil([&] { return g.bowlRests(); }, 3000);
    }
    EXPECT_EQ(shakes, 5);
    EXPECT_EQ(g.bowlFrame(), 145);
    EXPECT_TRUE(shaker->visible());
    EXPECT_DOUBLE_EQ(shaker->rotation(), 0);
    EXPECT_EQ(shaker->currentFrame(), 2);
}

// Hidden from its first shake until it comes home, the shaker stays in sight in the bowl's picture: held where
// it was, through every shake and between them, and gone once it is home.
TEST(Bowl2Shake, TheHiddenShakerStaysInSightWhereItWasHeldUntilItComesHome) {
    StepPlayed g(3, 3);
    ASSERT_TRUE(g.waitOffered(4));
    ASSERT_TRUE(g.dropOnBowl(4));
    auto shaker = g.item(4);
    const auto held = shaker->child("art")->stageBounds();
    auto shown = [&] {
        auto p = g.step->bowl()->child("pourer");
        return p && p->visible() ? std::optional(p->stageBounds()) : std::nullopt;
    };
    for (int shake = 1; shake <= 4; ++shake) {
        SCOPED_TRACE("shake " + std::to_string(shake));
        g.game.shake();
        g.game.frame();
        ASSERT_FALSE(shaker->visible());
        for (bool resting : {false, true}) {
            if (resting) {
                ASSERT_TRUE(g.game.waitUntil([&] { return g.bowlRests(); }, 3000));
            }
            const auto p = shown();
            ASSERT_TRUE(p) << (resting ? "between the shakes" : "while it shakes") << ": the shaker is gone";
            EXPECT_NEAR(p->x + p->w / 2, held.x + held.w / 2, 15);
            EXPECT_NEAR(p->y + p->h / 2, held.y + held.h / 2, 15);
        }
    }
    g.game.shake();
    ASSERT_TRUE(g.game.waitUntil([&] { return g.bowlRests() && shaker->visible(); }, 3000));
    EXPECT_FALSE(shown()) << "home again, it is not drawn twice";
}

TEST(Bowl2Return, WhatComesHomeAfterItsPourAndHow) {
    struct Case {
        int lev, item;
        bool home;
        int frame;  // the look it comes home with
    };
    // Step 5's sugar stays in the bowl; step 10's bottle comes home closed; step 11's flour comes home used.
    for (const Case c : {Case{5, 1, false, 0}, Case{10, 1, true, 1}, Case{11, 1, true, 2}}) {
        StepPlayed g(c.lev);
        ASSERT_TRUE(g.waitOffered(c.item)) << c.lev;
        const double homeX = g.item(c.item)->x();
        g.useItem(c.item);
        ASSERT_TRUE(g.game.waitUntil(
            [&] { return !g.game.stage().tweens().isTweening(g.item(c.item).get()); }, 2000));
        EXPECT_EQ(g.item(c.item)->visible(), c.home) << c.lev;
        if (!c.home) continue;
        EXPECT_NEAR(g.item(c.item)->x(), homeX, 0.5) << c.lev;
        EXPECT_EQ(g.item(c.item)->currentFrame(), c.frame) << c.lev;
    }
}

TEST(Bowl2Mix, ReleasingStopsTheBowlAndTheMixerAndAPressHeldFromBeforeTheArmingDoesNotMix) {
    StepPlayed g(3, 4);
    ASSERT_TRUE(g.waitOffered(5));
    // The finger that drops the mixer stays down across the arming: no mixing.
    auto a = *g.game.centre(g.itemPath(5));
    auto b = *g.game.centre(g.path("bowl.bowlhit"));
    g.game.move(a);
    g.game.press(a);
    g.game.move(b);
    g.game.release(b);
    ASSERT_TRUE(g.game.waitUntil([&] { return g.bowlFrame() == 146; }, 1000));
    EXPECT_EQ(g.hintFrame(), 3);
    g.game.press({640, 720});
    g.game.wait(40);  // pressed before the 100 ms arming
    g.game.wait(300);
    EXPECT_EQ(g.bowlFrame(), 146) << "a press from before the arming does not mix";
    g.game.release({640, 720});
    // Press, release, press: the bowl goes on from where it stopped and "Mixer" starts afresh each time.
    g.game.sound().clear();
    g.game.press({640, 720});
    g.game.wait(300);
    g.game.release({640, 720});
    const int stopped = g.bowlFrame();
    EXPECT_GT(stopped, 146);
    EXPECT_TRUE(g.root().buttonMode()) << "the hand cursor while mixing is open";
    g.game.wait(300);
    EXPECT_EQ(g.bowlFrame(), stopped) << "released: the bowl stands";
    g.game.press({640, 720});
    g.game.wait(100);
    EXPECT_GT(g.bowlFrame(), stopped);
    int loops = 0;
    for (const auto& c : g.game.sound().calls()) loops += c.id == "Mixer" && c.loops != 0 ? 1 : 0;
    EXPECT_EQ(loops, 2) << "each press starts the loop";
    ASSERT_TRUE(g.game.waitUntil([&] { return g.bowlFrame() >= 185; }, 5000));
    g.game.wait(100);
    EXPECT_EQ(g.bowlFrame(), 185) << "mixing stops at its end frame with the finger still down";
    g.game.release({640, 720});
    EXPECT_FALSE(g.root().buttonMode());
}

TEST(Bowl2Stir, MovesOffTheBowlStirNothingAndTheSpoonStaysOnThePointerUntilTheProgressIsFull) {
    StepPlayed g(3, 5);
    ASSERT_TRUE(g.waitOffered(6));
    auto spoon = g.item(6);
    ASSERT_TRUE(g.dropOnBowl(6));
    EXPECT_EQ(g.step->held(), spoon) << "a release does not let go of the spoon";
    EXPECT_EQ(g.hintFrame(), 4);
    EXPECT_FALSE(g.step->hand()->visible());
    const int from = g.bowlFrame();
    for (int i = 0; i < 60; ++i) g.game.move({1100.0 + (i % 2) * 30, 150});
    EXPECT_EQ(g.bowlFrame(), from) << "stirring beside the bowl";
    EXPECT_EQ(g.step->stirLoader()->visible(), from > 185)
        << "shown from the first stroke (the drag in made some)";
    g.stirRound(3);
    EXPECT_TRUE(g.step->stirLoader()->visible()) << "the progress shows at the first stroke";
    g.game.release(g.bowlCentre());
    EXPECT_EQ(g.step->held(), spoon);
    for (int i = 0; i < 20 && g.bowlFrame() < 286; ++i) g.stirRound(30);
    EXPECT_EQ(g.bowlFrame(), 286);
    EXPECT_FALSE(g.step->stirLoader()->visible());
    ASSERT_TRUE(g.game.waitUntil([&] { return !g.game.stage().tweens().isTweening(spoon.get()); }, 2000));
    EXPECT_EQ(spoon->currentFrame(), 2) << "the spoon comes home used";
}

// The first visible picture `id` under `node`, or none.
std::shared_ptr<stage::Picture> pictureIn(const stage::DisplayObject& node, const std::string& id) {
    const auto* box = dynamic_cast<const stage::Container*>(&node);
    if (!node.visible() || !box) return nullptr;
    for (const auto& child : box->children()) {
        auto pic = std::dynamic_pointer_cast<stage::Picture>(child);
        if (pic && pic->visible() && pic->pictureId() == id) return pic;
        if (auto found = pictureIn(*child, id)) return found;
    }
    return nullptr;
}

// Whether the picture shows at `at` (in its own picture px) on the screen: the frame drawn without it
// differs there.
bool showsAt(HeadlessGame& game, stage::Picture& pic, stage::Point at) {
    const auto p = pic.localToGlobal({at.x - pic.originX(), at.y - pic.originY()});
    const auto with = game.capture();
    pic.setVisible(false);
    const auto without = game.capture();
    pic.setVisible(true);
    const double scale = with.width / stage::Stage::kWidth;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = static_cast<int>(std::lround(p.x * scale)) + dx;
            const int y = static_cast<int>(std::lround(p.y * scale)) + dy;
            if (x < 0 || y < 0 || x >= with.width || y >= with.height) continue;
            if (with.at(x, y) != without.at(x, y)) return true;
        }
    }
    return false;
}

// The stage point of a picture's own point.
stage::Point onStage(const stage::Picture& pic, stage::Point at) {
    return pic.localToGlobal({at.x - pic.originX(), at.y - pic.originY()});
}

// The spoon picture's head (its middle, and its tip) and its handle, in its own px.
constexpr stage::Point kHead{30, 40}, kHeadTip{30, 12}, kHandle{30, 150};

// The spoon stirs as a spoon does, and the stir card shows it so: head down in the bowl, its handle up out
// of it, the bowl's front wall in front of it. Recipe 6's stirring steps stir so too, and two of them show the
// same card (its step 11's card is the hand stirring round the bowl, with no spoon).
TEST(Bowl2Stir, TheSpoonStirsHeadDownInTheBowlBehindItsFrontWallAsTheCardShows) {
    struct Case {
        int recipe, lev, spoonAt;
        bool cardSpoon;
    };
    for (const auto& [recipe, lev, spoonAt, cardSpoon] :
         {Case{kessaup::kRecipe, 3, 6, true}, Case{kessaup::kRecipe, 4, 9, true}, Case{kessaup1::kRecipe, 4, 8, true},
          Case{kessaup1::kRecipe, 11, 3, false}, Case{kessaup1::kRecipe, 13, 7, true}}) {
        SCOPED_TRACE("recipe " + std::to_string(recipe) + " step " + std::to_string(lev));
        StepPlayed g(lev, spoonAt - 1, recipe);
        ASSERT_TRUE(g.waitOffered(spoonAt));
        auto spoon = g.item(spoonAt);
        ASSERT_TRUE(g.dropOnBowl(spoonAt));
        g.stirRound(6);
        ASSERT_EQ(g.step->held(), spoon);
        auto bowl = pictureIn(*g.step->bowl(), "bowl");
        ASSERT_TRUE(bowl);
        // The finger over the bowl's opening, then over its front wall below the rim.
        for (const auto& [at, inside] : {std::pair{stage::Point{150, 50}, true}, {stage::Point{150, 110}, false}}) {
            g.game.move(onStage(*bowl, at));
            auto art = pictureIn(*spoon, "shell/spoon");
            ASSERT_TRUE(art);
            EXPECT_GT(onStage(*art, kHead).y, onStage(*art, kHandle).y) << "the spoon's head is up";
            EXPECT_EQ(showsAt(g.game, *art, kHead), inside) << "its head in the bowl at " << at.y;
            EXPECT_TRUE(showsAt(g.game, *art, kHandle)) << "its handle stands out of the bowl";
        }

        auto overlay = g.root().find("dis_screen");
        ASSERT_TRUE(overlay);
        EXPECT_EQ(g.hintFrame(), g.step->row().stir.hintFrame);
        if (!cardSpoon) continue;
        auto card = pictureIn(*overlay, "shell/spoon");
        ASSERT_TRUE(card);
        EXPECT_GT(onStage(*card, kHead).y, onStage(*card, kHandle).y) << "the card's spoon stands on its handle";
        EXPECT_TRUE(showsAt(g.game, *card, kHead)) << "the card's spoon has no head";
        EXPECT_FALSE(showsAt(g.game, *card, kHeadTip)) << "the card's spoon stands before the bowl";
    }
}

// The step hides the mixer or whisk it drops into the bowl; the bowl shows it there at work while the finger
// holds, and no longer once it has come home: a child sees the tool go in, beat, and come out, never two.
TEST(Bowl2Mix, TheDroppedToolStandsInTheBowlWhileTheFingerMixesAndComesHomeAlone) {
    const std::vector<std::string> tools{"kessa/mixer", "whisk"};
    const auto toolIn = [&](const stage::DisplayObject& node) -> std::shared_ptr<stage::Picture> {
        for (const auto& id : tools)
            if (auto pic = pictureIn(node, id)) return pic;
        return nullptr;
    };
    int mixers = 0;
    for (const auto& c : allBowl2Rows()) {
        for (int n = 1; n <= static_cast<int>(c.row->items.size()); ++n) {
            if (c.row->items[n - 1].use != Use::Mixer) continue;
            SCOPED_TRACE(c.className + " item " + std::to_string(n));
            ++mixers;
            StepPlayed g(c.lev(), n - 1, c.recipe);
            ASSERT_TRUE(g.waitOffered(n));
            auto item = g.item(n);
            auto own = toolIn(*item);
            ASSERT_TRUE(own) << "the item is no mixer or whisk";
            const std::string id = own->pictureId();
            ASSERT_TRUE(g.dropOnBowl(n));
            ASSERT_TRUE(g.game.waitUntil([&] { return g.hintFrame() == g.step->row().mixHint; }, 3000));
            g.game.wait(150);
            g.game.press({640, 720});
            g.game.wait(250);
            EXPECT_FALSE(item->visible());
            auto inBowl = pictureIn(*g.step->bowl(), id);
            ASSERT_TRUE(inBowl) << "the bowl shows no " << id << " while it mixes";
            EXPECT_TRUE(showsAt(g.game, *inBowl, {inBowl->originX(), inBowl->originY()}))
                << "the " << id << " in the bowl is hidden";
            const int end = testing_support::nextMixEnd(g.step->row(), g.bowlFrame());
            ASSERT_TRUE(g.game.waitUntil([&] { return g.bowlFrame() >= end; }, 10000));
            g.game.release({640, 720});
            ASSERT_TRUE(g.game.waitUntil([&] { return item->visible(); }, 3000)) << "the tool never comes home";
            EXPECT_FALSE(toolIn(*g.step->bowl())) << "a second tool stays in the bowl";
        }
    }
    EXPECT_GE(mixers, 10);
}

TEST(Bowl2Eggs, AnEggLetGoBesideTheBowlStaysOnTheFingerEachNeedsTwoShakesAndTheBoxKeepsItsShadow) {
    StepPlayed g(2);
    auto box = g.item(1);
    auto egg = std::dynamic_pointer_cast<stage::Clip>(g.step->child("obj"));
    ASSERT_TRUE(egg);
    EXPECT_FALSE(egg->visible()) << "the eggs wait in the box";
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(g.waitOffered(1)) << "egg " << k;
        EXPECT_EQ(box->currentFrame(), k);
        // The hint takes an egg still in the box (after two, only the left cup holds one).
        const double handX = g.step->localToGlobal({g.step->hand()->x(), 0}).x;
        int under = 0;
        for (const auto& c : box->children()) {
            const auto b = c->stageBounds();
            if (c->visible() && c->name().rfind("egg", 0) == 0 && b.x <= handX && handX <= b.right()) ++under;
        }
        EXPECT_EQ(under, 1) << "the hint for egg " << k << " points at x " << handX << ", over no egg";
        g.dragTo(g.itemPath(1), {1100, 200});
        EXPECT_EQ(box->currentFrame(), k + 1) << "one egg fewer in the box";
        ASSERT_TRUE(box->child("shadowobj"));
        EXPECT_TRUE(box->child("shadowobj")->visible()) << "the box stays where it stands, on its shadow";
        EXPECT_EQ(g.step->held(), egg) << "beside the bowl it stays on the finger";
        EXPECT_TRUE(egg->visible());
        g.game.drag(stage::Point{1100, 200}, g.bowlCentre());
        EXPECT_NEAR(egg->x(), g.step->bowl()->x() + 50, 0.5);
        EXPECT_NEAR(egg->y(), g.step->bowl()->y() - 60, 0.5);
        EXPECT_DOUBLE_EQ(egg->rotation(), -120);
        EXPECT_EQ(g.hintFrame(), 2);
        const int before = g.bowlFrame();
        g.game.shake();
        ASSERT_TRUE(g.game.waitUntil([&] { return g.bowlRests(); }, 2000));
        EXPECT_EQ(g.bowlFrame(), before + 1) << "the first shake plays to the stop";
        EXPECT_FALSE(egg->visible());
        EXPECT_EQ(g.hintFrame(), 2) << "the shake hint stays";
        g.game.shake();
        ASSERT_TRUE(g.game.waitUntil([&] { return g.bowlRests() && g.bowlFrame() > before + 1; }, 4000));
        EXPECT_EQ(g.bowlFrame(), (std::vector<int>{43, 85, 130})[k - 1]);
    }
    std::weak_ptr<stage::DisplayObject> made = g.step;
    g.game.wait(500);
    EXPECT_FALSE(box->buttonMode() && g.step->hand()->visible()) << "the empty box is not offered";
    const auto ending = kessa_tests::watchStepEnd(g.game, made, 4000);
    EXPECT_GT(ending.endAt, 0);
}

TEST(Bowl2Groups, Step11ChangesGroupsOnlyAfterItem2IsHomeAndSkipsToStep14) {
    StepPlayed g(11, 1);
    ASSERT_TRUE(g.waitOffered(2));
    ASSERT_TRUE(g.dropOnBowl(2));
    g.game.tilt(0.5, 0, 0.8, 1200);
    // While item 2 flies home, item 1 stays.
    ASSERT_TRUE(g.game.waitUntil([&] { return !g.step->dummy_mc; }, 3000));
    EXPECT_TRUE(g.item(1)->visible());
    EXPECT_DOUBLE_EQ(g.item(1)->alpha(), 1);
    ASSERT_TRUE(g.game.waitUntil([&] { return g.step->child("stop_mc")->visible(); }, 2000));
    ASSERT_TRUE(g.waitOffered(3, 4000));
    EXPECT_FALSE(g.item(1)->visible());
    EXPECT_FALSE(g.item(2)->visible());
    EXPECT_NEAR(g.item(4)->x(), 1030, 0.5) << "item 4 is in place before item 3 is offered";
    for (int n : {3, 4}) g.useItem(n);
    std::weak_ptr<stage::DisplayObject> made = g.step;
    const auto ending = kessa_tests::watchStepEnd(g.game, made, 6000);
    ASSERT_GT(ending.endAt, 0);
    g.game.wait(2000);
    EXPECT_EQ(g.root().lev, 14);
    ASSERT_TRUE(g.root().bgClip());
    EXPECT_EQ(g.root().bgClip()->className(), "kessaup.level14");
}

// Recipe 4's step 3: its last item is tapped again and again; a tap while the bowl still plays moves it on,
// the tap that leaves it at 65 or later is the last, and the bowl itself ends the step.
TEST(Bowl2TappedAgain, TheLastItemAnswersUntilTheBowlPasses65AndTheBowlEndsTheStep) {
    Bowl2Game g;
    g.open(kessanew::kRecipe, 3);
    std::string why;
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(g.player->useItem(n, Gestures::Sensor, why)) << why;
    ASSERT_TRUE(g.waitOffered(4));
    EXPECT_EQ(g.bowlFrame(), 50);
    const stage::Point at = *g.game.centre(g.itemPath(4));
    auto press = [&] {
        g.game.press(at);
        const int f = g.bowlFrame();
        g.game.release(at);
        return f;
    };
    g.game.move(at);
    EXPECT_GT(press(), 50) << "the tap plays the bowl on";
    g.game.frame();
    const int playing = g.bowlFrame();
    ASSERT_LT(playing, 62);
    EXPECT_GE(press(), playing + 1) << "a tap while it plays moves it on";
    EXPECT_TRUE(g.item(4)->buttonMode()) << "still short of 65: more taps to come";
    ASSERT_TRUE(g.game.waitUntil([&] { return g.bowlRests(); }, 3000));
    EXPECT_EQ(g.bowlFrame(), 64);
    EXPECT_TRUE(g.step->hand()->visible()) << "the hint stays on the item between its taps";
    g.game.tap(g.itemPath(4));
    EXPECT_FALSE(g.item(4)->buttonMode()) << "the tap to 65 is its last";
    EXPECT_FALSE(g.step->hand()->visible());
    ASSERT_TRUE(g.game.waitUntil([&] { return g.bowlRests(); }, 3000));
    EXPECT_EQ(g.bowlFrame(), 81);
    g.game.tap(g.itemPath(4));
    EXPECT_EQ(g.bowlFrame(), 81) << "a later tap moves nothing";

    // The bowl calls the step's end 1000 ms after 81; then 1000 ms to the tiles and 1000 ms to the end.
    std::weak_ptr<stage::DisplayObject> made = g.step;
    const int lev = g.root().lev;
    const auto ending = kessa_tests::watchStepEnd(g.game, made, 6000);
    EXPECT_GT(ending.tilesAt, 0);
    ASSERT_GT(ending.endAt, ending.tilesAt);
    EXPECT_EQ(g.root().lev, lev + 1);
}

}  // namespace
}  // namespace kessaup_tests
