// The interstitial handshake as a mid-recipe step uses it: the step's continuation, the delay without ads,
// a step gone before the end, and the root never left holding the sound or the screen.
#include "shell/interstitial.h"

#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace shell_tests {
namespace {

TEST(Interstitial, WithoutAdsTheStepGoesOnAfterItsDelayAndNothingElseChanges) {
    ShellGame g;
    g.startRecipe(1);
    auto step = g.root().bgClip();
    int calls = 0;
    // Starting the recipe may have made sounds of its own; emptying the record leaves only what
    // the handshake does for the last check.
    g.game.sound().clear();
    shell::showInterstitialThen(
        g.root(), [&] { ++calls; }, 800, step);
    // The delay is bracketed: at 700 ms the 800 ms have not passed and nothing is called, at 900
    // ms they have and the count is one.
    g.game.wait(700);
    EXPECT_EQ(calls, 0);
    g.game.wait(200);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(g.root().preloaderActive);
    EXPECT_TRUE(g.game.sound().calls().empty()) << "the sound is not touched";
}

TEST(Interstitial, EachOutcomeGoesOnOnceAndGivesEverythingBack) {
    struct Case {
        const char* name;
        AdOutcome outcome;
    } cases[] = {{"dismissed", AdOutcome::Dismiss},
                 {"failed", AdOutcome::Fail},
                 {"failed inside", AdOutcome::FailInside},
                 {"refused", AdOutcome::RefuseSilently}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShellGame g(withAds(c.outcome, 1500));
        g.startRecipe(2);
        int calls = 0;
        shell::showInterstitialThen(
            g.root(), [&] { ++calls; }, 1000, g.root().bgClip());
        // Two seconds outlast both the 1000 ms delay and the 1500 ms given to the scripted ad, so
        // a continuation run by each of them would show up as two calls.
        g.game.wait(2000);
        EXPECT_EQ(calls, 1);
        g.services->ads->send(shell::FAILED_LOAD);
        g.services->ads->send(shell::SCREEN_DISMISSED);
        EXPECT_EQ(calls, 1) << "later events find nobody";
        EXPECT_FALSE(g.root().preloaderActive);
        EXPECT_FALSE(g.root().soundModel().sndVar);
        EXPECT_EQ(g.game.sound().music(), "bgSound");
        EXPECT_FALSE(g.services->ads->events().hasListener(shell::SCREEN_DISMISSED));
        EXPECT_FALSE(g.services->ads->events().hasListener(shell::FAILED_LOAD));
    }
}

TEST(Interstitial, AStepGoneMeanwhileIsNotCalledButTheRootIsPutRight) {
    for (bool ads : {false, true}) {
        SCOPED_TRACE(ads);
        auto s = withAds(AdOutcome::Dismiss, 1500);
        // Set after withAds(), so that the second pass differs from the first in this flag alone.
        s->adsSupported = ads;
        ShellGame g(s);
        g.startRecipe(1);
        int calls = 0;
        {
            // The block holds the test's only reference to this clip. Once it closes, the
            // handshake must find its step gone, so it may not keep the clip alive itself.
            auto doomed = stage::DisplayObject::create<stage::Clip>();
            shell::showInterstitialThen(
                g.root(), [&] { ++calls; }, 800, doomed);
            // With ads the screen is taken as soon as the call returns; without them it is left
            // alone, so the expected value is the flag itself.
            EXPECT_EQ(g.root().preloaderActive, ads);
        }
        g.game.wait(2000);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(g.root().preloaderActive);
        EXPECT_FALSE(g.root().soundModel().sndVar);
    }
}

}  // namespace
}  // namespace shell_tests
