// The platform's stand-ins for the ad network, the store's rating service and reachability.
#include <gtest/gtest.h>

#include "services_world.h"

namespace {

using platform::AppRating;
using platform::headless::ScriptedAppRating;

TEST(StandIns, HeadlessHandlesAreThePlatformsOwnAndDesktopOnesSayUnavailable) {
    services_test::ServicesWorld w;
    auto& h = w.game.device();
    // Compares addresses, not behaviour: a test that scripts the device's handle changes the very
    // object the game reaches through the platform.
    EXPECT_EQ(h.ads, h.platform.ads.get());
    EXPECT_EQ(h.rating, h.platform.rating.get());
    EXPECT_EQ(h.reachability, h.platform.reachability.get());
    // Two null handles would also pass the equality checks above, so this rules that out.
    ASSERT_TRUE(h.ads && h.rating && h.reachability);

    const auto ads = platform::makeUnsupportedAdService();
    EXPECT_FALSE(ads->isSupported() || ads->isInterstitialSupported());
    // Both factories must hand back null; joined by the or, a single non-null result fails the
    // check.
    EXPECT_FALSE(ads->createInterstitial() || ads->createBanner(platform::BannerSize::Adaptive, "unit"));
    const auto rating = platform::makeUnavailableAppRating();
    // Counting first shows that the calls are accepted and still never bring the conditions about.
    rating->countLaunch();
    rating->countSignificantEvent();
    EXPECT_FALSE(rating->isSupported() || rating->conditionsMet() || rating->inAppReviewSupported());
    const auto online = platform::makeOnlineReachability();
    EXPECT_TRUE(online->isSupported() && online->reachable());
}

TEST(ScriptedAppRatingTest, ConditionsNeedEveryThreshold) {
    struct Case {
        int launches, events;
        AppRating::Thresholds t;
        bool met;
    };
    // Empty braces keep the default thresholds, which two launches with one event meet, while one
    // launch or no event falls short. A threshold of -1 switches that condition off, so zero
    // counts pass in the fourth case. In the last, five of each satisfy the counts and the day
    // threshold alone refuses.
    const Case cases[] = {
        {2, 1, {}, true},
        {1, 1, {}, false},
        {2, 0, {}, false},
        {0, 0, {.launchesUntilPrompt = -1, .significantEventsUntilPrompt = -1}, true},
        {5, 5, {.daysUntilPrompt = 1}, false},  // all on the first day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.launches << " launches, " << c.events << " events");
        // A fresh world for each case, so counts kept in storage by one case cannot add to the
        // next.
        services_test::ServicesWorld w;
        ScriptedAppRating& r = *w.game.device().rating;
        r.setThresholds(c.t);
        for (int i = 0; i < c.launches; ++i) r.countLaunch();
        for (int i = 0; i < c.events; ++i) r.countSignificantEvent();
        EXPECT_EQ(r.conditionsMet(), c.met);
    }
}

TEST(ScriptedAppRatingTest, CountsLastPerVersionAndNeverMeansNever) {
    services_test::ServicesWorld w;
    platform::Storage& storage = *w.game.device().platform.storage;
    const auto& clock = *w.game.device().platform.clock;
    {
        // The block ends this object's life after the flush, so what the later ones report can
        // come only from the storage they share.
        ScriptedAppRating first(storage, clock, "2.0.0");
        first.countLaunch();
        first.countLaunch();
        first.countSignificantEvent();
        EXPECT_TRUE(first.conditionsMet());
        int rated = 0;
        first.setCallbacks({.rateChosen = [&] { ++rated; }});
        first.showRateDialog();
        EXPECT_TRUE(first.dialogOpen());
        first.choose(ScriptedAppRating::Choice::Never);
        EXPECT_EQ(rated, 0);
        EXPECT_FALSE(first.conditionsMet());
        ASSERT_TRUE(storage.flushAll());
    }
    ScriptedAppRating again(storage, clock, "2.0.0");
    EXPECT_EQ(again.launches(), 2);
    // The stored two launches and one event met the thresholds before, so it is the remembered
    // Never that refuses here.
    EXPECT_FALSE(again.conditionsMet());
    ScriptedAppRating next(storage, clock, "2.1.0");
    EXPECT_EQ(next.launches(), 0);
    EXPECT_EQ(next.significantEvents(), 0);

    services_test::LogCapture log;
    next.choose(ScriptedAppRating::Choice::Rate);
    EXPECT_TRUE(log.has("[AppRating] a choice with no dialog open is ignored"));
}

TEST(ScriptedReachabilityTest, ChangeEventOnlyWhenTheFlagFlips) {
    services_test::ServicesWorld w;
    auto& net = *w.game.device().reachability;
    std::vector<std::string> changes;
    net.onChange([&](bool online) { changes.push_back(online ? "online" : "offline"); });
    // The flag starts out true, so this call and the second false report nothing: four calls, two
    // events.
    net.setReachable(true);
    net.setReachable(false);
    net.setReachable(false);
    net.setReachable(true);
    EXPECT_EQ(changes, (std::vector<std::string>{"offline", "online"}));
    EXPECT_TRUE(net.reachable());
}

}  // namespace
