// From launch to the start page: the preloader waits for the gate, fills its bar over seven seconds of
// frames, and leaves only once the 7000 ms timer has fired and the player is neither away nor behind the
// resume screen.
#include <gtest/gtest.h>

#include "shell/mainclass.h"
#include "shell_fixture.h"
#include "stage/text/text_field.h"

namespace shell_tests {
namespace {

std::string barText(ShellGame& g) {
    auto t = std::dynamic_pointer_cast<stage::TextField>(g.game.find("bar_content.Loader_txt"));
    return t ? t->text() : "(no field)";
}

TEST(Startup, FrameOneStartsTheServicesAndHoldsTheScreen) {
    ShellGame g;
    auto& root = g.root();
    EXPECT_EQ(root.currentFrame(), 1);
    ASSERT_NE(g.services->kit, nullptr);
    EXPECT_EQ(g.services->kit->initHost, &root) << "the kit is handed the root clip";
    EXPECT_EQ(g.services->kit->gameKey, game::Settings{}.gameKey);
    EXPECT_EQ(g.services->rating, nullptr) << "no rating prompt without the ad network";
    ASSERT_NE(root.gate(), nullptr);
    EXPECT_EQ(root.gate()->clip()->parent(), &root) << "the gate is the root's child";
    EXPECT_EQ(root.lev, 24);
}

// Start page time, measured from launch, for gates that finish at once and late.
TEST(Startup, StartPageFollowsSevenSecondsOfBarAfterTheGate) {
    struct Case {
        double gateMs;
        double earliest, latest;  // when the start page may show
    } cases[] = {
        {0, 7000, 8000 + 100},        // seven seconds of frames, plus at most one end check
        {10000, 17000, 18000 + 100},  // the 7000 ms timer fired long ago: the full bar decides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gateMs);
        auto s = std::make_shared<ScriptedServices>();
        s->gateMs = c.gateMs;
        ShellGame g(s);
        const double frames = game::GameLoop::kFrameRate * shell::Mainclass::kPreloaderSeconds;
        ASSERT_TRUE(g.game.waitUntil([&] { return g.root().frameLoaded >= frames; }, c.latest));
        EXPECT_EQ(barText(g), "100%");
        g.game.wait(200);
        EXPECT_EQ(g.root().frameLoaded, frames) << "no tick runs after the full bar";
        ASSERT_TRUE(g.waitFor("startpage", c.latest + 1000));
        EXPECT_GE(g.game.now(), c.earliest);
        EXPECT_LE(g.game.now(), c.latest);
        EXPECT_FALSE(g.root().preloaderActive);
        EXPECT_GE(g.services->kit->initByEventCalls, 1) << "the kit starts with the bar";
    }
}

TEST(Startup, ScreenIsHeldUntilTheGateIsDone) {
    auto s = std::make_shared<ScriptedServices>();
    s->gateMs = 3000;
    ShellGame g(s);
    g.game.wait(2000);
    EXPECT_TRUE(g.root().preloaderActive);
    g.game.background();
    EXPECT_FALSE(g.services->leave->resumeOn()) << "no resume screen over the consent popups";
}

TEST(Startup, BarCountsFramesOnlyOnceTheGateIsDone) {
    auto s = std::make_shared<ScriptedServices>();
    s->gateMs = 2000;
    ShellGame g(s);
    g.game.wait(1500);
    EXPECT_EQ(g.root().frameLoaded, 0) << "the bar waits for the gate";
    EXPECT_EQ(g.services->kit->initByEventCalls, 0);
    ASSERT_TRUE(g.game.waitUntil([&] { return g.root().frameLoaded > 0; }, 1000));
    // floor(100 / (30 x 7)) on the first counting tick.
    EXPECT_EQ(barText(g), "0%");
    g.game.wait(1000);
    EXPECT_EQ(barText(g), std::to_string(static_cast<int>(g.root().frameLoaded * 100 / 210)) + "%");
}

TEST(Startup, FrameRateChangeDuringTheBarKeepsTheFramesCounted) {
    ShellGame g;
    g.game.wait(1000);
    const double counted = g.root().frameLoaded;
    ASSERT_GT(counted, 0);
    g.game.stage().setFrameRate(15);
    g.game.frame();
    EXPECT_EQ(g.root().totalFrameToLoad, 15 * 7);
    EXPECT_EQ(g.root().frameLoaded, counted + 1);
    EXPECT_TRUE(g.game.waitUntil([&] { return g.root().frameLoaded >= 105; }, 3000));
}

TEST(Startup, BackgroundWhileTheBarFillsWaitsForReturnAndResumeTap) {
    ShellGame g;
    g.game.wait(3000);
    g.game.background();
    ASSERT_TRUE(g.services->leave->resumeOn()) << "the gate is done, so the resume screen goes up";
    EXPECT_TRUE(g.root().soundModel().sndVar) << "and sound is held";
    g.game.wait(9000);
    EXPECT_EQ(g.root().currentFrame(), 1) << "no start page while in the background";
    g.game.foreground();
    g.game.wait(3000);
    EXPECT_EQ(g.root().currentFrame(), 1) << "nor behind the resume screen";
    g.services->leave->tapResume();
    const double tapped = g.game.now();
    ASSERT_TRUE(g.waitFor("startpage", 1100));
    EXPECT_LE(g.game.now() - tapped, 1000 + g.game.frameMs());
    EXPECT_FALSE(g.root().soundModel().sndVar);
}

TEST(Startup, BarWithoutItsPartsStillEndsInTheStartPage) {
    ShellGame g;
    // Art that lost the bar: the count must go on regardless.
    auto bar = g.game.find("bar_content");
    ASSERT_TRUE(bar);
    bar->removeFromParent();
    EXPECT_TRUE(g.waitFor("startpage", 8200));
}

}  // namespace
}  // namespace shell_tests
