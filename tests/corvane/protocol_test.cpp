// The kit's requests as the kit server receives them: every route's exact request line, in the order the
// game's screens trigger them, and how the consent rights change what is sent.
#include <gtest/gtest.h>

#include "com/corvane/interstitial_ads.h"
#include "com/corvane/more_games_app.h"
#include "com/corvane/storage_installed_games.h"
#include "com/corvane/utils/checks.h"
#include "com/corvane/utils/path.h"
#include "kit_world.h"
#include "platform/http.h"

namespace {

using com::corvane::CorVane;
using kit_test::KitWorld;
using kit_test::kKey;
using kit_test::line;

// Walks one run through the kit's nine routes and compares the server's log with a full list. The
// settle after each trigger makes that possible: it lets one request land before the next is
// caused, so the log has a single valid order.
TEST(KitRoutes, EveryRouteSendsItsParametersInOrder) {
    KitWorld w;
    // Set before start(), because the first authentication already carries the age. Runs that set
    // no rating send age=T, so PG in three of the expected lines proves this value travelled.
    w.consent->rating = "PG";
    std::vector<std::string> events;
    // The listeners go on before start() and share one list, so the comparison at the end checks
    // the order of the events as well as their presence.
    for (const char* type : {CorVane::MOREAPPS_CLICKED, CorVane::BANNER_CLICKED,
                             CorVane::INTERSTITIAL_CLICKED, CorVane::INTERSTITIAL_DISPLAYED})
        CorVane::DISPACHER().addListener(type, {}, "", [&](stage::Event& e) { events.push_back(e.type); });
    w.start();
    // The tail shared by the more-apps routes and the banner impressions. The interstitial lines
    // put master_id and device_id in other places, so they are spelled out whole below.
    const std::string ids = "&master_id=4711&device_id=track-1";

    CorVane::showMoreGamesApp(w.root);
    w.settle();
    // Row 0 is the first key of the list, 31_21, which is why the click is expected with
    // id_campaign=31 and game_id=21.
    CorVane::moreGamesApp()->tapRow(0);
    w.settle();
    CorVane::showInterstitialAds(w.root);
    w.settle();
    CorVane::interstitial()->pressCreative();
    w.settle();
    // After the root come the inner box, 742 x 264 at 20,20, and the thumb size 242; before it the
    // banner's own 780 x 300.
    CorVane::show("horizontal", 0, 0, 780, 300, w.root, 20, 20, 742, 264, 242);
    // The banner is built a moment after show(), so the clock has to move on before dataLoaded()
    // can be relied on below.
    w.wait(150);
    w.settle();
    // Must be an ASSERT: the following lines dereference the result, and an EXPECT would carry on
    // into a null.
    ASSERT_TRUE(CorVane::dataLoaded());
    CorVane::reportBannerImpression(*CorVane::dataLoaded());
    w.settle();  // one at a time, so the server sees them in this order
    // Entry 1 is campaign 7, game 22. Entry 0 (7_21) is reported by the carousel itself, so
    // reporting it here would make two identical lines and break the count of one below.
    CorVane::reportCarouselImpression((*CorVane::dataLoaded())["games"][1]);
    w.settle();
    CorVane::bannerClick({"21", "7", "https://store.example/app/pancake", CorVane::masterId()});
    w.settle();

    // The two interstitial lines are alike up to device_id, but only the impression adds age and
    // installed_games. The click's line has no parameters since its values travel in the POST
    // body.
    const std::vector<std::string> expected{
        line("getAuth/index&key=" + kKey +
             "&install=true&udid=track-1&instantiate=true&installed_games=" + kKey + "&age=PG"),
        line("sendData/moreappsImpression&id_campaigns=31_21,31_22" + ids),
        line("sendData/moreappsClick&id_campaign=31&game_id=21" + ids),
        line("sendData/"
             "interstitialImpression&id_campaign=41&master_id=4711&interstitial_creative_id=9&game_id=23"
             "&key=" +
             kKey + "&device_id=track-1&age=PG&installed_games=" + kKey),
        line("sendData/"
             "interstitialClick&id_campaign=41&master_id=4711&interstitial_creative_id=9&game_id=23&key=" +
             kKey + "&device_id=track-1"),
        line("campaign/view&key=" + kKey + "&installed_games=" + kKey + "&age=PG"),
        line("sendData/impression&id_campaigns=7_21,7_22,8_23" + ids),
        line("sendData/impression&id_campaign=7" + ids + "&game_id=22"),
        line("sendData/click", "POST"),
    };
    // The banner's pictures load beside these, in no fixed order; only the kit routes are compared. The
    // carousel's first impression goes out in the same moment as campaign/view, so it is checked apart.
    const std::string firstEntry = line("sendData/impression&id_campaign=7" + ids + "&game_id=21");
    std::vector<std::string> routes;
    int firstEntryReports = 0;
    for (const auto& l : w.server.lines()) {
        // This test has to come first: the carousel's line also contains "/index.php?r=" and would
        // otherwise land in routes at a place that varies from run to run.
        if (l == firstEntry)
            ++firstEntryReports;
        else if (l.find("/index.php?r=") != std::string::npos)
            routes.push_back(l);
    }
    EXPECT_EQ(firstEntryReports, 1);
    EXPECT_EQ(routes, expected);
    // One body for the whole walk. It carries the four values of the bannerClick record, with the
    // address left out and the device id added.
    EXPECT_EQ(w.server.bodies(),
              std::vector<std::string>{"id_game=21&device_id=track-1&creative_id=7&master_id=4711"});
    EXPECT_EQ(events, (std::vector<std::string>{"moreAppsClicked", "interstitialDisplayed",
                                                "interstitialClicked", "bannerClicked"}));
    // The row tap, the creative and the banner click, in that order; the first and last lead to
    // the same page, so a repeated address is opened again.
    EXPECT_EQ(w.opened(), (std::vector<std::string>{"https://store.example/app/pancake",
                                                    "https://store.example/app/icecream",
                                                    "https://store.example/app/pancake"}));
    // The accepted impression's template waited for the interstitial to leave before it was laid out.
    EXPECT_EQ(CorVane::interstitial()->currentGame()["campaign_id"], "42");
    // The banner shown came from the auth answer; campaign/view's list waits for the next show.
    EXPECT_EQ((*CorVane::dataNextLoaded())["games"][0]["game_id"], "24");
}

// With the more-apps list missing from the auth answer, the panel asks for it itself.
TEST(KitRoutes, MoreAppsListIsAskedForWhenAuthGaveNone) {
    KitWorld w;
    // The answer says success:false and has no list, yet its master_id is still taken: the
    // impression at the end is sent with 12.
    w.server.reply("getAuth/index", {.body = R"({"success":false,"master_id":12})"});
    w.start();
    CorVane::showMoreGamesApp(w.root);  // before the 1.5 s tick: not yet
    // 1600 ms passes the 1.5 s tick. The tap before it sent nothing, so exactly one viewMoreapps
    // line is expected from two taps.
    w.wait(1600);
    CorVane::showMoreGamesApp(w.root);
    w.settle();
    EXPECT_EQ(w.server.lines("campaign/viewMoreapps"),
              std::vector<std::string>{
                  line("campaign/viewMoreapps&key=" + kKey + "&installed_games=" + kKey + "&age=T")});
    EXPECT_TRUE(CorVane::moreGamesEnable()) << "the list enables the panel for the next tap";
    // The list's arrival only enables the panel; the tap that asked for it does not open it later.
    // A third tap is needed, and that one sends the impression.
    EXPECT_FALSE(CorVane::panelOpen());
    EXPECT_EQ(CorVane::moreGamesAppList(), "32_24,32_21");
    CorVane::showMoreGamesApp(w.root);
    w.settle();
    EXPECT_TRUE(CorVane::panelOpen());
    EXPECT_EQ(
        w.server.lines("sendData/moreappsImpression"),
        std::vector<std::string>{line("sendData/moreappsImpression&id_campaigns=32_24,32_21&master_id=12"
                                      "&device_id=track-1")});
}

// What each consent right lets out: the stored device id (storage), the list (create, select) and the
// tracking id (measure).
TEST(KitRoutes, ConsentRightsShapeWhatIsSent) {
    // The first five fields after the name are the consent given, the last four what is expected:
    // the install and udid parameters, the installed list and whether a UDID entry was stored.
    struct Case {
        const char* name;
        bool storage, create, select, measure;
        std::optional<std::string> tracking;
        const char* install;
        const char* udid;
        std::string installed;
        bool udidStored;
    };
    // Three outcomes are easily confused. A withheld id or list is sent as the word null, while
    // select without create sends an empty value, because there is a list but nothing in it.
    // Without storage the tracking id still goes out, but install turns false and no UDID is kept.
    const Case cases[] = {
        {"every right", true, true, true, true, "track-1", "true", "track-1", kKey, true},
        {"no storage", false, true, true, true, "track-1", "false", "track-1", kKey, false},
        {"no measure", true, true, true, false, "track-1", "true", "null", kKey, true},
        {"no tracking id", true, true, true, true, std::nullopt, "true", "null", kKey, true},
        {"no select", true, true, false, true, "track-1", "true", "track-1", "null", true},
        {"select without create: an empty list", true, false, true, true, "track-1", "true", "track-1", "",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row, since install=true in one row requires that no earlier row
        // left its mark in storage.
        KitWorld w;
        *w.consent = {};
        w.consent->storage = c.storage;
        w.consent->create = c.create;
        w.consent->select = c.select;
        w.consent->measure = c.measure;
        w.consent->tracking = c.tracking;
        w.start();
        CorVane::show("vertical", 0, 0, 300, 780, w.root, 18, 28, 264, 742, 242);
        w.wait(150);
        w.settle();
        // The 5 differs on purpose from the 4711 of the auth answer: the body must carry the
        // master id of the clicked record, not the current one.
        CorVane::bannerClick({"21", "7", "https://store.example/app/pancake", 5});
        w.settle();
        EXPECT_EQ(w.server.lines("getAuth/index"),
                  std::vector<std::string>{
                      line("getAuth/index&key=" + kKey + "&install=" + c.install + "&udid=" + c.udid +
                           "&instantiate=true&installed_games=" + c.installed + "&age=T")});
        EXPECT_EQ(w.server.lines("campaign/view"),
                  std::vector<std::string>{
                      line("campaign/view&key=" + kKey + "&installed_games=" + c.installed + "&age=T")});
        EXPECT_EQ(w.server.bodies(), std::vector<std::string>{std::string("id_game=21&device_id=") + c.udid +
                                                              "&creative_id=7&master_id=5"});
        const auto data = w.storage().store(CorVane::DATA_STORE);
        // Storing follows the storage right alone. With no measure right the udid is sent as null,
        // yet the entry exists.
        EXPECT_EQ(data->has("UDID"), c.udidStored);
    }
}

// "install" is true only for the first authentication of the first run that may store.
TEST(KitRoutes, InstallIsTrueOnceAcrossRuns) {
    // Both runs share this folder, which is how the second knows of the first. The process id
    // keeps test processes running side by side out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("kit_runs_" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an aborted run could hold a finished install and
    // turn the first "true" into "fals".
    std::filesystem::remove_all(root);
    std::vector<std::string> installs;
    // "&install=" is 9 characters long and the next 4 are taken, so false reads as "fals". The
    // equals sign keeps "&installed_games=" from matching.
    auto installOf = [](const std::string& l) { return l.substr(l.find("&install=") + 9, 4); };
    for (int run = 0; run < 2; ++run) {
        KitWorld w(root);
        w.start();
        // Passes the 6 s authentication throttle, so the network change sends a second request.
        // Two runs with two requests each give the four values expected.
        w.wait(6100);
        w.networkChange();
        w.settle();
        for (const auto& l : w.server.lines("getAuth/index")) installs.push_back(installOf(l));
    }
    std::filesystem::remove_all(root);
    EXPECT_EQ(installs, (std::vector<std::string>{"true", "fals", "fals", "fals"}));
}

// Values from the server and other apps' files cannot change what the address says.
TEST(KitRoutes, ValuesAreEncodedAndCommasKept) {
    KitWorld w;
    w.consent->rating = "PG 13&x=1";
    w.consent->tracking = "id#1\r\nHost: x";
    // Written before start(), which sends the list at once. Each entry is encoded by itself and
    // the commas between them stay, so "x&y=z" becomes x%26y%3Dz and cannot add a parameter.
    w.storage().store("halvora.installedList")->set("list", "x&y=z,abc");
    w.start();
    EXPECT_EQ(w.server.lines("getAuth/index"),
              std::vector<std::string>{line("getAuth/index&key=" + kKey +
                                            "&install=true&udid=id%231%0D%0AHost%3A%20x&instantiate=true"
                                            "&installed_games=abc,x%26y%3Dz," +
                                            kKey + "&age=PG%2013%26x%3D1")});

    const com::corvane::Path path("https://kit.example");
    EXPECT_EQ(path.url(), "https://kit.example/index.php?r=");
    // The slash between folders is kept, while ? and # are encoded; left as they are, they would
    // end the path and start a query or a fragment.
    EXPECT_EQ(path.icon("icons/a b?.png#x"), "https://kit.example/images/uploads/icons/a%20b%3F.png%23x");
    // A missing value and an empty one stay apart: nullopt is written as null, "" as nothing after
    // the equals sign. The consent cases depend on this difference.
    EXPECT_EQ(path.route("r/x", {{"a", std::nullopt}, {"b", ""}}),
              "https://kit.example/index.php?r=r/x&a=null&b=");
}

TEST(KitRoutes, TheHttpLayerRefusesControlCharactersInAnAddress) {
    EXPECT_TRUE(platform::isHttpUrl("https://kit.example/index.php?r=a&b=1,2"));
    // The explicit length matters for the zero byte: the text before it has 21 characters, so 22
    // keeps it, where a plain C string would end in front of it.
    const std::vector<std::string> bad{
        "https://kit.example/a\x01", "https://kit.example/a\x7f", "https://kit.example/a\tb",
        std::string("https://kit.example/a\0b", 22), "https://kit.example/a b"};
    for (const std::string& url : bad) EXPECT_FALSE(platform::isHttpUrl(url)) << url;
}

}  // namespace

namespace {

// Addresses the server sends are opened only as store pages and fetched only over http(s).
TEST(KitRoutes, StorePagesAndFetchesOnlyByTheirSchemes) {
    using com::corvane::isFetchable;
    using com::corvane::isStorePage;
    // Opening and fetching are judged apart because neither list contains the other: market: may
    // be opened but not fetched, http: fetched but not opened.
    struct Case {
        const char* url;
        bool open, fetch;
    };
    // Schemes match in any letter case. A right scheme is not enough: an address without a host,
    // or with a line break in it, fails both checks.
    const Case cases[] = {
        {"https://store.example/app/x", true, true},
        {"HTTPS://store.example/app/x", true, true},
        {"market://details?id=com.studio.x", true, false},
        {"itms-apps://itunes.example/app/id1", true, false},
        {"http://store.example/app/x", false, true},
        {"javascript:alert(1)", false, false},
        {"file:///etc/passwd", false, false},
        {"intent://x#Intent;end", false, false},
        {"https://", false, false},
        {"https:///path", false, false},
        {"https://store.example/a\nb", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isStorePage(c.url), c.open) << c.url;
        EXPECT_EQ(isFetchable(c.url), c.fetch) << c.url;
    }

    KitWorld w;
    w.start();
    // The same rule seen from outside: the refused address reaches bannerClick, nothing is opened,
    // and the refusal is left in testEventText.
    CorVane::bannerClick({"21", "7", "javascript:alert(1)", 1});
    w.settle();
    EXPECT_TRUE(w.opened().empty());
    EXPECT_EQ(CorVane::testEventText(), "[CorVane] refused store page 'javascript:alert(1)'");
    EXPECT_EQ(w.server.lines("sendData/click").size(), 1u) << "the click is still reported";
}

// The more-games keys name cache folders: two plain numbers, rebuilt from what was parsed.
TEST(KitRoutes, MoreAppsKeysAreTwoPlainNumbers) {
    using com::corvane::parseListKey;
    EXPECT_EQ(parseListKey("31_21")->text(), "31_21");
    // The text is rebuilt from the parsed numbers, so leading zeros vanish and 007_2 and 7_2 name
    // the same folder.
    EXPECT_EQ(parseListKey("007_2")->text(), "7_2");
    // The last entry has 19 digits and would still fit a signed 64-bit integer, so the accepted
    // length is shorter than what that type could hold.
    for (const char* bad : {"", "_", "31_", "_21", "31-21", "../1_2", "1_2/..", "1_2_3", "-1_2", "1 _2",
                            "1e3_2", "1234567890123456789_1"})
        EXPECT_FALSE(parseListKey(bad)) << bad;

    KitWorld w;
    w.server.reply(
        "getAuth/index",
        {.body = R"({"success":true,"moreapps":{"total":4,"games":[{"campaign_id":"../..","id_game":"1"},
                       {"campaign_id":5,"id_game":"x/y"},{"campaign_id":"05","id_game":6},{"campaign_id":7.5,"id_game":1}]}})"});
    w.start();
    // Of four games one is left. "../.." and "x/y" are not numbers and 7.5 is not whole, while
    // "05" with 6 becomes 5_6: strings and JSON numbers are both read. A bad entry is dropped
    // without losing the rest.
    EXPECT_EQ(CorVane::moreGamesApp()->displayOrder(), std::vector<std::string>{"5_6"});
}

}  // namespace
