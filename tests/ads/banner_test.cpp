// The banner view: made when the SDK is up, never loaded, and every call on it absorbed by the wrapper.
#include <gtest/gtest.h>

#include "ad_world.h"

namespace ads_test {
namespace {

TEST(Banner, MadeAtStartNeverLoadedAndEveryCallAbsorbed) {
    AdWorld w;
    LogCapture log;
    w.make();
    // Before the SDK is up (the preloader): only the log lines.
    w.adMob->setVisibility(false);
    EXPECT_EQ(log.count("[AdMob] Toggle visibility."), 1);
    EXPECT_EQ(log.count("[AdMob] cant change visibility - do you have an ad loaded?"), 1);
    EXPECT_EQ(w.sdk().bannersMade(), 0);

    w.consent->acquire();
    w.game.frame();
    ASSERT_EQ(w.sdk().bannersMade(), 1);
    ASSERT_TRUE(w.adMob->adView());
    for (bool v : {false, true, true, false, true}) w.adMob->setVisibility(v);
    EXPECT_EQ(w.sdk().bannerCalls(), (std::vector<std::string>{"hide", "show", "show", "hide", "show"}));
    EXPECT_EQ(log.count("cant change visibility"), 1) << "the made view takes them";
    EXPECT_FALSE(w.sdk().banner()->loaded()) << "no banner ad is ever on the screen";

    // The first interstitial request destroys the view; a second destroy is refused by the SDK and ignored,
    // and DESTROY_BANNER goes out each time.
    w.adMob->showInterstitialAd(true);
    w.adMob->destroyAd();
    EXPECT_EQ(w.others, (Events{ads::AdMobAsV3::DESTROY_BANNER, ads::AdMobAsV3::DESTROY_BANNER}));
    EXPECT_EQ(log.count("[AdMob] ->ad destroyed"), 2);
    w.adMob->setVisibility(true);
    EXPECT_EQ(log.count("cant change visibility"), 2);
    EXPECT_EQ(w.sdk().bannerCalls().back(), "show refused");
    EXPECT_EQ(w.sdk().bannersMade(), 1) << "no new view in the run";
    EXPECT_FALSE(w.sdk().banner()->visible());
    EXPECT_FALSE(w.sdk().banner()->loaded());
}

TEST(Banner, NoViewWithoutABannerIdOrWithoutTheSdk) {
    for (bool supported : {true, false}) {
        SCOPED_TRACE(supported);
        AdWorld w;
        LogCapture log;
        w.sdk().setSupported(supported);
        w.consent->init = true;
        w.make("Linux", supported ? "" : "android-banner");
        w.game.frame();
        w.adMob->setVisibility(true);
        w.adMob->setVisibility(false);
        EXPECT_EQ(w.sdk().bannersMade(), 0);
        EXPECT_FALSE(w.adMob->adView());
        EXPECT_EQ(log.count("cant change visibility - do you have an ad loaded?"), 2);
    }
}

}  // namespace
}  // namespace ads_test
