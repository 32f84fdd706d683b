// The privacy text: cleaning, its cache record, and the viewer fed by the consent server.
#include "com/privacy/privacy_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gate/gate_world.h"
#include "localization/localization_gametitle.h"

namespace gate_test {
namespace {

using com::privacy::PrivacyPolicy;

TEST(PrivacyCleaning, ThinsAtMost500OfEachOutAndKeepsTheBody) {
    std::string spaces;
    for (int i = 0; i < 600; ++i) spaces += "a  ";
    const std::string cleaned = com::privacy::cleanPrivacyPage(spaces);
    // 500 double spaces become one space each, the last 100 stay.
    EXPECT_EQ(cleaned.size(), spaces.size() - 500);
    EXPECT_EQ(cleaned.substr(0, 6), "a a a ");
    EXPECT_EQ(com::privacy::cleanPrivacyPage("<head>x</head><body>text</body><footer>"), "<body>text</body>");
    EXPECT_EQ(com::privacy::cleanPrivacyPage("<head>x</head><body>text to the end"), "<body>text to the end");
    EXPECT_EQ(com::privacy::cleanPrivacyPage("front text</body>tail"), "front text</body>");
    // What was spacing between two words stays a space: no two words ever run together.
    EXPECT_EQ(com::privacy::cleanPrivacyPage("a<br /><br />b<br />c\td"), "a b c d");
    const auto lines =
        com::privacy::htmlToLines(com::privacy::cleanPrivacyPage("<p>sell them.  We make</p>"), 80);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "sell them. We make");
}

TEST(PrivacyCache, LengthPrefixedRecord) {
    const auto record = com::privacy::encodeLengthPrefixed("héllo");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->size(), 8u);
    EXPECT_EQ(com::privacy::decodeLengthPrefixed(*record), "héllo");
    EXPECT_FALSE(com::privacy::decodeLengthPrefixed(record->substr(0, 5)));
    EXPECT_FALSE(com::privacy::decodeLengthPrefixed(*record + "x"));
    EXPECT_FALSE(com::privacy::decodeLengthPrefixed("\x01"));
    EXPECT_FALSE(com::privacy::encodeLengthPrefixed(std::string(70000, 'a')));
}

TEST(PrivacyText, LinesWithoutMarkup) {
    const auto lines = com::privacy::htmlToLines(
        "<h1>Title</h1><p>one &amp; two&#33;</p><script>x()</script>"
        "<p>a b c d e f</p>",
        5);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Title");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "one &");
    EXPECT_EQ(lines[3], "two!");
    for (const auto& l : lines) EXPECT_EQ(l.find("x()"), std::string::npos);
}

// The game started against the consent server, up to the privacy text put into the viewer.
struct WithPrivacyText : ::testing::Test {
    ConsentServer server;
    Device device;
    GateWorld w{device.root, server.host()};
    void SetUp() override {
        w.start();
        ASSERT_TRUE(w.tickUntil([&] { return w.running() && !w.library().privacyHtml().empty(); }));
    }
};

TEST_F(WithPrivacyText, TheViewerShowsTheCleanedPageCachesItAndScrollsBetweenItsLimits) {
    auto& p = w.library();
    EXPECT_EQ(p.privacyHtml().rfind("<body>", 0), 0u);
    EXPECT_EQ(p.privacyHtml().find("<title>"), std::string::npos);
    EXPECT_EQ(p.textY(), -340);
    EXPECT_LT(p.bottomLimit(), p.topLimit());
    const auto cache = device.root / "app" / "privacyPolicyHalvora" / "privacypolicy.ptx";
    ASSERT_TRUE(std::filesystem::exists(cache));

    p.show(w.root.get());
    ASSERT_TRUE(p.shown());
    EXPECT_TRUE(p.find("btnScroll")->visible()) << "a text to scroll shows its thumb";
    // Drag the text far up, then far down: it stops at its limits and the thumb stays on its track.
    const stage::Point middle{640, 400};
    w.game.press(middle);
    for (int i = 0; i < 30; ++i) w.game.move({640, 400.0 - 200 * i});
    w.game.release({640, -5000});
    EXPECT_EQ(p.textY(), p.bottomLimit());
    EXPECT_NEAR(p.thumbY(), 295, 1e-6);
    w.game.press(middle);
    for (int i = 0; i < 30; ++i) w.game.move({640, 400.0 + 200 * i});
    w.game.release({640, 6000});
    EXPECT_EQ(p.textY(), p.topLimit());
    EXPECT_NEAR(p.thumbY(), -260, 1e-6);
    // The close button closes it.
    const stage::Rect close = p.find("btnClose")->stageBounds();
    w.game.tap(stage::Point{close.x + close.w / 2, close.y + close.h / 2});
    EXPECT_FALSE(p.shown());

    // The next start shows the cached text before any answer.
    server.setPrivacy({.status = 404, .body = "gone"});
    GateWorld again(device.root, server.host());
    again.start();
    ASSERT_TRUE(again.tickUntil([&] { return again.running(); }));
    EXPECT_GT(again.library().privacyHtml().size(), PrivacyPolicy::MIN_TEXT_LEN);
}

// A parent with a mouse scrolls the text with the wheel, a click on the scroll bar's track or the thumb
// dragged along it; each stops at the text's limits, and nothing beneath the viewer hears the wheel.
TEST_F(WithPrivacyText, AMouseScrollsTheViewerWithTheWheelAndTheScrollBar) {
    auto& p = w.library();
    p.show(w.root.get());
    ASSERT_TRUE(p.shown());
    int heardBeneath = 0;
    w.game.stage().addListener(stage::events::MOUSE_WHEEL, {}, "beneath",
                               [&](stage::Event&) { ++heardBeneath; });
    const stage::Point overText{640, 400};
    const double start = p.textY();

    // The wheel turned towards the player brings later lines up, a few lines a notch.
    w.game.wheel(overText, -1);
    const double oneNotch = start - p.textY();
    EXPECT_GT(oneNotch, 40) << "one notch moves more than a line";
    EXPECT_LT(oneNotch, 200) << "one notch moves less than half the panel";
    for (int i = 0; i < 400; ++i) w.game.wheel(overText, -1);
    EXPECT_EQ(p.textY(), p.bottomLimit());
    EXPECT_NEAR(p.thumbY(), 295, 1e-6);
    for (int i = 0; i < 400; ++i) w.game.wheel(overText, 2);
    EXPECT_EQ(p.textY(), p.topLimit());
    EXPECT_NEAR(p.thumbY(), -260, 1e-6);
    EXPECT_EQ(heardBeneath, 0) << "the game beneath the viewer scrolled too";

    // A click on the track puts the thumb there (held at the track's ends); the text goes with it.
    const auto onTrack = [&](double viewerY) { return p.localToGlobal({495, viewerY}); };
    struct Tap {
        double at;     // on the track, in the viewer's space
        double thumb;  // where the thumb stands after it
    };
    for (const Tap t : {Tap{0, 0}, Tap{250, 250}, Tap{-200, -200}, Tap{300, 295}, Tap{-300, -260}}) {
        SCOPED_TRACE(t.at);
        w.game.tap(onTrack(t.at));
        EXPECT_NEAR(p.thumbY(), t.thumb, 1);
        EXPECT_GE(p.textY(), p.bottomLimit());
        EXPECT_LE(p.textY(), p.topLimit());
    }
    // The thumb pressed and dragged follows the pointer, beyond the track's end too, and stops there.
    w.game.press(onTrack(-260));
    w.game.move(onTrack(0));
    EXPECT_NEAR(p.thumbY(), 0, 1);
    w.game.move(onTrack(900));
    w.game.release(onTrack(900));
    EXPECT_EQ(p.textY(), p.bottomLimit());
    EXPECT_TRUE(p.shown()) << "a click on the scroll bar is no close";
    w.game.stage().removeListener(stage::events::MOUSE_WHEEL, nullptr, "beneath");
}

// At either end of the text the thumb still stands on its track: just above and below it the track shows,
// not the panel's paper, so the scroll bar never reads as a thumb hanging off a too-short track.
TEST_F(WithPrivacyText, TheThumbStaysOnItsTrackAtBothEnds) {
    auto& p = w.library();
    p.show(w.root.get());
    ASSERT_TRUE(p.shown());
    const auto thumb = p.find("btnScroll");
    for (const double notches : {50.0, -50.0}) {
        SCOPED_TRACE(notches);
        for (int i = 0; i < 10; ++i) w.game.wheel({640, 400}, notches);
        const stage::Pixmap shot = w.game.capture();
        ASSERT_FALSE(shot.empty());
        const auto pixel = [&](double x, double y) {
            return shot.at(static_cast<int>(x * shot.width / 1280.0),
                           static_cast<int>(y * shot.height / 768.0));
        };
        const stage::Rect t = thumb->stageBounds();
        const double x = t.x + t.w / 2;
        const uint32_t paper = pixel(x - 60, t.y + t.h / 2);
        EXPECT_NE(pixel(x, t.y - 3), paper) << "above the thumb";
        EXPECT_NE(pixel(x, t.bottom() + 3), paper) << "below the thumb";
    }
}

// The notice the viewer shows without a text, its lines joined; each line must fit the panel's width whole,
// or a parent reads "lease connect ... Rule" cut at both ends.
std::string shownNotice(PrivacyPolicy& p) {
    std::string joined;
    for (const auto& line : p.textLines()) {
        EXPECT_LE(line->textWidth(), line->boxWidth()) << "\"" << line->text() << "\" is cut";
        joined += (joined.empty() ? "" : " ") + line->text();
    }
    return joined;
}

TEST(PrivacyViewer, AShortPageIsNoTextAndAnErrorPageIsRetriedFiveTimes) {
    ConsentServer server;
    server.setPrivacy({.status = 200, .body = std::string(PrivacyPolicy::MIN_TEXT_LEN - 1, 'a')});
    Device device;
    {
        GateWorld w(device.root, server.host());
        w.start();
        ASSERT_TRUE(w.tickUntil([&] { return server.count("GET /privacy.mobile.html") == 1; }));
        w.tick(300);
        // The answer ended the retries; the viewer asks the player to connect; nothing was cached.
        EXPECT_EQ(server.count("GET /privacy.mobile.html"), 1);
        EXPECT_EQ(shownNotice(w.library()), PrivacyPolicy::TXT_PLEASE_CONNECT);
        // Nothing to scroll: no thumb standing at the foot of its track.
        EXPECT_FALSE(w.library().find("btnScroll")->visible());
        EXPECT_FALSE(
            std::filesystem::exists(device.root / "app" / "privacyPolicyHalvora" / "privacypolicy.ptx"));
    }
    server.setPrivacy({.status = 503, .body = std::string(5000, 'x')});
    GateWorld w(device.root, server.host());
    w.start();
    w.tick(PrivacyPolicy::CALL_TRY_EVERY_SEC * 7);
    EXPECT_EQ(server.count("GET /privacy.mobile.html"), 1 + 1 + PrivacyPolicy::CALL_TRY_MAX);
    EXPECT_EQ(shownNotice(w.library()), PrivacyPolicy::TXT_PLEASE_CONNECT);
}

// Without a text a parent reads the notice in the game's language: the library's own line in English, the
// string table's no-connection line in any other, and in the language chosen since the viewer was built.
TEST(PrivacyViewer, TheNoticeIsInTheGamesLanguage) {
    using Table = localization::LocalizationGAMETITLE;
    struct Case {
        const char* built;    // the language when the viewer is built
        const char* shownIn;  // the language picked before it is shown
        std::string notice;
    } cases[] = {
        {"en", "EN", PrivacyPolicy::TXT_PLEASE_CONNECT},
        {"de-DE", "DE", "Keine Internetverbindung. Versuch es später noch einmal."},
        {"th", "TH", "ไม่มีการเชื่อมต่ออินเทอร์เน็ต โปรดลองใหม่อีกครั้งภายหลัง"},
        {"en", "FR", "Pas de connexion Internet. Réessaie plus tard."},
        {"fr", "EN", PrivacyPolicy::TXT_PLEASE_CONNECT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.built) + " then " + c.shownIn);
        ConsentServer server;
        server.setPrivacy({.status = 200, .body = "short"});
        Device device;
        localization::LocEnvironment env;
        env.systemLanguage = [lang = std::string(c.built)] { return lang; };
        Table::setup(env);
        {
            GateWorld w(device.root, server.host());
            w.start();
            ASSERT_TRUE(w.tickUntil([&] { return server.count("GET /privacy.mobile.html") == 1; }));
            w.tick(5);
            auto& table = Table::instance();
            const auto& langs = table.languages();
            const auto it = std::find_if(langs.begin(), langs.end(),
                                         [&](const auto& l) { return l.shortCode == c.shownIn; });
            ASSERT_NE(it, langs.end());
            table.changeLanguage(static_cast<size_t>(it - langs.begin()));
            w.library().show(w.root.get());
            EXPECT_EQ(shownNotice(w.library()), c.notice);
            w.library().hide();
        }
        Table::reset();
    }
}

}  // namespace
}  // namespace gate_test
