/*
 * Compares the strings returned by applyCase and localeForIconLabel with tables of expected ones;
 * no state is shared, so each row stands alone.
 */
#include <gtest/gtest.h>

#include "localization/text_case.h"

namespace {

using namespace localization;

TEST(CaseOptions, FollowTheLanguagesCaseRules) {
    struct Case {
        const char* text;
        const char* option;
        const char* locale;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"more games", CASE_UP, "en_US", "MORE GAMES"},
        {"straße", CASE_UP, "de", "STRASSE"},
        {"iyi", CASE_UP, "tr", "İYİ"},
        {"iyi", CASE_UP, "en_US", "IYI"},
        {"играть", CASE_UP, "ru", "ИГРАТЬ"},
        {"MORE GAMES", CASE_LOW, "en_US", "more games"},
        {"İYİ", CASE_LOW, "tr", "iyi"},
        {"  exit the GAME?", CASE_UP_FIRST, "en_US", "  Exit the GAME?"},
        {"istanbul", CASE_UP_FIRST, "tr", "İstanbul"},
        {"ǆungla", CASE_UP_FIRST, "hr", "ǅungla"},
        {"élan vital", CASE_UP_FIRST_ALL, "fr", "Élan Vital"},
        {" two  words\nnext", CASE_UP_FIRST_ALL, "en_US", " Two  Words\nnext"},
        {"keep cAsE", CASE_UP_FIRST_ALL, "en_US", "Keep CAsE"},
        {"العب الآن", CASE_UP, "ar", "العب الآن"},
        {"mixed Case", CASE_NO, "en_US", "mixed Case"},
        {"mixed Case", "somethingElse", "en_US", "mixed Case"},
        {"!!!IDS_TR_X!!!", CASE_UP, "en_US", "!!!IDS_TR_X!!!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applyCase(c.text, c.option, c.locale), c.expected) << c.text << " / " << c.option;
}

// uk becomes GB, and br means Brazilian Portuguese here, although ISO 639 gives that code to
// Breton.
TEST(CaseOptions, LocaleOfAnEntryFromItsIconLabel) {
    EXPECT_EQ(localeForIconLabel("es_ar"), "es_AR");
    EXPECT_EQ(localeForIconLabel("en_uk"), "en_GB");
    EXPECT_EQ(localeForIconLabel("br"), "pt_BR");
    EXPECT_EQ(localeForIconLabel("tr"), "tr");
}

}  // namespace
