/*
 * Checks the rate prompt against a fake rating service that records each call, and the rate-us
 * button that depends on the prompt. RateBoxTest puts the fake into the context's platform;
 * RateBoxExample::make() then configures it and hands it callbacks, which the tests fire to play
 * the user's choice. Review counts and the rated flag are kept in a store named after application
 * id and version, so tests that run several cases change the version to start from nothing. Store,
 * support and in-app review are set on the fake before the call that depends on them.
 */
#include "shell/rate_box.h"

#include "dialog_fixture.h"
#include "platform/app_rating.h"
#include "stage/text/log_capture.h"

namespace dialogs_test {
namespace {

using platform::AppRating;
using shell::RateBoxExample;
using Installer = AppRating::InstallerStore;

// A rating service that answers as told and writes down what it was asked.
class FakeRating final : public AppRating {
  public:
    bool isSupported() const override { return supported; }
    InstallerStore installerStore() const override { return store; }
    void setApplicationId(const std::string& id, Implementation impl) override {
        appId = id;
        implementation = impl;
    }
    std::string applicationId() const override { return appId; }
    void setAutoPrompt(bool on) override { autoPrompt = on; }
    void setThresholds(const Thresholds& t) override { thresholds = t; }
    void setTexts(const Texts& t) override { texts = t; }
    void setCallbacks(Callbacks c) override { callbacks = std::move(c); }
    void countLaunch() override { ++launches; }
    void countSignificantEvent() override { ++events; }
    bool conditionsMet() const override { return conditions; }
    bool inAppReviewSupported() const override { return inAppReview; }
    // Both ways of asking append to one string, so a test can compare the order of requests as
    // well as their number: "IIL" is two in-app reviews, then the dialog.
    void requestInAppReview() override { shown.push_back('I'); }
    void showRateDialog() override { shown.push_back('L'); }

    bool supported = true;
    InstallerStore store = InstallerStore::GooglePlay;
    bool inAppReview = true;
    bool conditions = false;
    std::string appId;
    Implementation implementation = Implementation::Android;
    // This and the next two fields start out different from what the prompt is expected to set, so
    // a setter that is never called fails the test instead of passing on a default.
    bool autoPrompt = true;
    Thresholds thresholds{.launchesUntilPrompt = 0,
                          .significantEventsUntilPrompt = 0,
                          .daysUntilPrompt = 0,
                          .daysBeforeReminding = 0};
    Texts texts{.title = "", .message = "", .rate = "", .later = "", .never = ""};
    Callbacks callbacks;
    int launches = 0;
    int events = 0;
    std::string shown;  // 'I' in-app review, 'L' the service's own dialog
};

class RateBoxTest : public DialogTest {
  protected:
    RateBoxTest() {
        auto owned = std::make_unique<FakeRating>();
        // The platform owns the fake and this raw pointer only looks at it. A test that replaces
        // the platform's rating has to set the pointer again before using it.
        rating = owned.get();
        ctx.platform.rating = std::move(owned);
    }
    FakeRating* rating = nullptr;
};

// Listener of the prompt's events for a test.
struct Heard {
    int didRate = 0;
    int limit = 0;
    // The listener passes a shared pointer to itself along with the member function, so a Heard
    // has to be made with make_shared and kept by the test for as long as it counts.
    void listen(const std::shared_ptr<RateBoxExample>& prompt, const std::shared_ptr<Heard>& self) {
        prompt->on(RateBoxExample::DID_RATE, self, &Heard::onDidRate);
        prompt->on(RateBoxExample::REVIEW_LIMIT_REACHED, self, &Heard::onLimit);
    }
    void onDidRate(stage::Event&) { ++didRate; }
    void onLimit(stage::Event&) { ++limit; }
};

TEST_F(RateBoxTest, ConfiguresTheServiceOnceMade) {
    struct Case {
        Installer store;
        AppRating::Implementation implementation;
    };
    // Google Play and Amazon get the Android implementation. The App Store gets the iOS one, and
    // so does an unknown store, which makes iOS the fallback.
    const std::vector<Case> cases = {{Installer::GooglePlay, AppRating::Implementation::Android},
                                     {Installer::Amazon, AppRating::Implementation::Android},
                                     {Installer::AppStore, AppRating::Implementation::Ios},
                                     {Installer::Unknown, AppRating::Implementation::Ios}};
    for (const auto& c : cases) {
        rating->store = c.store;
        const auto prompt = RateBoxExample::make(ctx, root, {.applicationId = ""});
        EXPECT_EQ(rating->implementation, c.implementation);
        EXPECT_EQ(rating->appId, "");
    }
    // From here on the checks see what the last make() left on the shared fake. No texts function
    // was passed, so the texts are the built-in ones.
    EXPECT_FALSE(rating->autoPrompt);
    EXPECT_EQ(rating->thresholds.launchesUntilPrompt, 2);
    EXPECT_EQ(rating->thresholds.significantEventsUntilPrompt, 1);
    EXPECT_EQ(rating->thresholds.daysUntilPrompt, -1);
    EXPECT_EQ(rating->thresholds.daysBeforeReminding, 1);
    EXPECT_EQ(rating->texts.title, "RATE US");
    EXPECT_EQ(rating->texts.never, "Don't ask again");
}

TEST_F(RateBoxTest, TextsComeFromTheTableWithTheirFirstLetterUpInTheirLanguage) {
    struct Case {
        const char* locale;
        const char* rate;  // the table's text of IDS_TR_RATE_NOW
        const char* expected;
    };
    // Each row tries another side of raising a letter: plain ASCII, letters of more than one byte
    // such as "é", a rule that depends on the language, and a script without capitals, which must
    // come through unchanged.
    const std::vector<Case> cases = {
        {"en", "rate it now", "Rate it now"}, {"fr", "évaluez", "Évaluez"},
        {"ru", "оцените", "Оцените"},         {"tr", "işte", "İşte"},  // Turkish dotted capital I
        {"ja", "評価する", "評価する"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const auto prompt = RateBoxExample::make(ctx, root,
                                                 {.texts = [&c](const std::string& id) -> std::string {
                                                      if (id == "IDS_TR_RATE_NOW") return c.rate;
                                                      if (id == "IDS_TR_NOT_NOW")
                                                          return "";  // empty in every language: the default
                                                      return "x";
                                                  },
                                                  .locale = c.locale});
        EXPECT_EQ(prompt->LabelRate(), c.expected);
        EXPECT_EQ(rating->texts.rate, c.expected);
        EXPECT_EQ(prompt->AskMeLater(), "Not Now");
        // Every id without a case of its own gives "x", so the title shows that the first letter
        // is raised for the other texts as well.
        EXPECT_EQ(prompt->Title(), "X");
    }
    EXPECT_EQ(shell::upperFirst("don't ask again", "en"), "Don't ask again");
}

TEST_F(RateBoxTest, CountsLaunchesOnActivationAndEventsWhenTold) {
    const auto prompt = RateBoxExample::make(ctx, root);
    EXPECT_EQ(rating->launches, 1) << "the start of the app is its first activation";
    // Each trip to the background and back counts as one launch, so two trips on top of the one
    // counted by make() give 3.
    g.background();
    g.foreground();
    g.background();
    g.foreground();
    prompt->incrementEventCounter();
    EXPECT_EQ(rating->launches, 3);
    EXPECT_EQ(rating->events, 1);
    rating->conditions = true;
    EXPECT_TRUE(prompt->areRatingConditionsMet());
}

// Each request of a run of showRatingDialog(): what showed, whether the limit counts as reached after it, and
// whether it dispatched "reviewLimitReached".
TEST_F(RateBoxTest, InAppReviewsPerVersionByStore) {
    struct Case {
        const char* name;
        Installer store;
        bool inAppReview;
        std::string shown;
        std::string limitAfter;  // 'y' or 'n' after each request
        int limitEvents;
    };
    // Google Play reports the limit after the first request but still asks for a second in-app
    // review before it turns to the dialog, and sends no event. The App Store allows four, reports
    // the limit from the fourth on and sends the event once, although two more requests follow. An
    // unknown store allows two and never reports a limit. Amazon goes straight to the dialog even
    // where in-app review is supported.
    const std::vector<Case> cases = {
        {"Google Play", Installer::GooglePlay, true, "IILL", "yyyy", 0},
        {"App Store", Installer::AppStore, true, "IIIILL", "nnnyyy", 1},
        {"unknown store", Installer::Unknown, true, "IILL", "nnnn", 0},
        {"Amazon", Installer::Amazon, true, "LLL", "nnn", 0},
        {"no in-app review", Installer::AppStore, false, "LL", "nn", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rating->store = c.store;
        rating->inAppReview = c.inAppReview;
        rating->shown.clear();
        // The loop variable is a reference into the vector, so the subtraction gives the row's
        // index and the versions run from 1.0 to 1.4. With one version for all rows, the stored
        // review count of a row would carry over into the next.
        ctx.settings.version = "1." + std::to_string(&c - cases.data());  // a fresh store for each case
        const auto prompt = RateBoxExample::make(ctx, root);
        auto heard = std::make_shared<Heard>();
        heard->listen(prompt, heard);
        std::string limit;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            prompt->showRatingDialog();
            limit += prompt->isRatingControllerLimitReached() ? 'y' : 'n';
        }
        EXPECT_EQ(rating->shown, c.shown);
        EXPECT_EQ(limit, c.limitAfter);
        EXPECT_EQ(heard->limit, c.limitEvents);
    }
}

TEST_F(RateBoxTest, TheCounterOutlivesTheRunAndANewVersionStartsAfresh) {
    rating->store = Installer::AppStore;
    // Each line makes a prompt of its own and drops it, so the count of 2 read below can come only
    // from the store.
    RateBoxExample::make(ctx, root)->showRatingDialog();
    RateBoxExample::make(ctx, root)->showRatingDialog();
    EXPECT_EQ(RateBoxExample::make(ctx, root)->reviewControllerCounter(), 2);
    ctx.settings.version = "2.0.0";
    const auto next = RateBoxExample::make(ctx, root);
    EXPECT_EQ(next->storageName(), ctx.settings.applicationId + "_2.0.0");
    EXPECT_EQ(next->reviewControllerCounter(), 0);
    EXPECT_FALSE(next->didRateCurrentVersion());
}

TEST_F(RateBoxTest, AReviewHoldsTheScreenForTenSeconds) {
    const auto prompt = RateBoxExample::make(ctx, root);
    prompt->showRatingDialog();
    EXPECT_EQ(root->preloaderActive, 1);
    // The two waits end 200 ms before and 200 ms after the end of the hold, which leaves room for
    // the length of a frame on either side.
    g.wait(RateBoxExample::kReviewHoldMs - 200);
    EXPECT_EQ(root->preloaderActive, 1);
    g.wait(400);
    EXPECT_EQ(root->preloaderActive, 0);
    // The service's own dialog does not hold it.
    rating->inAppReview = false;
    prompt->showRatingDialog();
    EXPECT_EQ(root->preloaderActive, 0);
}

TEST_F(RateBoxTest, RatingIsRememberedForTheVersion) {
    const auto prompt = RateBoxExample::make(ctx, root);
    auto heard = std::make_shared<Heard>();
    heard->listen(prompt, heard);
    EXPECT_FALSE(prompt->didRateCurrentVersion());
    // Choosing "later" must leave the version unrated; the rate choice alone sets the flag and
    // sends the event.
    rating->callbacks.laterChosen();
    EXPECT_FALSE(prompt->didRateCurrentVersion());
    rating->callbacks.rateChosen();
    EXPECT_EQ(heard->didRate, 1);
    EXPECT_TRUE(prompt->didRateCurrentVersion());
    // A second prompt for the same version finds the flag in the store, without any callback of
    // its own.
    EXPECT_TRUE(RateBoxExample::make(ctx, root)->didRateCurrentVersion());
}

TEST_F(RateBoxTest, WithoutTheServiceNothingHappensAndNoStoreIsRead) {
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present ? "unsupported service" : "no service");
        // This pass destroys the fixture's fake, so rating must not be followed until the next
        // pass points it at a new one. The checks on it below are therefore made only when a
        // service is present.
        if (!present) ctx.platform.rating.reset();
        if (present) {
            ctx.platform.rating = std::make_unique<FakeRating>();
            rating = static_cast<FakeRating*>(ctx.platform.rating.get());
            rating->supported = false;
            // The fake says its conditions are met, so a false answer from the prompt must come
            // from the missing support.
            rating->conditions = true;
        }
        stage::LogCapture log;
        const auto prompt = RateBoxExample::make(ctx, root);
        EXPECT_EQ(log.count("[RateBox] RateBox is not supported on this platform (not android or ios!)"), 1u);
        EXPECT_FALSE(prompt->active());
        EXPECT_FALSE(prompt->areRatingConditionsMet());
        // An inactive prompt reports the limit as reached, although it has asked for nothing.
        EXPECT_TRUE(prompt->isRatingControllerLimitReached());
        EXPECT_FALSE(prompt->didRateCurrentVersion());
        prompt->incrementEventCounter();
        prompt->showRatingDialog();
        EXPECT_EQ(root->preloaderActive, 0);
        EXPECT_TRUE(prompt->storageName().empty());
        if (present) {
            EXPECT_TRUE(rating->shown.empty());
            EXPECT_EQ(rating->events, 0);
        }
    }
    EXPECT_FALSE(
        std::filesystem::exists(g.storageRoot() / "app" / "stores" /
                                (ctx.settings.applicationId + "_" + ctx.settings.version + ".json")));
}

TEST_F(RateBoxTest, AStoreWithGarbageReadsAsFresh) {
    const std::string name = ctx.settings.applicationId + "_" + ctx.settings.version;
    auto store = ctx.platform.storage->store(name);
    // Both values have the wrong type, text for the count and an array for the flag, and are
    // written before the prompt is made. They must read as 0 and false, and the next request then
    // counts from 0 to 1.
    store->set("reviewControllerCounter", "many");
    store->set("didRate", nlohmann::json::array({1}));
    const auto prompt = RateBoxExample::make(ctx, root);
    EXPECT_EQ(prompt->reviewControllerCounter(), 0);
    EXPECT_FALSE(prompt->didRateCurrentVersion());
    prompt->showRatingDialog();
    EXPECT_EQ(rating->shown, "I");
    EXPECT_EQ(prompt->reviewControllerCounter(), 1);
}

// The rate-us button under roots of every kind.
TEST_F(RateBoxTest, RateUsButtonShowsWhenThereIsSomethingToAsk) {
    struct Case {
        const char* name;
        bool adSupported;
        bool prompt;
        bool rated;
        int reviewsAsked;
        bool visible;
    };
    // The button hides once the version is rated or the limit is reached. One request is enough
    // for the limit here, because the fake's store is Google Play. Without a prompt there is
    // nothing that could be done already, so the button stays visible.
    const std::vector<Case> cases = {
        {"fresh", true, true, false, 0, true},          {"rated", true, true, true, 0, false},
        {"limit reached", true, true, false, 1, false}, {"no ad network", false, false, false, 0, true},
        {"no prompt", true, false, false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.settings.version = std::string("3.") + std::to_string(&c - cases.data());
        root->adSupported = c.adSupported;
        root->prompt = c.prompt ? RateBoxExample::make(ctx, root) : nullptr;
        // The callbacks on the fake are those of the prompt made last, here the one just given to
        // the root.
        if (c.rated) rating->callbacks.rateChosen();
        for (int i = 0; i < c.reviewsAsked; ++i) root->prompt->showRatingDialog();
        // The record grows from row to row and already holds the requests made just above, so the
        // click is measured against this copy.
        const std::string before = rating->shown;
        auto button = g.library().create("RateUsBtn");
        ASSERT_TRUE(std::dynamic_pointer_cast<shell::RateUsBtn>(button));
        root->addChild(button);
        EXPECT_EQ(button->visible(), c.visible);
        // A button that hid itself is shown by force so that the tap can reach it; a click asks
        // the prompt whatever the button's own state was.
        button->setVisible(true);
        const stage::Rect r = button->stageBounds();
        g.tap(stage::Point{r.x + r.w / 2, r.y + r.h / 2});
        EXPECT_EQ(rating->shown.size(), before.size() + (c.prompt ? 1 : 0)) << "a click asks the prompt";
        root->removeChild(button);
    }
}

TEST_F(RateBoxTest, RateUsButtonHidesWhenThePromptIsDone) {
    // On this store the limit comes with the fourth in-app review, so the button is still visible
    // at first and has to hide while it stands on the stage.
    rating->store = Installer::AppStore;
    struct Case {
        const char* name;
        std::function<void()> finish;
    };
    // The functions capture by reference and look up the prompt and the callbacks when they are
    // called, so each acts on the prompt made for its own row.
    const std::vector<Case> cases = {
        {"rated", [&] { rating->callbacks.rateChosen(); }},
        {"fourth in-app review",
         [&] {
             for (int i = 0; i < 4; ++i) root->prompt->showRatingDialog();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.settings.version = "4." + std::to_string(&c - cases.data());
        root->prompt = RateBoxExample::make(ctx, root);
        auto button = g.library().create("RateUsBtn");
        root->addChild(button);
        ASSERT_TRUE(button->visible());
        c.finish();
        EXPECT_FALSE(button->visible());
    }
}

}  // namespace
}  // namespace dialogs_test
