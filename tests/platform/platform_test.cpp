/*
 * Covers which links may be opened, how a system language and country become one tag, and whether
 * the headless platform's parts work together. The last test sets things up through the concrete
 * headless parts and reads them back through the platform's own interfaces, so it fails if the two
 * sides are not the same objects.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/headless/headless.h"
#include "test_helpers.h"

namespace fs = std::filesystem;
using platform::testing::LogCapture;

namespace {

TEST(Links, OnlyWebAndStoreLinksOpen) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The scheme is matched whatever its case, but the scheme alone is not enough, and a space or
    // line break anywhere refuses the whole link.
    const std::vector<Case> cases = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"market://details?id=com.studio.cooking", true},
        {"itms-apps://itunes.example/app/id1", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://x", false},
        {"", false},
        {"https:", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nsecond", false},
    };
    platform::headless::RecordingLinks links;
    std::vector<std::string> expectedOpened;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A fresh capture for each case keeps an earlier refusal out of this one's count.
        LogCapture log;
        EXPECT_EQ(links.open(c.url), c.opens);
        EXPECT_EQ(log.count("[Links] refused"), c.opens ? 0u : 1u);
        if (c.opens) expectedOpened.push_back(c.url);
    }
    // Opened links are kept in order and exactly as given, so the upper-case HTTP stays
    // upper-case.
    EXPECT_EQ(links.opened(), expectedOpened);
}

TEST(Device, LanguageTagsAreCleanOrEnglish) {
    struct Case {
        const char* language;
        const char* country;
        std::string tag;
    };
    // A bad country costs only the country: "de" with "1X" gives "de". A missing or bad language
    // costs both, so a null language with "DE" gives "en" and not "en-DE".
    const std::vector<Case> cases = {
        {"en", "US", "en-US"}, {"ja", nullptr, "ja"}, {"PT", "br", "pt-BR"}, {"fil", "PH", "fil-PH"},
        {"C", nullptr, "en"},  {"POSIX", "", "en"},   {nullptr, "DE", "en"}, {"de", "1X", "de"},
        {"", nullptr, "en"},   {"zh", "Hans", "zh"},  {"e1", "US", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(platform::languageTag(c.language, c.country), c.tag);
    }
}

TEST(HeadlessPlatform, PartsAreWiredAndScriptable) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("headless_platform_" + std::to_string(::getpid()));
    fs::remove_all(root);
    {
        platform::HeadlessPlatform h = platform::makeHeadlessPlatform(root);
        // Moving the whole bundle must leave its parts connected: the checks below go through the
        // moved one only.
        platform::HeadlessPlatform moved = std::move(h);
        platform::Platform& p = moved.platform;

        moved.clock->advance(1500);
        EXPECT_EQ(p.clock->nowMs(), 1500u);
        // The device has no time of its own here; it follows the same clock the test advances.
        EXPECT_EQ(p.device->nowMs(), 1500u);
        moved.clock->set(100);  // never backwards
        EXPECT_EQ(p.clock->nowMs(), 1500u);

        EXPECT_EQ(p.device->language(), "en-US");
        moved.device->setLanguage("ja-JP");
        EXPECT_EQ(p.device->language(), "ja-JP");
        EXPECT_EQ(p.device->manufacturer(), "Linux");
        EXPECT_EQ(p.device->osCode(), "linux");

        // Seeded randomness repeats and stays in [0, 1).
        moved.device->seed(42);
        std::vector<double> first;
        for (int i = 0; i < 1000; ++i) first.push_back(p.device->random());
        // Seeding again with 42 must restart the sequence from its first value, so the numbers are
        // compared exactly.
        moved.device->seed(42);
        for (double v : first) {
            EXPECT_EQ(p.device->random(), v);
            EXPECT_GE(v, 0.0);
            EXPECT_LT(v, 1.0);
        }

        p.sound->play("ding");
        EXPECT_EQ(moved.sound->played(), std::vector<std::string>{"ding"});
        EXPECT_TRUE(p.accelerometer->isSupported());
        moved.microphone->setLevel(40);
        EXPECT_TRUE(p.microphone->start());
        EXPECT_EQ(p.microphone->activityLevel(), 40);

        ASSERT_TRUE(p.storage->store("progress"));
        EXPECT_TRUE(fs::is_directory(root / "app" / "stores"));
        p.pumpEvents();  // the headless pump moves nothing; tests push directly
        EXPECT_TRUE(p.input->empty());
    }
    // The platform has gone out of scope by now, so nothing it writes on its way out can bring the
    // folder back.
    fs::remove_all(root);
}

}  // namespace
