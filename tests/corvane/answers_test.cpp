// What the kit does with the kit server's answers, and that a failed or hostile answer is logged and
// survived: the kit goes on and its next request is answered as usual.
#include <gtest/gtest.h>

#include "com/corvane/interstitial_ads.h"
#include "com/corvane/more_games_app.h"
#include "com/corvane/utils/answer.h"
#include "kit_world.h"

namespace {

using com::corvane::AnswerLimits;
using com::corvane::CorVane;
using kit_test::KitWorld;

// No reply is set here, so the server answers with its fixture. Other tests in this file recognise
// that same answer by master id 4711 and campaign 41.
TEST(KitAnswers, AuthAnswerFillsTheKit) {
    KitWorld w;
    w.start();
    EXPECT_EQ(CorVane::getAuthLoaded(), 1);
    EXPECT_EQ(CorVane::masterId(), 4711);
    EXPECT_EQ(CorVane::bannerVersion(), 2);
    EXPECT_EQ(CorVane::bannerAlignment(), 1);
    EXPECT_EQ(CorVane::imageH(), "bg_h_780x300.png");
    EXPECT_EQ(CorVane::imageV(), "bg_v_300x780.png");
    ASSERT_TRUE(CorVane::dataNextLoaded());
    EXPECT_EQ((*CorVane::dataNextLoaded())["games"].size(), 3u);
    EXPECT_TRUE(CorVane::moreGamesEnable());
    EXPECT_EQ(CorVane::moreGameListloaded(), 1);
    EXPECT_EQ(CorVane::moreGamesAppList(), "31_21,31_22");
    EXPECT_EQ(CorVane::moreGamesApp()->displayOrder(), (std::vector<std::string>{"31_21", "31_22"}));
    ASSERT_TRUE(CorVane::interstitial()->DATA());
    EXPECT_EQ(CorVane::interstitial()->currentGame()["campaign_id"], "41");
}

// Later answers in the run: a rejected one still sets master_id, an alignment of 0 keeps the last one, a
// more-apps total of 0 disables and closes the panel.
TEST(KitAnswers, RulesOfLaterAuthAnswers) {
    KitWorld w;
    w.start();
    int dismissed = 0;
    CorVane::DISPACHER().addListener(CorVane::MOREAPPS_DISMISSED, {}, "",
                                     [&](stage::Event&) { ++dismissed; });
    // The panel is marked open by hand so that the total of 0 below has something to close. The
    // listener added above then counts one dismissal, which shows that closing the panel also
    // sends the event.
    CorVane::setPanelOpenForTest(true);

    // The order matters: the new reply must be in place before the request, the 6100 ms must pass
    // the kit's throttle, and only then does a network change make it ask again. Settling lets the
    // answer arrive before the caller checks it.
    auto again = [&](const std::string& body) {
        w.server.reply("getAuth/index", {.body = body});
        w.wait(6100);
        w.networkChange();
        w.settle();
    };
    again(
        R"({"success":true,"master_id":5,"banner_align":0,"banner_version":0,"moreapps":{"total":0,"games":[]}})");
    EXPECT_EQ(CorVane::bannerAlignment(), 1) << "a 0 from the server keeps the alignment";
    // The version follows the same rule as the alignment: the 0 in this answer leaves the 2 that
    // the first one brought.
    EXPECT_EQ(CorVane::bannerVersion(), 2);
    EXPECT_FALSE(CorVane::moreGamesEnable());
    EXPECT_FALSE(CorVane::panelOpen());
    EXPECT_EQ(dismissed, 1);

    // The alignment of -1 is a value an accepted answer may set, as the last step of this test
    // shows, so finding 1 afterwards proves the rejection and not a bad number. The id 77.9 loses
    // its fraction and becomes 77.
    again(R"({"success":false,"master_id":77.9,"banner_align":-1})");
    EXPECT_EQ(CorVane::masterId(), 77) << "kept although the answer was rejected";
    EXPECT_EQ(CorVane::bannerAlignment(), 1) << "nothing else of a rejected answer is used";
    EXPECT_EQ(CorVane::testEventText(), "[CorVane] Cant't load the CorVane API. Put a correct game key.");
    // The id kept from the rejected answer is used in later requests, here as master_id=77. The
    // campaign id is given as a text and the game id as a number, and both must come out as plain
    // digits.
    CorVane::reportCarouselImpression({{"campaign_id", "3"}, {"game_id", 4}});
    w.settle();
    EXPECT_EQ(w.server.lines("sendData/impression").back(),
              kit_test::line("sendData/impression&id_campaign=3&master_id=77&device_id=track-1&game_id=4"));

    // An id that can't be read replaces the 77 with 0; unlike a 0 alignment, it does not keep the
    // last value.
    again(R"({"master_id":"abc"})");
    EXPECT_EQ(CorVane::masterId(), 0) << "not a number";
    // Unlike 0, a negative alignment is a value of its own and is taken over.
    again(R"({"success":true,"master_id":1,"banner_align":-1,"banner_version":1})");
    EXPECT_EQ(CorVane::bannerAlignment(), -1);
    EXPECT_EQ(CorVane::bannerVersion(), 1);
}

// What the game reads to tell "the server has no games" from "the server was never reached": only a list that
// came, empty, counts as the first; an answer with games, or none at all, does not.
TEST(KitAnswers, AnsweredWithoutGamesOnlyWhenTheServersListCameEmpty) {
    struct Case {
        const char* name;
        int status;
        const char* body;  // nullptr: the fixture's answer, which has games
        bool withoutGames;
    } cases[] = {
        {"a list with games", 200, nullptr, false},
        {"an empty list", 200, R"({"success":true,"master_id":5,"moreapps":{"total":0,"games":[]}})", true},
        {"the server is down", 500, "down", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KitWorld w;
        if (c.body) w.server.reply("getAuth/index", {.status = c.status, .body = c.body});
        // The kit is reached through static calls, so this also checks that the true left by the
        // empty-list case has not carried over into the next world.
        EXPECT_FALSE(CorVane::answeredWithoutGames()) << "before the kit starts";
        w.start();
        EXPECT_EQ(CorVane::answeredWithoutGames(), c.withoutGames);
    }
}

TEST(KitAnswers, CampaignAndImpressionAnswers) {
    KitWorld w;
    w.start();
    // This answer has a total but no list of games, which is what gets it refused. The second
    // answer below has the same total of 0 with an empty list and is kept, so the list decides and
    // not the total.
    w.server.reply("campaign/view", {.body = R"({"total":0})"});
    CorVane::show("horizontal", 0, 0, 780, 300, w.root, 20, 20, 742, 264);
    // The banner is built 100 ms after show, so 150 ms takes the kit past that point, and settling
    // then brings in the campaign answer.
    w.wait(150);
    w.settle();
    EXPECT_EQ(CorVane::testEventText(), "[CorVane] CorVane.getCampaign: {\"total\":0}");
    EXPECT_FALSE(CorVane::dataNextLoaded()) << "the auth list was shown, the rejected one not kept";
    w.server.reply("campaign/view", {.body = R"({"total":0,"games":[]})"});
    CorVane::show("horizontal", 0, 0, 780, 300, w.root, 20, 20, 742, 264);
    w.wait(150);
    w.settle();
    ASSERT_TRUE(CorVane::dataNextLoaded()) << "an empty list counts";

    // A refused impression keeps the template there is.
    w.server.reply("sendData/interstitialImpression",
                   {.body = R"({"result":"no","interstitials":{"games":[{"campaign_id":"99"}]}})"});
    CorVane::showInterstitialAds(w.root);
    w.settle();
    EXPECT_EQ((*CorVane::interstitial()->DATA())["games"][0]["campaign_id"], "41");
}

// Transport failures and answers that are no answers: each is logged, nothing changes, and the kit's next
// request works.
TEST(KitAnswers, FailuresAreLoggedAndSurvived) {
    struct Case {
        const char* name;
        kit_test::Reply reply;
        // When set, the reply is not used: the kit is pointed at a server that drops its
        // connections.
        bool viaReset;
        // How the logged text goes on after "[CorVane] getAuth: ". It is empty for the reset,
        // where the test asks only that a failure of this request was logged.
        const char* logged;
    };
    const Case cases[] = {
        {"404", {.status = 404, .body = "no such page"}, false, "HTTP status 404"},
        {"500", {.status = 500, .body = "{}"}, false, "HTTP status 500"},
        {"reset", {}, true, ""},
        {"garbage", {.body = "<html>\x01\xff"}, false, "answer is not JSON"},
        {"oversized",
         {.body = std::string(AnswerLimits::kMaxAnswerBytes + 10, ' ')},
         false,
         "response larger than"},
        {"too deep",
         {.body = std::string(100, '[') + std::string(100, ']')},
         false,
         "answer nested deeper than 16"},
        {"long list",
         {.body = R"({"success":true,"moreapps":{"total":1,"games":[)" +
                  [] {
                      // Joins 300 empty objects with commas. The answer around them is well formed
                      // and says success, so only the cap of 200 entries can refuse it.
                      std::string s;
                      for (int i = 0; i < 300; ++i) s += (i ? ",{}" : "{}");
                      return s;
                  }() +
                  "]}}"},
         false,
         "answer holds a list of more than 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitWorld w;
        kit_test::ResettingServer resetter;
        if (c.viaReset)
            w.configure(resetter.base());
        else
            w.server.reply("getAuth/index", c.reply);
        // The server or its reply has to be chosen before this, because starting the kit sends the
        // first getAuth request.
        w.start();
        EXPECT_TRUE(CorVane::testEventText().starts_with(std::string("[CorVane] getAuth: ") + c.logged))
            << CorVane::testEventText();
        EXPECT_EQ(CorVane::masterId(), 0);
        EXPECT_FALSE(CorVane::dataNextLoaded());
        EXPECT_FALSE(CorVane::moreGamesEnable());
        if (c.viaReset) {
            // Shows that the failure came from the resetting server and not from a request that
            // was never sent.
            EXPECT_GE(resetter.accepted(), 1);
        }

        // The next network change after the throttle asks again, and a good answer is taken.
        w.configure(w.server.base());
        // The failing reply stays set until it is replaced, so the fixture's answer has to be put
        // back before the kit asks again.
        w.server.reply("getAuth/index", {.body = kit_test::fixture("getAuth_index.json")});
        w.wait(6100);
        w.networkChange();
        w.settle();
        EXPECT_EQ(CorVane::masterId(), 4711);
    }
}

TEST(KitAnswers, ReadingCapsAndNumbers) {
    using nlohmann::json;
    std::string error;
    // The limit itself is allowed: 16 nested lists are read and 17 are refused.
    EXPECT_TRUE(com::corvane::parseAnswer(std::string(16, '[') + std::string(16, ']'), error));
    EXPECT_FALSE(com::corvane::parseAnswer(std::string(17, '[') + std::string(17, ']'), error));
    EXPECT_TRUE(com::corvane::parseAnswer(R"({"a":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})", error))
        << "brackets in texts do not count";
    EXPECT_FALSE(com::corvane::parseAnswer(json{{"a", std::string(5000, 'x')}}.dump(), error));
    EXPECT_EQ(error, "answer holds a text longer than 4096 bytes");

    struct N {
        json v;
        int out;
    };
    // Fractions are cut towards zero, so -3.9 gives -3. A text is read up to the first character
    // that can't belong to a whole number, so "12.7x" gives 12 and "x" gives 0. A number too large
    // for an int is held at the maximum instead of overflowing, and null or a list counts as 0.
    for (const N& n : {N{3.9, 3}, N{-3.9, -3}, N{"12", 12}, N{"12.7x", 12}, N{"x", 0}, N{nullptr, 0},
                       N{1e30, INT32_MAX}, N{json::array(), 0}})
        EXPECT_EQ(com::corvane::toInt(n.v), n.out) << n.v.dump();
    // The smaller of the total and the list's length wins: a total of 2 takes two of three games,
    // and a total of 9 takes the one there is.
    EXPECT_EQ(com::corvane::firstGames(json::parse(R"({"total":2,"games":[1,2,3]})")).size(), 2u);
    EXPECT_EQ(com::corvane::firstGames(json::parse(R"({"total":9,"games":[1]})")).size(), 1u);
}

}  // namespace
