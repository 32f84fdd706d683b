#include <gtest/gtest.h>

#include <functional>

#include "ads/ad_mob_as_v3.h"
#include "services_world.h"
#include "stage/picture.h"
#include "stage/stage.h"

namespace {

using ads::AdMobAsV3;
using services_test::ServicesWorld;
using Events = std::vector<std::string>;

// The world plus a wrapper made as the root clip makes it, and the wrapper's events in order.
struct AdWorld : ServicesWorld {
    void make() {
        const auto& s = context.settings;
        adMob = AdMobAsV3::create(context, game.stage(), s.androidBannerUnit, s.androidInterstitialUnit,
                                  s.iosBannerUnit, s.iosInterstitialUnit, 1280, 768, false, false, true);
        for (const char* type : {AdMobAsV3::SCREEN_PRESENTED, AdMobAsV3::SCREEN_DISMISSED,
                                 AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}) {
            adMob->addListener(type, {}, "", [this](stage::Event& e) { seen.push_back(e.type); });
        }
    }
    // The usual start: consent given, the first ad preloaded, and the start-of-run cool-down over.
    void ready() {
        finishedGate();
        make();
        game.wait(AdMobAsV3::ACTIVATE_TIME_DELAY + 200);
    }
    bool overlayUp() {
        auto o = game.stage().child(AdMobAsV3::kOverlayName);
        return o != nullptr;
    }
    // The overlay's three seconds, the ad's second on screen and the fades.
    void playOut() { game.wait(7000); }

    ~AdWorld() { adMob.reset(); }
    std::shared_ptr<AdMobAsV3> adMob;
    Events seen;
};

// Each way a request can go ends with the caller's event exactly once; the ones that cannot even start answer
// from inside the call, with no overlay.
TEST(AdMobInterstitial, EveryOutcomeAnswersOnce) {
    const std::string F = AdMobAsV3::FAILED_LOAD, T = AdMobAsV3::TIMER_ENDED, P = AdMobAsV3::SCREEN_PRESENTED,
                      D = AdMobAsV3::SCREEN_DISMISSED;
    struct Case {
        const char* name;
        std::function<void(AdWorld&)> script;  // the network's script, before the start
        std::function<void(AdWorld&)> before;  // what happens just before the request
        Events atOnce;                         // seen right after the call
        Events atEnd;
    };
    const auto nothing = [](AdWorld&) {};
    const std::vector<Case> cases = {
        {"ad shown and closed", nothing, nothing, {}, {P, D}},
        {"load failed", [](AdWorld& w) { w.ads().setLoadSucceeds(false); }, nothing, {}, {F, T}},
        {"show failed", [](AdWorld& w) { w.ads().setShowFails(true); }, nothing, {}, {F}},
        {"app in the background", nothing, [](AdWorld& w) { w.game.background(); }, {F}, {F}},
        {"app exiting",
         nothing,
         [](AdWorld& w) {
             w.game.device().platform.lifecycle->exiting();
             w.game.frame();
         },
         {F},
         {F}},
        {"back within the cool-down",
         nothing,
         [](AdWorld& w) {
             w.game.background();
             w.game.foreground();
         },
         {},
         {F, T}},
        {"no interstitials here",
         [](AdWorld& w) { w.ads().setInterstitialsSupported(false); },
         nothing,
         {F},
         {F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld w;
        c.script(w);
        w.ready();
        c.before(w);
        w.seen.clear();
        w.adMob->showInterstitialAd(true);
        EXPECT_EQ(w.seen, c.atOnce);
        EXPECT_EQ(w.overlayUp(), c.atOnce.empty());
        w.playOut();
        EXPECT_EQ(w.seen, c.atEnd);
        EXPECT_FALSE(w.overlayUp());
        EXPECT_FALSE(w.ads().adOnScreen());
    }
}

TEST(AdMobInterstitial, DesktopHasNoAdNetwork) {
    AdWorld w;
    w.game.device().platform.ads = platform::makeUnsupportedAdService();
    w.game.device().ads = nullptr;
    services_test::LogCapture log;
    w.finishedGate();
    w.make();
    EXPECT_FALSE(w.adMob->isSupported());
    EXPECT_TRUE(log.has("[AdMobAsV3] AdMob is not supported on this platform."));
    w.adMob->showInterstitialAd(true);
    EXPECT_EQ(w.seen, Events{AdMobAsV3::FAILED_LOAD});
    w.adMob->setVisibility(false);  // harmless
    w.game.wait(4000);
    EXPECT_EQ(w.seen, Events{AdMobAsV3::FAILED_LOAD});
}

// The network starts only once the gate has the player's consent, and asks with the consent it has.
TEST(AdMobStart, WaitsForConsentThenPreloadsWithTheDevicesUnit) {
    struct Case {
        const char* manufacturer;
        const char* unit;
    };
    for (const Case c : {Case{"Linux", "android-interstitial"}, Case{"Apple iOS", "ios-interstitial"}}) {
        SCOPED_TRACE(c.manufacturer);
        AdWorld w;
        w.game.device().device->setManufacturer(c.manufacturer);
        auto g = gate::BootUp::init();
        w.make();
        EXPECT_FALSE(w.adMob->sdkStarted());
        EXPECT_EQ(w.ads().loadRequests(), 0);

        w.root->addChild(g);
        w.game.frame();
        EXPECT_TRUE(w.adMob->sdkStarted());
        EXPECT_EQ(w.ads().loadRequests(), 1);
        EXPECT_EQ(w.ads().lastUnit(), c.unit);
        EXPECT_EQ(w.ads().lastRequest().maxContentRating, "T");
        EXPECT_EQ(w.ads().lastRequest().consent, platform::AdRequest::Consent::None);
    }
}

TEST(AdMobInterstitial, OverlayCountsOnlyFramesInFront) {
    AdWorld w;
    w.ready();
    w.adMob->showInterstitialAd(true);
    auto overlay = w.adMob->loadingOverlay();
    ASSERT_TRUE(overlay);
    auto bar = overlay->find("progress_bar.bar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(overlay->parent(), &w.game.stage());
    EXPECT_EQ(w.game.stage().childIndex(overlay.get()), static_cast<int>(w.game.stage().numChildren()) - 1);

    w.game.wait(1000);
    const double afterOneSecond = bar->scaleX();
    EXPECT_NEAR(afterOneSecond, 1.0 / 3, 0.05);
    w.game.background();
    w.game.wait(5000);
    EXPECT_NEAR(bar->scaleX(), afterOneSecond, 0.02);
    EXPECT_TRUE(w.seen.empty());

    // Back in front: the bar runs out, but the cool-down after the return keeps the ad back.
    w.game.foreground();
    w.game.wait(2100);
    EXPECT_EQ(w.seen, (Events{AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
    EXPECT_EQ(w.ads().showRequests(), 0);
}

// Eight ads a run: the preload after the eighth is refused (FAILED_LOAD after the dismissal), and the ninth
// request runs its overlay and fails.
TEST(AdMobInterstitial, AtMostEightAdsARun) {
    AdWorld w;
    w.ready();
    for (int i = 1; i <= AdMobAsV3::kMaxInterstitials; ++i) {
        SCOPED_TRACE(i);
        w.seen.clear();
        w.adMob->showInterstitialAd(true);
        w.playOut();
        Events expected{AdMobAsV3::SCREEN_PRESENTED, AdMobAsV3::SCREEN_DISMISSED};
        if (i == AdMobAsV3::kMaxInterstitials) expected.push_back(AdMobAsV3::FAILED_LOAD);
        EXPECT_EQ(w.seen, expected);
    }
    EXPECT_EQ(w.adMob->interstitialsShown(), AdMobAsV3::kMaxInterstitials);
    w.seen.clear();
    w.adMob->showInterstitialAd(true);
    EXPECT_TRUE(w.overlayUp());
    w.playOut();
    EXPECT_EQ(w.seen, (Events{AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
    EXPECT_EQ(w.ads().showRequests(), AdMobAsV3::kMaxInterstitials);
}

// While the ad is up a black cover lies over everything; after the dismissal the overlay and the cover go,
// and the game's own children are all that is left on the stage.
TEST(AdMobInterstitial, CoverAndOverlayLeaveAfterDismissal) {
    AdWorld w;
    w.ready();
    w.ads().setDismissAfterMs(-1);
    const size_t before = w.game.stage().numChildren();
    w.adMob->showInterstitialAd(true);
    w.game.wait(3100);
    ASSERT_TRUE(w.ads().adOnScreen());
    EXPECT_EQ(w.game.stage().numChildren(), before + 2);
    auto top = w.game.stage().childAt(w.game.stage().numChildren() - 1);
    EXPECT_EQ(top->kind(), stage::DisplayObject::Kind::Shape);
    EXPECT_FALSE(w.adMob->loadingOverlay()->find("progress_bar")->visible());

    w.ads().closeAd();
    w.game.wait(2200);
    EXPECT_EQ(w.game.stage().numChildren(), before);
    EXPECT_EQ(w.seen, (Events{AdMobAsV3::SCREEN_PRESENTED, AdMobAsV3::SCREEN_DISMISSED}));
    EXPECT_EQ(w.ads().loadRequests(), 2);  // the next one is on its way
}

TEST(AdMobBanner, VisibilityNeedsAViewAndTheFirstRequestDestroysIt) {
    AdWorld w;
    services_test::LogCapture log;
    auto g = gate::BootUp::init();
    w.make();
    w.adMob->setVisibility(true);
    EXPECT_TRUE(log.has("cant change visibility - do you have an ad loaded?"));
    EXPECT_FALSE(w.adMob->bannerVisible());

    w.root->addChild(g);
    w.game.frame();
    ASSERT_TRUE(w.adMob->hasBannerView());
    w.adMob->setVisibility(false);
    EXPECT_FALSE(w.adMob->bannerVisible());
    w.adMob->setVisibility(true);
    EXPECT_TRUE(w.adMob->bannerVisible());

    w.adMob->showInterstitialAd(true);
    EXPECT_FALSE(w.adMob->hasBannerView());
    log.lines.clear();
    w.adMob->setVisibility(true);
    EXPECT_FALSE(w.adMob->bannerVisible());
    EXPECT_TRUE(log.has("cant change visibility"));
}

}  // namespace

namespace {

// The overlay is a blocker: a press on the game below it is not taken while it is up, and is again after.
TEST(AdMobInterstitial, OverlayTakesThePressesMeantForTheGame) {
    AdWorld w;
    w.ads().setLoadSucceeds(false);
    w.ready();
    auto button = std::make_shared<stage::Shape>(stage::Rect{0, 0, 200, 200}, 0xFF00FF00u);
    button->setPosition(540, 284);
    int clicks = 0;
    button->addListener(stage::events::CLICK, {}, "", [&](stage::Event&) { ++clicks; });
    w.root->addChild(button);

    w.adMob->showInterstitialAd(true);
    w.game.tap(stage::Point{640, 384});
    EXPECT_EQ(clicks, 0);
    w.playOut();
    w.game.tap(stage::Point{640, 384});
    EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

// A request made right after another one answered gets its own full overlay and its own answer; the first
// one's delayed fade does not take the new overlay away.
TEST(AdMobInterstitial, BackToBackRequestsKeepTheirOwnOverlay) {
    AdWorld w;
    w.ads().setLoadSucceeds(false);
    w.ready();
    w.adMob->showInterstitialAd(true);
    ASSERT_TRUE(w.game.waitUntil([&] { return !w.seen.empty(); }, 4000));
    const auto first = w.adMob->loadingOverlay();
    w.seen.clear();
    w.adMob->showInterstitialAd(true);
    EXPECT_NE(w.adMob->loadingOverlay(), first);
    EXPECT_FALSE(first->onStage());
    w.game.wait(2000);
    EXPECT_TRUE(w.overlayUp());
    EXPECT_TRUE(w.seen.empty());
    w.game.wait(1200);
    EXPECT_EQ(w.seen, (Events{AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
    w.playOut();
    EXPECT_FALSE(w.overlayUp());
}

}  // namespace

namespace {

// Every request carries the gate's content rating and the first consent tag that applies.
TEST(AdMobStart, RequestsCarryTheFirstConsentTagThatApplies) {
    using C = platform::AdRequest::Consent;
    struct Case {
        gate::BootUp::Consent consent;
        C tag;
        const char* rating;
    };
    const Case cases[] = {
        {{.coppa = true, .coppaEU = true, .coppaWR = true, .iba = false}, C::UnderAge, "T"},
        {{.coppa = true, .coppaWR = true}, C::ChildDirected, "T"},
        {{.coppaWR = true, .contentRating = "PG"}, C::NonPersonalised, "PG"},
        {{.iba = false}, C::NonPersonalised, "T"},
        {{.fundingChoice = true, .skipFundingChoice = true, .iba = false}, C::NonPersonalised, "T"},
        {{.fundingChoice = true, .iba = false}, C::None, "T"},
        {{.fundingChoice = true, .skipFundingChoice = true, .contentRating = "G"}, C::None, "G"},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(row++);
        AdWorld w;
        gate::BootUp::init()->setConsentForTest(c.consent);
        w.ready();
        ASSERT_EQ(w.ads().loadRequests(), 1);
        EXPECT_EQ(w.ads().lastRequest().consent, c.tag);
        EXPECT_EQ(w.ads().lastRequest().maxContentRating, c.rating);
    }
}

}  // namespace
