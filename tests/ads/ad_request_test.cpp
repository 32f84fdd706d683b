// The wrapper's start and the requests it asks with: the wait for the gate's consent, the device's ad units,
// the units made once the SDK is up, and the consent tags and content rating of every request.
#include <gtest/gtest.h>

#include "ad_world.h"
#include "gate/boot_up.h"

namespace ads_test {
namespace {

using ads::AdMobAsV3;
using platform::MaxAdContentRating;

// Each row builds a fresh world, since a wrapper goes through its start only once. Of the three
// manufacturer strings only "Apple iOS 17" yields the ios ids; "Windows" gets the android ones, so
// a desktop run uses those too.
TEST(AdStart, WaitsForConsentThenMakesTheUnitsWhenTheSdkIsUp) {
    struct Case {
        const char* manufacturer;
        const char* interstitial;
        const char* banner;
    };
    for (const Case c : {Case{"Android Linux", "android-interstitial", "android-banner"},
                         Case{"Windows", "android-interstitial", "android-banner"},
                         Case{"Apple iOS 17", "ios-interstitial", "ios-banner"}}) {
        SCOPED_TRACE(c.manufacturer);
        AdWorld w;
        w.make(c.manufacturer);
        EXPECT_EQ(w.adMob->phase(), AdMobAsV3::Phase::WaitingForConsent);
        // Half a second of frames with the consent flag still false, so a start driven by time
        // alone would show up as an initialise call.
        w.game.wait(500);
        EXPECT_EQ(w.sdk().initialiseCalls(), 0) << "nothing before consent";
        EXPECT_TRUE(w.consent->waitedFor());

        // The fake runs a copy of the stored callback inside this call, so the wrapper may drop
        // its wait from within it. The phase has therefore moved on before a frame runs.
        w.consent->acquire();
        EXPECT_EQ(w.adMob->phase(), AdMobAsV3::Phase::Initialising);
        EXPECT_EQ(w.sdk().initialiseCalls(), 1);
        EXPECT_FALSE(w.adMob->adView()) << "no unit before the SDK says it is up";
        EXPECT_EQ(w.sdk().loadRequests(), 0);
        // The SDK's answer arrives with this frame; the banner view and the preload both hang on
        // it, which is why the counts were still zero above.
        w.game.frame();
        EXPECT_EQ(w.adMob->phase(), AdMobAsV3::Phase::Ready);
        EXPECT_FALSE(w.consent->waitedFor()) << "the wrapper stopped listening";
        // An assertion rather than an expectation, because the next line dereferences the last
        // request.
        ASSERT_EQ(w.sdk().loadRequests(), 1) << "one ad preloaded";
        EXPECT_EQ(w.sdk().lastRequest()->unitId, c.interstitial);
        EXPECT_EQ(w.sdk().bannersMade(), 1);
        EXPECT_EQ(w.adMob->bannerUnitId(), c.banner);
    }
}

TEST(AdStart, AGateAlreadyFinishedStartsTheSdkAtOnceAndNoDeviceMeansNothingAtAll) {
    {
        AdWorld w;
        // The flag has to be up before the wrapper is made: no acquire() follows in this block, so
        // the wrapper must find the gate finished by itself.
        w.consent->init = true;
        w.make();
        EXPECT_EQ(w.sdk().initialiseCalls(), 1);
        EXPECT_FALSE(w.consent->waitedFor());
    }
    {
        AdWorld w;
        // Capturing starts before make(), since the refusal is logged while the wrapper is being
        // created.
        LogCapture log;
        w.sdk().setSupported(false);
        w.make();
        EXPECT_FALSE(w.adMob->isSupported());
        EXPECT_TRUE(log.has("[AdMob] AdMob is not supported on this platform."));
        EXPECT_FALSE(w.consent->waitedFor());
        // With no callback stored this only sets the flag. Together with the trip to the
        // background and back it offers the wrapper its usual triggers, and none may reach the
        // SDK.
        w.consent->acquire();
        w.game.background();
        w.game.foreground();
        EXPECT_EQ(w.sdk().initialiseCalls(), 0);
        EXPECT_TRUE(w.others.empty()) << "no lifecycle listeners";
        // The call still answers with FAILED_LOAD although there is no SDK to ask, so a caller
        // waiting for an event is not left hanging.
        w.adMob->loadInterstitialAd(false, 0, true);
        EXPECT_EQ(w.seen, Events{F}) << "the watcher's preload is refused";
    }
}

// The tag of a request is the first case that applies; the rating is the gate's, mapped to the SDK's.
TEST(AdRequests, EveryConsentStateGivesItsTagsAndTheRatingIsCarried) {
    struct Case {
        const char* name;
        std::function<void(FakeConsent&)> consent;
        bool underAge, childDirected, npa;
        const char* log;
    };
    const auto set = [](auto fn) { return std::function<void(FakeConsent&)>(fn); };
    // The order of the rows mirrors the precedence. The first row turns on all three coppa flags
    // and clears iba, yet expects the under-age tag alone; the second leaves coppaWR on beside
    // coppa and expects no NPA flag. With iba off, fundingChoice without skipFundingChoice gives
    // normal ads, while adding the skip gives NPA.
    const Case cases[] = {
        {"under age (all flags on)",
         set([](FakeConsent& c) { c.coppaEU = c.coppa = c.coppaWR = true, c.iba = false; }), true, false,
         false, "tag for under age for consent ads served"},
        {"child-directed", set([](FakeConsent& c) { c.coppa = c.coppaWR = true; }), false, true, false,
         "child directed ads served for USA"},
        {"non-personalised for the world", set([](FakeConsent& c) { c.coppaWR = true; }), false, false, true,
         "NPA served for world"},
        {"TCF: no consent, no consent form", set([](FakeConsent& c) { c.iba = false; }), false, false, true,
         "NPA Old Consent Setup"},
        {"TCF: no consent, consent form skipped",
         set([](FakeConsent& c) { c.iba = false, c.fundingChoice = c.skipFundingChoice = true; }), false,
         false, true, "NPA Old Consent Setup"},
        {"TCF: no consent given in the consent form",
         set([](FakeConsent& c) { c.iba = false, c.fundingChoice = true; }), false, false, false,
         "normal ads served"},
        {"TCF: consent given", set([](FakeConsent& c) { c.fundingChoice = c.skipFundingChoice = true; }),
         false, false, false, "normal ads served"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld w;
        LogCapture log;
        // The flags go in before ready(), because the preload that is inspected goes out during
        // it.
        c.consent(*w.consent);
        w.ready();
        ASSERT_EQ(w.sdk().loadRequests(), 1);
        const auto& r = *w.sdk().lastRequest();
        EXPECT_EQ(r.configuration.tagForUnderAgeOfConsent, c.underAge);
        EXPECT_EQ(r.configuration.tagForChildDirectedTreatment, c.childDirected);
        EXPECT_EQ(r.request.nonPersonalisedAds, c.npa);
        EXPECT_EQ(r.configuration.maxAdContentRating, MaxAdContentRating::T) << "T before the gate gives one";
        EXPECT_EQ(r.configuration.testDeviceIds, (std::vector<std::string>{"dev-1", "dev-2", "dev-3"}));
        EXPECT_TRUE(log.has("[AdMob] " + std::string(c.log)));
    }
}

// Requests one after another: the rating a request carries is the gate's latest non-empty one, and a tag once
// set stays on the SDK's configuration while the non-personalised flag is each request's own.
TEST(AdRequests, RatingsCarryOverAndTagsAreNeverWithdrawn) {
    struct Request {
        std::string rating;  // the gate's, at the request
        bool coppaEU, coppaWR;
        MaxAdContentRating carried;
        bool underAge, npa;
    };
    using R = MaxAdContentRating;
    // Traced: row one sends PG with NPA. Row two has an empty rating, so PG stays, while coppaEU
    // sets the under-age tag and NPA drops. Row four has only coppaWR on, yet carries both NPA and
    // the tag left from row two. "Z" maps to Unspecified and replaces MA, and the empty rating
    // after it keeps Unspecified rather than going back to MA.
    const Request requests[] = {
        {"PG", false, true, R::PG, false, true},         {"", true, false, R::PG, true, false},
        {"", false, false, R::PG, true, false},          {"G", false, true, R::G, true, true},
        {"MA", false, false, R::MA, true, false},        {"Z", false, false, R::Unspecified, true, false},
        {"", false, false, R::Unspecified, true, false},
    };
    AdWorld w;
    w.sdk().setLoadSucceeds(false);  // the unit never holds an ad, so every preload asks anew
    w.ready();
    int n = 0;
    for (const Request& r : requests) {
        SCOPED_TRACE(n);
        // Rating and flags change between requests on the same wrapper, which shows that they are
        // read anew for each request and not kept from the start.
        w.consent->rating = r.rating;
        w.consent->coppaEU = r.coppaEU;
        w.consent->coppaWR = r.coppaWR;
        w.adMob->loadInterstitialAd(false, 0, true);
        w.game.frame();
        // On the first pass n is 0 and two requests are expected: the preload from ready() and
        // this one. The exact count also proves that the request checked below is this row's own.
        ASSERT_EQ(w.sdk().loadRequests(), n + 2) << "the first went out at the start";
        const auto& served = *w.sdk().lastRequest();
        EXPECT_EQ(served.configuration.maxAdContentRating, r.carried);
        EXPECT_EQ(served.configuration.tagForUnderAgeOfConsent, r.underAge);
        EXPECT_EQ(served.request.nonPersonalisedAds, r.npa);
        ++n;
    }
}

TEST(AdRequests, ALoadCallRefusedAtOnceIsReported) {
    AdWorld w;
    LogCapture log;
    // Set before ready(), since the refused call is the preload made during the start. The refusal
    // ends in the same FAILED_LOAD event as a load that fails later.
    w.sdk().setLoadCallRefused("the SDK is busy");
    w.ready();
    EXPECT_TRUE(log.has("[AdMob] error preloading ad load interstitial , error : the SDK is busy"));
    EXPECT_EQ(w.seen, Events{F});
}

// The game's own consent source: the start-up gate's CONSENT_ACQUIRE starts the SDK and its flags tag the
// requests.
TEST(AdStart, TheGatesConsentStartsTheSdkAndTagsTheRequests) {
    // The gate is shared by the whole process, so a finished one left by an earlier test would
    // start the SDK at once and spoil the zero expected below.
    gate::BootUp::reset();
    {
        AdWorld w;
        auto g = gate::BootUp::init();
        // Flags not named here keep their defaults, so coppaWR alone decides the tag and the
        // request must come out non-personalised.
        g->setConsentForTest({.coppaWR = true, .contentRating = "G"});
        w.consent = nullptr;
        // No consent source is given in the device, which makes the wrapper turn to the start-up
        // gate. That is also why make() is not used: it would pass the fake along.
        ads::AdDevice d{.sdk = w.game.device().platform.ads.get(), .library = &w.game.library()};
        w.adMob = ads::AdMobAsV3::create(std::move(d), w.game.stage(), "b", "i");
        // The gate exists but is not on the stage yet, so time passing does not finish it.
        w.game.wait(200);
        EXPECT_EQ(w.sdk().initialiseCalls(), 0) << "the gate has not finished";
        auto root = stage::DisplayObject::create<stage::Clip>();
        w.game.stage().addChild(root);
        // Once under the stage the gate gets to run; within the next 200 ms it finishes, the SDK
        // comes up and the preload goes out.
        root->addChild(g);
        w.game.wait(200);
        EXPECT_TRUE(g->isInit());
        ASSERT_EQ(w.sdk().loadRequests(), 1);
        EXPECT_TRUE(w.sdk().lastRequest()->request.nonPersonalisedAds);
        EXPECT_EQ(w.sdk().lastRequest()->configuration.maxAdContentRating, MaxAdContentRating::G);
    }
    // Runs after the inner block has released the world and the gate, so later tests begin with an
    // unfinished gate.
    gate::BootUp::reset();
}

}  // namespace
}  // namespace ads_test
