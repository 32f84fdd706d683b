// The network watcher: the first change only records; each loss then regain reloads once, at once or at the
// next activation when the app is in the background; the kit is asked to re-authenticate at each reload.
#include <gtest/gtest.h>

#include "ad_world.h"
#include "ads/network_info_state.h"

namespace ads_test {
namespace {

struct WatchWorld : AdWorld {
    WatchWorld() {
        sdk().setLoadSucceeds(false);  // the unit stays empty: every reload that gets through asks for an ad
        ready();
        loadsAtStart = sdk().loadRequests();
    }
    void watch() {
        watcher = ads::NetworkInfoState::create(adMob, &net(), [this] { ++kitAsked; });
    }
    platform::headless::ScriptedReachability& net() { return *game.device().reachability; }
    int reloads() const { return kitAsked; }
    int loads() { return sdk().loadRequests() - loadsAtStart; }

    std::shared_ptr<ads::NetworkInfoState> watcher;
    int kitAsked = 0;
    int loadsAtStart = 0;
};

TEST(NetworkWatcher, ReloadsOncePerRegainAfterTheFirstEvent) {
    struct Case {
        const char* name;
        std::vector<bool> events;
        int reloads;
    };
    const Case cases[] = {
        {"first event online after an offline start: only recorded", {true}, 0},
        {"online, offline, online: one reload", {true, false, true}, 1},
        {"a second online without a loss: nothing more", {true, false, true, true}, 1},
        {"two losses and regains: two reloads", {true, false, true, false, true}, 2},
        {"first event offline, then online", {false, true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchWorld w;
        // Start offline so the first event can say anything.
        w.net().setReachable(c.events.front() ? false : true);
        w.watch();
        for (const bool on : c.events) w.net().setReachable(on);
        EXPECT_TRUE(w.watcher->inited());
        EXPECT_EQ(w.reloads(), c.reloads);
        EXPECT_EQ(w.loads(), c.reloads) << "each reload preloads";
    }
}

TEST(NetworkWatcher, ARegainInTheBackgroundReloadsAtTheNextActivation) {
    WatchWorld w;
    w.watch();
    w.net().setReachable(false);  // first: recorded
    w.game.background();
    w.net().setReachable(true);
    w.net().setReachable(false);
    w.net().setReachable(true);  // a second regain while waiting
    EXPECT_TRUE(w.watcher->waitingForActivation());
    EXPECT_EQ(w.reloads(), 0);
    EXPECT_EQ(w.loads(), 0);
    w.game.foreground();
    EXPECT_EQ(w.reloads(), 1) << "one reload, however many regains";
    EXPECT_EQ(w.loads(), 1) << "ads were on again before the preload";
    EXPECT_FALSE(w.watcher->waitingForActivation());
    w.game.background();
    w.game.foreground();
    EXPECT_EQ(w.reloads(), 1);
}

TEST(NetworkWatcher, WithoutAReachabilityServiceNothingEverReloads) {
    WatchWorld w;
    w.net().setSupported(false);
    w.watch();
    for (bool on : {false, true, false, true}) w.net().setReachable(on);
    EXPECT_FALSE(w.watcher->inited());
    EXPECT_EQ(w.reloads(), 0);
}

// A reload's preload follows the wrapper's rules: silent with an ad already loaded, refused with FAILED_LOAD
// where the SDK has no interstitials; the kit is asked in every case.
TEST(NetworkWatcher, TheReloadIsTheWrappersPreload) {
    AdWorld w;
    w.ready();
    int kit = 0;
    auto watcher = ads::NetworkInfoState::create(w.adMob, w.game.device().reachability, [&] { ++kit; });
    auto& net = *w.game.device().reachability;
    net.setReachable(false);  // the first only records
    net.setReachable(true);
    EXPECT_EQ(kit, 1);
    EXPECT_EQ(w.sdk().loadRequests(), 1) << "an ad is loaded already";
    EXPECT_TRUE(w.seen.empty());
    w.sdk().setInterstitialsSupported(false);
    net.setReachable(false);
    net.setReachable(true);
    EXPECT_EQ(kit, 2);
    EXPECT_EQ(w.seen, Events{F});
}

}  // namespace
}  // namespace ads_test
