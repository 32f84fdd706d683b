// The gesture demonstrations through the real game, as a player meets them: recipe 1's bowl shows the tilt,
// then the held finger, beside the overlay that asks for it; its replay button plays it again; a press on
// the button mixes nothing, and the step is finished with the mouse alone all the same. The roll step shows
// the roll once the pin meets the dough. Each recipe's overlay frames that ask for a gesture have one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "kessa/recipe.h"
#include "kessa/roll_step.h"
#include "kessaCake/recipe.h"
#include "kessaCup/recipe.h"
#include "kessaup/recipe.h"
#include "props/replay_clips.h"
#include "steps/gesture_demo.h"
#include "steps/step.h"
#include "support/bowl_game.h"
#include "support/open_step.h"

namespace steps_tests {
namespace {

using testing_support::BowlGame;

std::shared_ptr<props::ReplayClip> demoOn(const stage::ClipPtr& step) {
    auto s = std::dynamic_pointer_cast<steps::Step>(step);
    if (!s) return nullptr;
    auto demo = std::dynamic_pointer_cast<props::ReplayClip>(s->shownDemo());
    // It is the step's own child, where the rows put it.
    if (demo && (demo->parent() != step.get() || demo->name() != steps::GestureDemo::kChildName)) return nullptr;
    return demo;
}

stage::Point buttonOf(const props::ReplayClip& demo) { return demo.child("play1")->localToGlobal({0, 0}); }

TEST(GestureDemoPlay, TheBowlShowsEachGestureItAsksForAndReplaysItWithoutMixing) {
    BowlGame g(1);
    g.game.accelerometer().setSupported(true);
    g.startStep(8);
    ASSERT_TRUE(g.step);
    EXPECT_FALSE(demoOn(g.step)) << "a demonstration before any gesture is asked for";

    // The first item over the bowl: the overlay asks for a tilt, and the tilt is shown.
    ASSERT_TRUE(g.waitOffered(1));
    g.dropOnBowl(1);
    ASSERT_EQ(g.hintFrame(), 1);
    auto tilt = demoOn(g.step);
    ASSERT_TRUE(tilt);
    EXPECT_EQ(tilt->kind().gesture, props::Demonstrates::Tilt);
    EXPECT_TRUE(tilt->isPlaying());
    ASSERT_TRUE(g.game.waitUntil([&] { return tilt->armed(); }, 5000));
    g.game.move(buttonOf(*tilt));
    g.game.press(buttonOf(*tilt));
    EXPECT_LE(tilt->currentFrame(), 3) << "the replay button did not replay";
    EXPECT_TRUE(tilt->isPlaying());
    g.game.release(buttonOf(*tilt));

    // Poured as the demonstration shows.
    const int from = g.pourFrame();
    g.game.tilt(0.5, 0, 0.8, 1200);
    ASSERT_TRUE(g.game.waitUntil([&] { return g.pourFrame() > from && !g.step->pourBowl()->isPlaying(); }, 6000));

    // The mixer in the bowl: the overlay asks to hold, and the hold is shown in place of the tilt.
    ASSERT_TRUE(g.waitOffered(2));
    g.dropOnBowl(2);
    auto hold = demoOn(g.step);
    ASSERT_TRUE(hold);
    EXPECT_EQ(hold->kind().gesture, props::Demonstrates::Hold);
    EXPECT_FALSE(tilt->parent()) << "the tilt's demonstration stayed";
    ASSERT_TRUE(g.game.waitUntil([&] { return hold->armed(); }, 8000));

    // A press on the replay button is the replay's: the batter is not mixed by it.
    const int bowlBefore = g.bowlFrame();
    const auto button = buttonOf(*hold);
    g.game.press(button);
    g.game.wait(600);
    EXPECT_EQ(g.bowlFrame(), bowlBefore) << "the press on the replay button mixed";
    EXPECT_FALSE(g.step->mixVar);
    EXPECT_TRUE(hold->isPlaying());
    g.game.release(button);

    // Held anywhere else, the batter mixes to the end, and the demonstration goes with the overlay.
    ASSERT_TRUE(g.holdUntilFrame(101, 8000));
    ASSERT_TRUE(g.game.waitUntil([&] { return g.hintFrame() == 0; }, 3000));
    EXPECT_FALSE(demoOn(g.step));
    EXPECT_FALSE(hold->parent());
}

// On the desktop the overlay's key card ("Left arrow") stands beside the card asking for the tilt: it must
// leave the demonstration and its replay button in sight.
TEST(GestureDemoPlay, TheDesktopsKeyCardLeavesTheDemonstrationInSight) {
    BowlGame g(1);
    g.game.accelerometer().setKeyboard(true);
    g.startStep(8);
    ASSERT_TRUE(g.step);
    ASSERT_TRUE(g.waitOffered(1));
    g.dropOnBowl(1);
    ASSERT_EQ(g.hintFrame(), 1);
    auto demo = demoOn(g.step);
    ASSERT_TRUE(demo);
    auto keys = g.game.find("dis_screen.keys");
    ASSERT_TRUE(keys && keys->visible()) << "no key card on the desktop";
    const auto card = keys->stageBounds();
    const auto shown = demo->stageBounds();
    EXPECT_FALSE(card.intersects(shown)) << "the key card covers the demonstration: card x " << card.x << ".."
                                         << card.right() << ", demonstration x " << shown.x << ".."
                                         << shown.right();
}

TEST(GestureDemoPlay, TheRollIsShownOnceThePinMeetsTheDough) {
    testing_support::HeadlessGame game(testing_support::realGameOptions());
    std::string why;
    auto step = testing_support::openStep(game, 1, 17, {}, why);
    ASSERT_TRUE(step) << why;
    auto roll = std::dynamic_pointer_cast<kessa::RollStep>(step);
    ASSERT_TRUE(roll);
    ASSERT_TRUE(game.waitUntil([&] { return roll->tool() && roll->tool()->buttonMode(); }, 6000));
    EXPECT_FALSE(demoOn(step));
    const auto from = roll->tool()->localToGlobal({0, 0});
    game.press(from);
    const stage::Point dough{673, 480};
    for (int i = 1; i <= 10; ++i) {
        game.move({from.x + (dough.x - from.x) * i / 10, from.y + (dough.y - from.y) * i / 10});
        game.frame();
    }
    auto demo = demoOn(step);
    ASSERT_TRUE(demo) << "no demonstration with the roll hint";
    EXPECT_EQ(demo->kind().gesture, props::Demonstrates::Roll);
    game.release(dough);
}

// Every frame of a recipe's gesture-hint overlay that asks for a gesture the clips show has a demonstration
// of that gesture, and no other frame has one: the recipes' rows checked against the overlays they go with.
TEST(GestureDemoPlay, EachRecipesOverlayFramesHaveTheirGesturesClip) {
    using D = props::Demonstrates;
    const std::map<std::string, D> shows = {{"shell.hint_tilt", D::Tilt}, {"shell.hint_shake", D::Shake},
                                            {"shell.hint_hold", D::Hold}, {"shell.hint_hold_tray", D::Hold},
                                            {"shell.hint_mix", D::Hold},
                                            {"shell.hint_roll", D::Roll}};
    struct Case {
        const steps::RecipeTable& table;
        std::string overlay;
    };
    const Case cases[] = {{kessa::recipeTable(), "shell.hints_recipe1"},
                          {kessaCake::recipeTable(), "shell.hints"},
                          {kessaCup::recipeTable(), "shell.hints"},
                          {kessaup::recipeTable(), "shell.hints_recipe5"}};
    testing_support::HeadlessGame game;
    for (const auto& c : cases) {
        auto overlay = game.library().create(c.overlay);
        ASSERT_TRUE(overlay) << c.overlay;
        ASSERT_GT(overlay->totalFrames(), 3);
        for (int f = 1; f <= overlay->totalFrames(); ++f) {
            overlay->gotoAndStop(f);
            auto dis = overlay->child("dis");
            const auto gesture = dis ? shows.find(dis->className()) : shows.end();
            const auto& demos = c.table.demos;
            auto d = std::find_if(demos.begin(), demos.end(), [&](const auto& x) { return x.hintFrame == f; });
            if (gesture == shows.end()) {
                EXPECT_EQ(d, demos.end()) << c.table.package << " frame " << f << " shows no gesture of a clip";
                continue;
            }
            ASSERT_NE(d, demos.end()) << c.table.package << " frame " << f << " (" << dis->className() << ")";
            const auto* kind = props::replayClip(d->clip);
            ASSERT_TRUE(kind) << d->clip;
            EXPECT_EQ(kind->gesture, gesture->second) << c.table.package << " frame " << f;
        }
    }
}

}  // namespace
}  // namespace steps_tests
