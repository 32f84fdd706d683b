#include "gate/boot_up.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "services_world.h"

namespace {

using gate::BootUp;
using services_test::ServicesWorld;

TEST(BootUpSingleton, InstanceBeforeInitFailsThenInitMakesOneGate) {
    ServicesWorld w;
    EXPECT_FALSE(BootUp::exists());
    try {
        BootUp::instance();
        FAIL() << "instance() before init() must throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Call init method first");
    }
    const auto first = BootUp::init();
    EXPECT_EQ(BootUp::init(), first);
    EXPECT_EQ(BootUp::instance(), first);
    EXPECT_FALSE(first->isInit());

    BootUp::reset();
    EXPECT_FALSE(BootUp::exists());
    EXPECT_NE(BootUp::init(), first);
}

// The chain's completion, seen from the root: the flags, the bar, and the event just before isInit.
TEST(BootUpChain, CompletesOnTheGatesFirstFrameOnTheStage) {
    ServicesWorld w;
    auto g = BootUp::init();
    int consents = 0;
    bool initWhenDispatched = true;
    g->addListener(BootUp::CONSENT_ACQUIRE, {}, "", [&](stage::Event&) {
        ++consents;
        initWhenDispatched = g->isInit();
    });

    // Not on the stage: no frame of its own, nothing completes.
    w.game.wait(500);
    EXPECT_FALSE(g->isInit());

    w.root->addChild(g);
    EXPECT_EQ(g->root(), w.root.get());
    EXPECT_FALSE(g->isInit());
    EXPECT_EQ(w.preloaderActive, 1);
    w.game.frame();

    EXPECT_TRUE(g->isInit());
    EXPECT_EQ(consents, 1);
    EXPECT_FALSE(initWhenDispatched);
    EXPECT_EQ(w.preloaderActive, 0);
    EXPECT_TRUE(w.bar->visible());
    EXPECT_EQ(w.bar->currentFrame(), 1);

    // Later frames, and a root that sets the flag again (an interstitial), are left alone.
    w.preloaderActive = 1;
    w.game.wait(1000);
    EXPECT_EQ(consents, 1);
    EXPECT_EQ(w.preloaderActive, 1);
}

// A gate held up (privacy popups) completes after its delay, counted from its first frame.
TEST(BootUpChain, CompletionDelayHoldsTheChain) {
    struct Case {
        double delayMs;
        double stillWaitingAtMs;  // after the gate's first frame
        double doneByMs;
    };
    const Case cases[] = {{0, -1, 0}, {500, 400, 600}, {8000, 7000, 8100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delayMs);
        ServicesWorld w;
        auto g = BootUp::init();
        g->setCompletionDelayMs(c.delayMs);
        w.root->addChild(g);
        w.game.frame();
        const double start = w.game.now();
        if (c.stillWaitingAtMs >= 0) {
            w.game.wait(c.stillWaitingAtMs);
            EXPECT_FALSE(g->isInit());
            EXPECT_EQ(w.preloaderActive, 1);
        }
        EXPECT_TRUE(w.game.waitUntil([&] { return g->isInit(); }, c.doneByMs - (w.game.now() - start)));
        EXPECT_EQ(w.preloaderActive, 0);
    }
}

TEST(BootUpChain, RootWithoutBarStillCompletes) {
    ServicesWorld w;
    w.root->removeChild(w.bar);
    services_test::LogCapture log;
    auto g = w.finishedGate();
    EXPECT_TRUE(g->isInit());
    EXPECT_EQ(w.preloaderActive, 0);
    EXPECT_TRUE(log.has("[BootUp] the root clip has no bar_content"));
}

}  // namespace
