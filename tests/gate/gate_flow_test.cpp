// The first start and the later ones, against a real consent server on loopback.
#include <gtest/gtest.h>

#include "gate/gate_world.h"

namespace gate_test {
namespace {

using platform::AdvertisingId;

// Requests are recorded as method, space and target, and count() matches by prefix, so further
// parameters after the OS would still match. The empty pair in "?&" is what tells the server a
// script request from a consent callback.
constexpr const char* kScriptLine = "GET /consent.php?&application_id=com.studio.cookinggame&os=AND";
constexpr const char* kPrivacyLine = "GET /privacy.mobile.html?application_id=com.studio.cookinggame&os=AND";

// Takes a full path, not a fixture name. A file that can't be opened gives an empty string, so a
// search in it finds nothing and the caller's check fails.
std::string fixtureOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Plays the first start up to the popup on show.
void upToThePopup(GateWorld& w) {
    w.start();
    // tickUntil gives up after 400 frames of at least 2 ms each, so the server has 0.8 s or more
    // of real time to answer.
    ASSERT_TRUE(w.tickUntil([&] { return w.popupUp(); }));
}

TEST(GateFirstStart, AsksTheServerShowsThePopupAndHidesTheLoadingBar) {
    ConsentServer server;
    Device device;
    GateWorld w(device.root, server.host());
    upToThePopup(w);
    EXPECT_EQ(server.scriptRequests(), 1);
    // Together with the total above, this shows that the single script request was the one with
    // the right application id and OS.
    EXPECT_EQ(server.count(kScriptLine), 1);
    EXPECT_GE(server.count(kPrivacyLine), 1);
    EXPECT_FALSE(w.bar->visible());
    EXPECT_FALSE(w.gateClip->isInit());
    EXPECT_EQ(w.preloaderActive, 1);
    // The popups hold the game: nothing goes on while the child looks at them.
    w.tick(200);
    // 200 frames is longer than the 150-tick wait for the script, so this also shows that the
    // time-out no longer runs once a popup is up.
    EXPECT_FALSE(w.gateClip->isInit());
    EXPECT_EQ(w.acquired, 0);
    EXPECT_EQ(server.callbacks(), 0);
    EXPECT_EQ(w.textValue("str_os"), "AND");
#ifndef GATE_TEST_STAND_IN
    EXPECT_EQ(w.interpreter().clip()->className(), "com.privacy.CtrlEU");
#endif
}

#ifndef GATE_TEST_STAND_IN
// The first descendant of that name, depth first.
stage::DisplayObjectPtr findNamed(const stage::DisplayObjectPtr& from, const std::string& name) {
    // A null pointer or a leaf fails the cast and ends the search here. The starting object's own
    // name is never compared, only those of its descendants.
    auto box = std::dynamic_pointer_cast<stage::Container>(from);
    if (!box) return nullptr;
    for (const auto& c : box->children()) {
        if (c->name() == name) return c;
        if (auto found = findNamed(c, name)) return found;
    }
    return nullptr;
}

// The player taps the popup's button: the popups end, the game starts, the consent record goes out.
TEST(GateFirstStart, ThePlayersTapOnThePopupEndsIt) {
    ConsentServer server;
    Device device;
    GateWorld w(device.root, server.host());
    upToThePopup(w);
    auto ok = findNamed(w.interpreter().clip(), "btn_ok");
    ASSERT_TRUE(ok);
    const stage::Rect r = ok->stageBounds();
    // Goes in as a touch at the button's centre in stage coordinates: x 100 and width 40 give 120.
    // The other tests call answer(), which hands commands straight to the interpreter and skips
    // the touch handling.
    w.game.tap(stage::Point{r.x + r.w / 2, r.y + r.h / 2});
    ASSERT_TRUE(w.tickUntil([&] { return w.inGame() && server.callbacks() == 1; }));
    EXPECT_EQ(w.intValue("int_agree"), 1);
    EXPECT_FALSE(w.popupUp());
}
#endif

// One funding-choice value, the OS and a child flag: what the end of the popups gives.
struct Outcome {
    const char* name;
    // Goes unchanged to parseCmdList; each row closes with goto=game, which ends the popups.
    std::string answer;  // commands the popup's button runs
    std::string os;
    bool atOnce;          // the stand-ins answer inside the calls
    int formsShown;       // the ad network's consent form
    bool trackingIsAdId;  // tracking id: the advertising id (else none, or the device id on iOS)
    bool trackingIsDeviceId;
    bool iba;
};

class GateOutcome : public ::testing::TestWithParam<Outcome> {};

// Runs one row from the popup to the game, then compares what the gate did with what the row
// expects. The extra frames after each wait are there so that a second signal, scan or callback
// would still be counted.
TEST_P(GateOutcome, EndOfThePopupsReachesTheGameOnce) {
    const Outcome& c = GetParam();
    ConsentServer server;
    Device device;
    GateWorld w(device.root, server.host(), c.os);
    // Both modes have to be set before the popup is answered, because the answer may already call
    // the form and the advertising id.
    w.form().setAtOnce(c.atOnce);
    w.adId().setAtOnce(c.atOnce);
    upToThePopup(w);
    // A value the preloader check below can't accept, so a reading that was never taken can't pass
    // as 1.
    int preloaderDuringForm = -1;
    w.answer(c.answer);
    // Must be read before the next frame, while the form is still open. With atOnce the form has
    // already finished inside answer(), so there is no such moment to observe.
    if (c.formsShown > 0 && !c.atOnce) preloaderDuringForm = w.preloaderActive;
    ASSERT_TRUE(w.tickUntil([&] { return w.inGame(); }));
    w.tick(20);

    EXPECT_EQ(w.form().formsShown(), c.formsShown);
    if (c.formsShown > 0 && !c.atOnce) {
        EXPECT_EQ(preloaderDuringForm, 1);
    }
    EXPECT_EQ(w.acquired, 1);
    // The flag starts as true and only the CONSENT_ACQUIRE listener changes it, so false proves
    // both that the signal came and that isInit was still unset then.
    EXPECT_FALSE(w.initWhenAcquired);  // the ad network starts before isInit
    EXPECT_TRUE(w.gateClip->isInit());
    EXPECT_EQ(w.preloaderActive, 0);
    EXPECT_TRUE(w.bar->visible());
    // The world parks the bar on frame 2, so frame 1 means the gate moved it back.
    EXPECT_EQ(w.bar->currentFrame(), 1);
    EXPECT_EQ(w.scans, c.os == "ios" ? 0 : 1);
    EXPECT_EQ(w.watchers, 1);
    EXPECT_EQ(w.gateClip->isIBA(), c.iba);

    // Three outcomes: the advertising id, the device id on iOS, or no id at all, as in the row
    // where int_coppa=1 on Android.
    const auto tracking = gate::AdvertConsent::instance()->getTrackingId();
    if (c.trackingIsAdId) {
        EXPECT_EQ(tracking, "38400000-8cf0-11bd-b23e-10b96e40000d");
    } else if (c.trackingIsDeviceId) {
        EXPECT_EQ(tracking, "device-unique-id");
    } else {
        EXPECT_FALSE(tracking.has_value());
    }
    // The consent record goes out once, with the answers, and is not due any more.
    ASSERT_TRUE(w.tickUntil([&] { return server.callbacks() == 1 && w.intValue("int_callback") == 0; }));
    w.tick(20);
    EXPECT_EQ(server.callbacks(), 1);
    const auto pairs = server.lastCallback();
    EXPECT_EQ(pairs.at("int_agree"), "1");
    EXPECT_EQ(pairs.at("str_os"), c.os == "ios" ? "IOS" : "AND");
    // The record carries 1 although the stored value is 0 by now: the value is cleared only after
    // the record was put together.
    EXPECT_EQ(pairs.at("int_callback"), "1");
    EXPECT_EQ(pairs.count("int_from_menu"), 0u);
}

// Only int_fundingchoice=1 opens the form; unset, 0 and 2 don't, and int_skip_fundingchoice=1
// cancels it. The row names become test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    FundingChoice, GateOutcome,
    ::testing::Values(
        Outcome{"Unset", "int_agree=1; int_iba=1; goto=game;", "android", false, 0, true, false, true},
        Outcome{"Zero", "int_agree=1; int_iba=1; int_fundingchoice=0; goto=game;", "android", false, 0, true,
                false, true},
        Outcome{"One", "int_agree=1; int_iba=1; int_fundingchoice=1; goto=game;", "android", false, 1, true,
                false, true},
        Outcome{"OneSkipped",
                "int_agree=1; int_iba=1; int_fundingchoice=1; int_skip_fundingchoice=1; goto=game;",
                "android", false, 0, true, false, true},
        Outcome{"Two", "int_agree=1; int_iba=1; int_fundingchoice=2; goto=game;", "android", false, 0, true,
                false, true},
        Outcome{"ChildOnAndroid", "int_agree=1; int_iba=1; int_coppa=1; goto=game;", "android", false, 0,
                false, false, true},
        Outcome{"IosUsesTheDeviceId", "int_agree=1; int_iba=1; goto=game;", "ios", false, 0, false, true,
                true},
        Outcome{"RefusedAds", "int_agree=1; int_iba=0; goto=game;", "android", false, 0, true, false, false},
        Outcome{"OneAtOnce", "int_agree=1; int_iba=1; int_fundingchoice=1; goto=game;", "android", true, 1,
                true, false, true},
        Outcome{"UnsetAtOnce", "int_agree=1; int_iba=1; goto=game;", "android", true, 0, true, false, true}),
    [](const ::testing::TestParamInfo<Outcome>& i) { return std::string(i.param.name); });

TEST(GateFirstStart, AnswersReachTheDiskWhenThePopupsEndAndWhenTheAppGoesToTheBackground) {
    ConsentServer server;
    Device device;
    GateWorld w(device.root, server.host());
    upToThePopup(w);
    const auto file = device.root / "app" / "stores" / "corEU.json";
    w.answer("int_agree=1; int_iba=1; int_coppa=1; goto=game;");
    // The phone may end the app at any moment from now on: the answers are on the disk already.
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_NE(fixtureOf(file).find("int_coppa"), std::string::npos);
    ASSERT_TRUE(w.tickUntil([&] { return w.inGame(); }));
    w.answer("int_coppa_wr=1; save=1;");
    // No frame runs between the answer and the read below, so the new value has to be written
    // within these calls. The first answers had no int_coppa_wr, so finding it can't be a
    // leftover.
    w.game.background();
    EXPECT_NE(fixtureOf(file).find("int_coppa_wr"), std::string::npos);
}

TEST(GateFirstStart, LimitedAdTrackingTurnsInterestBasedAdsOff) {
    ConsentServer server;
    Device device;
    GateWorld w(device.root, server.host());
    // The second argument is the limit flag. It overrules the player's choice: the answer below
    // says int_iba=1, yet 0 is stored, while the id itself is still handed over.
    w.adId().setIdentifier("id-1", true);
    upToThePopup(w);
    w.answer("int_agree=1; int_iba=1; goto=game;");
    ASSERT_TRUE(w.tickUntil([&] { return w.inGame(); }));
    EXPECT_EQ(w.intValue("int_iba"), 0);
    EXPECT_FALSE(w.gateClip->isIBA());
    EXPECT_EQ(w.gateClip->advertiserId(), "id-1");
}

TEST(GateFirstStart, NoAnswerBy150TicksRunsTheOfflineDefaultAndIgnoresALateAnswer) {
    ConsentServer server;
    // The held body is the normal first script, so if it were taken late, a popup would show.
    server.setScript({.status = 200, .body = fixture("first_start.txt"), .stall = true});
    Device device;
    GateWorld w(device.root, server.host());
    w.start();
    w.tick(1);  // the gate's start
    ASSERT_TRUE(w.tickUntil([&] { return w.running() && w.library().waitCount() > 0; }, 5));
    while (w.library().waitCount() < com::privacy::PrivacyPolicy::POPUP_REQUST_DELAY) w.tick();
    // The limit itself still counts as waiting: at a count of 150 nothing is taken, and the next
    // tick brings in the offline script.
    EXPECT_FALSE(w.library().takenScript().has_value());
    EXPECT_FALSE(w.gateClip->isInit());
    w.tick();  // the 151st tick
    ASSERT_TRUE(w.library().takenScript().has_value());
    EXPECT_NE(w.library().takenScript()->find("goto=game"), std::string::npos);
    ASSERT_TRUE(w.tickUntil([&] { return w.inGame(); }));
    EXPECT_FALSE(w.intValue("int_agree").has_value());
    EXPECT_EQ(w.intValue("int_iba"), 1);
    // Released only once the game is running, then given 60 frames to arrive, so that the checks
    // below really meet a late answer.
    server.release();
    w.tick(60);
    EXPECT_TRUE(w.bar->visible());  // the late script was not taken
    EXPECT_FALSE(w.interpreter().popupShown());
    EXPECT_EQ(server.callbacks(), 0);  // a time-out sends no consent record
    EXPECT_EQ(w.acquired, 1);
}

TEST(GateLaterStart, StoredAgreementRunsTheSavedScriptWithoutAskingTheServer) {
    ConsentServer server;
    Device device;
    {
        // The inner scope destroys the first world, and with it the gate's state, before the
        // second is built. Only the device folder and the server live on.
        GateWorld first(device.root, server.host());
        upToThePopup(first);
        first.answer("int_agree=1; int_iba=1; int_coppa=1; goto=game;");
        // Waiting for int_callback to reach 0 matters: left at 1, the record would still be due
        // and the second start could send it again.
        ASSERT_TRUE(first.tickUntil([&] {
            return first.inGame() && server.callbacks() == 1 && first.intValue("int_callback") == 0;
        }));
        first.tick(10);
    }
    const int scriptRequests = server.scriptRequests();
    const int callbacks = server.callbacks();
    GateWorld second(device.root, server.host());
    second.start();
    ASSERT_TRUE(second.tickUntil([&] { return second.inGame(); }));
    second.tick(30);
    EXPECT_EQ(server.scriptRequests(), scriptRequests);
    EXPECT_FALSE(second.interpreter().popupShown());
    EXPECT_TRUE(second.bar->visible());
    // The second start gets no answer from a player, so this flag can only come from the first
    // start's stored int_coppa=1.
    EXPECT_TRUE(second.gateClip->isCoppa());
    EXPECT_EQ(server.callbacks(), callbacks);  // nothing due: int_callback went to 0 after the first one
    EXPECT_EQ(second.acquired, 1);
    EXPECT_EQ(second.library().btnMainConsent()->scaleX(), 1);  // int_btn_consent
}

TEST(GateSettings, ReentryGivesARepeatPassWithoutACallback) {
    ConsentServer server;
    Device device;
    GateWorld w(device.root, server.host());
    upToThePopup(w);
    w.answer("int_agree=1; int_iba=1; goto=game;");
    ASSERT_TRUE(w.tickUntil(
        [&] { return w.inGame() && server.callbacks() == 1 && w.intValue("int_callback") == 0; }));
    const int passes = w.gateClip->passes();
    EXPECT_TRUE(w.gateClip->isIBA());

    w.interpreter().showSettings();
    ASSERT_TRUE(w.interpreter().popupShown());
    w.answer("int_iba=0; goto=game;");
    // inGame() is already true from the first pass and would end the wait at once, so the pass
    // counter shows when the repeat is done.
    ASSERT_TRUE(w.tickUntil([&] { return w.gateClip->passes() > passes; }));
    w.tick(30);
    EXPECT_FALSE(w.gateClip->isIBA());
    EXPECT_TRUE(w.gateClip->isInit());
    // A repeat pass updates the consent flags but must not repeat the one-time work: the acquire
    // signal, the scan and the watcher each stay at 1.
    EXPECT_EQ(w.acquired, 1);
    EXPECT_EQ(w.scans, 1);
    EXPECT_EQ(w.watchers, 1);
    EXPECT_EQ(w.preloaderActive, 0);
    EXPECT_EQ(server.callbacks(), 1);
}

TEST(GateSettings, ReentryWithFundingChoiceReopensTheFormAndReloadsTheRights) {
    ConsentServer server;
    Device device;
    GateWorld w(device.root, server.host());
    upToThePopup(w);
    w.answer("int_agree=1; int_iba=1; int_fundingchoice=1; goto=game;");
    ASSERT_TRUE(w.tickUntil([&] { return w.inGame(); }));
    const int passes = w.gateClip->passes();
    w.interpreter().showSettings();
    // The count runs over the whole world: the first start showed the form once, so 2 means the
    // settings opened it again.
    ASSERT_TRUE(w.tickUntil([&] { return w.form().formsShown() == 2; }));
    w.tick(30);
    EXPECT_EQ(w.gateClip->passes(), passes);  // the gate is not involved
    EXPECT_EQ(w.acquired, 1);
}

}  // namespace
}  // namespace gate_test
