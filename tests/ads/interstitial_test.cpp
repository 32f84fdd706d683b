// Interstitials: which events each request ends in and when, the loading overlay's three seconds of frames,
// the cap per run, the cool-down after an activation, the black cover and the timeline after a dismissal.
#include <gtest/gtest.h>

#include <functional>

#include "ad_world.h"
#include "stage/picture.h"

namespace ads_test {
namespace {

using ads::AdMobAsV3;

// Each path of a request, with the events seen at once and at the end, in order.
TEST(Interstitial, EveryPathGivesItsEventsInOrder) {
    struct Case {
        const char* name;
        std::function<void(AdWorld&)> script;  // the SDK's script, before the start
        std::function<void(AdWorld&)> before;  // just before the request
        Events atOnce;
        Events atEnd;
    };
    const auto nothing = [](AdWorld&) {};
    const std::vector<Case> cases = {
        {"ad shown and closed", nothing, nothing, {}, {P, D}},
        {"no ad loaded (no fill)", [](AdWorld& w) { w.sdk().setLoadSucceeds(false); }, nothing, {}, {F, T}},
        {"offline",
         [](AdWorld& w) { w.game.device().reachability->setReachable(false); },
         nothing,
         {},
         {F, T}},
        {"ad not loaded yet", [](AdWorld& w) { w.sdk().setLoadSucceeds(true, 60000); }, nothing, {}, {F, T}},
        {"SDK never up", [](AdWorld& w) { w.sdk().setInitialiseMs(-1); }, nothing, {}, {F, T}},
        {"the SDK fails to show", [](AdWorld& w) { w.sdk().setShowFails(true); }, nothing, {}, {F}},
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
        {"exiting while the overlay is up",
         nothing,
         [](AdWorld& w) {
             // The request comes first here; the exit follows a second later.
             w.adMob->showInterstitialAd(true);
             w.game.wait(1000);
             w.game.device().platform.lifecycle->exiting();
             w.game.frame();
         },
         {},
         {F, T}},
        {"no interstitials here",
         [](AdWorld& w) { w.sdk().setInterstitialsSupported(false); },
         nothing,
         {F},
         {F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld w;
        c.script(w);
        w.ready();
        w.seen.clear();
        c.before(w);
        if (w.seen.empty() && !w.overlayUp()) w.adMob->showInterstitialAd(true);
        EXPECT_EQ(w.seen, c.atOnce);
        EXPECT_EQ(w.overlayUp(), c.atOnce.empty()) << "an overlay exactly when not refused at once";
        w.playOut();
        EXPECT_EQ(w.seen, c.atEnd);
        EXPECT_FALSE(w.overlayUp());
        EXPECT_FALSE(w.adMob->transitionRec());
        EXPECT_FALSE(w.sdk().adOnScreen());
    }
}

// The bar fills over three seconds' worth of frames; frames in the background do not count.
TEST(Interstitial, OverlayLastsThreeSecondsOfFramesAndPausesInTheBackground) {
    AdWorld w;
    w.ready();
    w.adMob->showInterstitialAd(true);
    auto overlay = w.adMob->loadingOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->name(), AdMobAsV3::kOverlayName);
    EXPECT_EQ(w.game.stage().childIndex(overlay.get()), static_cast<int>(w.game.stage().numChildren()) - 1)
        << "on top of everything";
    auto bar = overlay->find("progress_bar.bar");
    ASSERT_TRUE(bar);
    const int total = w.overlayFrames();
    for (int i = 0; i < total / 3; ++i) w.game.frame();
    EXPECT_NEAR(bar->scaleX(), 1.0 / 3, 1e-9);
    w.game.background();  // this frame is in the background already
    for (int i = 0; i < 300; ++i) w.game.frame();
    EXPECT_NEAR(bar->scaleX(), 1.0 / 3, 1e-9);
    EXPECT_TRUE(w.seen.empty());
    w.clock.pin(0);  // an activation long ago: the cool-down is out of the way
    w.game.foreground();
    w.clock.pin(-1);
    const int left = total - total / 3 - 1;  // the foreground's own frame counted
    for (int i = 0; i < left - 1; ++i) w.game.frame();
    EXPECT_TRUE(w.seen.empty()) << "one frame to go";
    EXPECT_LT(bar->scaleX(), 1);
    w.game.frame();
    EXPECT_DOUBLE_EQ(bar->scaleX(), 1);
    w.game.frame();
    EXPECT_EQ(w.seen, Events{P}) << "the ad is shown when the last frame is counted";
}

// Only strictly more than 7000 ms since the last activation lets the ad show, tested when the overlay ends.
TEST(Interstitial, CoolDownIsStrictlyOverSevenSeconds) {
    struct Case {
        int64_t sinceActivation;
        Events events;
    };
    for (const Case& c : {Case{7000, {F, T}}, Case{7001, {P}}, Case{6999, {F, T}}}) {
        SCOPED_TRACE(c.sinceActivation);
        AdWorld w;
        w.ready();
        w.game.background();
        w.clock.pin(100000);
        w.game.foreground();
        EXPECT_EQ(w.adMob->timerLastActivate(), 100000);
        w.clock.pin(100000 + 1);  // when the request is made: does not count
        w.adMob->showInterstitialAd(true);
        w.clock.pin(100000 + c.sinceActivation);
        for (int i = 0; i < w.overlayFrames() + 1; ++i) w.game.frame();
        EXPECT_EQ(w.seen, c.events);
    }
}

// Eight ads a run: the preload after the eighth is refused (FAILED_LOAD after the dismissal), and the ninth
// request runs its overlay and fails; the count is of shows asked for.
TEST(Interstitial, AtMostEightAdsARun) {
    AdWorld w;
    w.ready();
    for (int i = 1; i <= AdMobAsV3::kMaxInterstitials; ++i) {
        SCOPED_TRACE(i);
        w.seen.clear();
        w.adMob->showInterstitialAd(true);
        w.playOut();
        Events expected{P, D};
        if (i == AdMobAsV3::kMaxInterstitials) expected.push_back(F);
        EXPECT_EQ(w.seen, expected);
    }
    EXPECT_EQ(w.adMob->interstitialsShown(), AdMobAsV3::kMaxInterstitials);
    EXPECT_EQ(w.sdk().loadRequests(), AdMobAsV3::kMaxInterstitials) << "nothing loaded after the eighth";
    w.seen.clear();
    w.adMob->showInterstitialAd(true);
    EXPECT_TRUE(w.overlayUp());
    w.playOut();
    EXPECT_EQ(w.seen, (Events{F, T}));
    EXPECT_EQ(w.sdk().showRequests(), AdMobAsV3::kMaxInterstitials);
}

// A show that fails still counts, takes the overlay off at once without a cover, and starts no new load.
TEST(Interstitial, AFailedShowCountsAndTakesTheOverlayOffAtOnce) {
    AdWorld w;
    w.sdk().setShowFails(true);
    w.ready();
    const int loads = w.sdk().loadRequests();
    w.adMob->showInterstitialAd(true);
    ASSERT_TRUE(w.game.waitUntil([&] { return !w.seen.empty(); }, 4000));
    EXPECT_EQ(w.seen, Events{F});
    EXPECT_FALSE(w.overlayUp()) << "no fade";
    EXPECT_FALSE(w.adMob->transitionRec());
    EXPECT_EQ(w.adMob->interstitialsShown(), 1);
    w.playOut();
    EXPECT_EQ(w.sdk().loadRequests(), loads);
}

// While the ad is up a black cover lies over the game and the overlay shows only its background; after the
// dismissal: 900 ms the overlay starts fading and the forced close is armed, about 1000 ms it is off, about
// 1900 ms the cover starts fading, about 2000 ms the game shows again, 2900 ms the forced close finds
// nothing.
TEST(Interstitial, DismissalTimelineIsExact) {
    AdWorld w;
    LogCapture log([&] { return w.game.now(); });
    w.ready();
    w.sdk().setDismissAfterMs(-1);
    const size_t before = w.game.stage().numChildren();
    w.adMob->showInterstitialAd(true);
    ASSERT_TRUE(w.game.waitUntil([&] { return w.sdk().adOnScreen(); }, 4000));
    auto cover = w.adMob->transitionRec();
    ASSERT_TRUE(cover);
    auto overlay = w.adMob->loadingOverlay();
    EXPECT_EQ(cover->kind(), stage::DisplayObject::Kind::Shape);
    EXPECT_EQ(std::static_pointer_cast<stage::Shape>(cover)->argb(), 0xFF000000u);
    EXPECT_EQ(w.game.stage().childIndex(cover.get()), w.game.stage().childIndex(overlay.get()) + 1);
    EXPECT_FALSE(overlay->find("progress_bar")->visible());
    EXPECT_FALSE(overlay->child("loading")->visible());
    EXPECT_TRUE(overlay->child("back")->visible()) << "the overlay's background stays";

    w.sdk().closeAd();
    double overlayOff = 0, coverFading = 0, coverOff = 0;
    ASSERT_TRUE(w.game.waitUntil(
        [&] {
            if (!overlayOff && !overlay->onStage()) overlayOff = w.game.now();
            if (!coverFading && cover->alpha() < 1) coverFading = w.game.now();
            if (!coverOff && !cover->onStage()) coverOff = w.game.now();
            return log.has("forcing close") && log.at("transitionRec doesnt exist") >= 0;
        },
        5000));
    const double closed = log.at("Interstitial Closed.");
    const double frame = w.game.frameMs();
    EXPECT_NEAR(log.at("start tweening") - closed, 900, frame);
    EXPECT_NEAR(overlayOff - closed, 1000, 2 * frame);
    EXPECT_NEAR(log.at("removing _transitionRec") - closed, 1900, 2 * frame);
    EXPECT_NEAR(coverFading - closed, 1900, 3 * frame);
    EXPECT_NEAR(coverOff - closed, 2000, 3 * frame);
    EXPECT_NEAR(log.at("forcing close") - closed, 2900, frame);
    EXPECT_EQ(w.game.stage().numChildren(), before) << "the game's own children are all that is left";
    EXPECT_EQ(w.seen, (Events{P, D}));
    EXPECT_EQ(w.sdk().loadRequests(), 2) << "the next ad was preloaded at the dismissal";
}

// The overlay takes the presses meant for the game below while it is up, and gives them back after.
TEST(Interstitial, OverlayTakesThePressesMeantForTheGame) {
    AdWorld w;
    w.sdk().setLoadSucceeds(false);
    w.ready();
    auto button = std::make_shared<stage::Shape>(stage::Rect{0, 0, 200, 200}, 0xFF00FF00u);
    button->setPosition(540, 284);
    int clicks = 0;
    button->addListener(stage::events::CLICK, {}, "", [&](stage::Event&) { ++clicks; });
    w.game.stage().addChild(button);
    w.adMob->showInterstitialAd(true);
    w.game.tap(stage::Point{640, 384});
    EXPECT_EQ(clicks, 0);
    w.playOut();
    w.game.tap(stage::Point{640, 384});
    EXPECT_EQ(clicks, 1);
}

// A request made as soon as the last one answered has its own full overlay and answer; the last one's fade
// does not take the new overlay away.
TEST(Interstitial, BackToBackRequestsKeepTheirOwnOverlay) {
    AdWorld w;
    w.sdk().setLoadSucceeds(false);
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
    EXPECT_EQ(w.seen, (Events{F, T}));
    w.playOut();
    EXPECT_FALSE(w.overlayUp());
}

// The overlay's texts come from the game's string table.
TEST(Interstitial, OverlaySaysLoadingAndPleaseWaitInTheGamesLanguage) {
    AdWorld w;
    w.ready();
    w.adMob->showInterstitialAd(true);
    auto overlay = w.adMob->loadingOverlay();
    ASSERT_TRUE(overlay);
    auto loading = std::dynamic_pointer_cast<stage::TextField>(overlay->child("loading"));
    auto wait = std::dynamic_pointer_cast<stage::TextField>(overlay->child("wait"));
    ASSERT_TRUE(loading && wait);
    EXPECT_EQ(loading->text(), "LOADING");
    EXPECT_EQ(wait->text(), "Please wait...");
}

// Asks for an ad that stays until it is closed; the SDK's test advert on the stage once it is up.
std::shared_ptr<stage::Container> testAdvertUp(AdWorld& w) {
    w.ready();
    w.sdk().setDismissAfterMs(-1);
    w.adMob->showInterstitialAd(true);
    if (!w.game.waitUntil([&] { return w.sdk().adOnScreen(); }, 4000)) return nullptr;
    w.game.frame();
    return std::dynamic_pointer_cast<stage::Container>(w.game.stage().child("testAdvert"));
}

// The SDK's test advert is on top of everything while the ad is up, and its close button ends it.
TEST(Interstitial, TheTestAdvertIsClosedWithItsButton) {
    AdWorld w;
    auto advert = testAdvertUp(w);
    ASSERT_TRUE(advert);
    EXPECT_EQ(w.game.stage().childIndex(advert.get()), static_cast<int>(w.game.stage().numChildren()) - 1);
    auto close = w.game.find("testAdvert.close_btn");
    ASSERT_TRUE(close);
    const stage::Rect box = close->stageBounds();
    EXPECT_GE(std::min(box.w, box.h), 150) << "big enough for a child's finger";
    EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= 1280 && box.y + box.h <= 768)
        << "all on the screen";
    w.game.tap(stage::Point{640, 384});
    EXPECT_TRUE(w.sdk().adOnScreen()) << "only the close button closes it";
    ASSERT_TRUE(w.game.tap("testAdvert.close_btn"));
    w.game.frame();
    EXPECT_FALSE(w.sdk().adOnScreen());
    EXPECT_FALSE(w.game.stage().child("testAdvert"));
    EXPECT_EQ(w.seen, (Events{P, D}));
}

// The test advert reads the same in every language: it carries no words at all, only the game's pictures.
TEST(Interstitial, TheTestAdvertHasNoWords) {
    AdWorld w;
    auto advert = testAdvertUp(w);
    ASSERT_TRUE(advert);
    int texts = 0, pictures = 0;
    std::vector<std::shared_ptr<stage::Container>> open{advert};
    while (!open.empty()) {
        auto c = open.back();
        open.pop_back();
        for (const auto& child : c->children()) {
            if (std::dynamic_pointer_cast<stage::TextField>(child)) ++texts;
            if (std::dynamic_pointer_cast<stage::Picture>(child)) ++pictures;
            if (auto sub = std::dynamic_pointer_cast<stage::Container>(child)) open.push_back(sub);
        }
    }
    EXPECT_EQ(texts, 0);
    EXPECT_GE(pictures, 3) << "the close button and the kitchen pictures";
}

}  // namespace
}  // namespace ads_test
