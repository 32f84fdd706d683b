/*
 * Feeds string-file text to LocalizationDictionary and checks what getTxt answers. Text goes
 * through parseAndFillDic into the dictionary; bytes read from disk pass through readStringFile
 * and decodeStringFile first. A second dictionary, set by reserveDictionary, answers for keys that
 * are missing or empty in the first.
 */
#include <gtest/gtest.h>

#include <optional>

#include "loc_fixture.h"
#include "localization/localization_dictionary.h"
#include "localization/string_table.h"

using localization::LocalizationDictionary;

namespace {

struct ParseCase {
    const char* name;
    std::string text;
    std::string key;
    // nullopt means the key was not stored at all, which differs from a key stored with an empty
    // text.
    std::optional<std::string> expected;
};

TEST(StringFileReader, ReadsLinesAsTranslatorsWriteThem) {
    // The reader cuts at the line feed and drops one more character, taking it for the carriage
    // return, so a bare line feed costs a letter. Lines under five characters, that one included,
    // are skipped: K=ab with its return has five and is kept, K=a has four. K=ж also has four
    // characters, though five bytes, so counting bytes would wrongly keep it.
    const std::vector<ParseCase> cases = {
        {"crlf line", "IDS_TR_PLAY=play\r\n", "IDS_TR_PLAY", "play"},
        {"lf only loses the last letter", "IDS_TR_PLAY=play\n", "IDS_TR_PLAY", "pla"},
        {"five characters give two letters", "K=ab\r\n", "K", "ab"},
        {"four characters are skipped", "K=a\r\n", "K", std::nullopt},
        {"second equals sign stays in the value", "IDS_TR_A=1+1=2\r\n", "IDS_TR_A", "1+1=2"},
        {"backslash is a line break", "IDS_TR_A=two\\lines\r\n", "IDS_TR_A", "two\nlines"},
        {"comment line is skipped", "/IDS_TR_A=x y z\r\n", "/IDS_TR_A", std::nullopt},
        {"line starting with a space is skipped", " IDS_TR_A=xyz\r\n", " IDS_TR_A", std::nullopt},
        {"key is not trimmed", "IDS_TR_A =xyz\r\n", "IDS_TR_A ", "xyz"},
        {"later duplicate wins", "IDS_TR_A=first\r\nIDS_TR_A=second\r\n", "IDS_TR_A", "second"},
        {"line without equals is skipped, the rest is read", "no sign here\r\nIDS_TR_B=bee\r\n", "IDS_TR_B",
         "bee"},
        {"lengths count characters, not bytes", "K=ж\r\n", "K", std::nullopt},
        {"multi-byte value keeps its letters", "K=жжж\r\n", "K", "жжж"},
        {"empty value without a reserve is the empty text", "IDS_TR_E=\r\n", "IDS_TR_E", ""},
        {"last line without any line end loses its last letter", "IDS_TR_A=abc", "IDS_TR_A", "ab"},
    };
    for (const auto& c : cases) {
        LocalizationDictionary d;
        d.parseAndFillDic(c.text);
        EXPECT_EQ(d.getTxt(c.key), c.expected) << c.name;
    }
}

// Numbering starts at 1 and includes comment lines. The head line has no equals sign either but is
// not reported, so the count stays at one.
TEST(StringFileReader, LineWithoutEqualsIsTracedWithItsNumber) {
    loc_test::LogLines log;
    LocalizationDictionary d;
    d.parseAndFillDic("// head\r\nIDS_TR_A=x\r\nbroken line\r\n");
    EXPECT_EQ(log.count("[!!!LOCALISATION ERROR!!!] sign '=' not exist in line:3"), 1u);
}

// Parsing replaces the contents and does not merge, so a key absent from the new text does not
// keep its old value.
TEST(StringFileReader, SecondParseLeavesNothingOfTheFirst) {
    LocalizationDictionary d;
    d.parseAndFillDic("IDS_TR_A=aaa\r\n");
    d.parseAndFillDic("IDS_TR_B=bbb\r\n");
    EXPECT_EQ(d.getTxt("IDS_TR_A"), std::nullopt);
    EXPECT_EQ(d.getTxt("IDS_TR_B"), "bbb");
}

TEST(StringFileReader, ByteOrderMarkIsNotPartOfTheFirstKey) {
    LocalizationDictionary d;
    d.parseAndFillDic(localization::decodeStringFile("\xEF\xBB\xBFIDS_TR_A=first\r\n"));
    EXPECT_EQ(d.getTxt("IDS_TR_A"), "first");
    // The same through a real file on disk.
    d.parseAndFillDic(localization::decodeStringFile(
        localization::readStringFile(loc_test::kStrings, "LocalizationGAMETITLE_FR")));
    EXPECT_EQ(d.getTxt("IDS_TR_PLAY"), "jouer");
}

// A missing file gives empty bytes and a log line, and both later stages accept the empty text.
TEST(StringFileReader, MissingFileIsLoggedAndGivesAnEmptyDictionary) {
    loc_test::LogLines log;
    const std::string bytes = localization::readStringFile(loc_test::kStrings, "LocalizationGAMETITLE_XX");
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(log.count("[Localization] no string file"), 1u);
    LocalizationDictionary d;
    d.parseAndFillDic(localization::decodeStringFile(bytes));
    EXPECT_EQ(d.size(), 0u);
}

TEST(Dictionary, FallsBackToTheReserveForMissingAndEmptyTexts) {
    loc_test::LogLines log;
    LocalizationDictionary d;
    d.parseAndFillDic("IDS_TR_A=eigen\r\nIDS_TR_E=\r\n");
    d.reserveDictionary("\xEF\xBB\xBFIDS_TR_A=own\r\nIDS_TR_E=empty here\r\nIDS_TR_R=reserve\r\n");
    EXPECT_EQ(d.getTxt("IDS_TR_A"), "eigen");
    EXPECT_EQ(d.getTxt("IDS_TR_E"), "empty here");
    EXPECT_EQ(d.getTxt("IDS_TR_R"), "reserve");
    // Drops the lines of the lookups above, so that the count covers the next call alone.
    log.lines.clear();
    EXPECT_EQ(d.getTxt("IDS_TR_NONE"), std::nullopt);
    EXPECT_EQ(log.count("::getTxt text is absent: IDS_TR_NONE"), 2u) << "once here, once in the reserve";
    // Setting the reserve again replaces what it held; it never gets a reserve of its own.
    d.reserveDictionary("IDS_TR_Z=zzz\r\n");
    EXPECT_EQ(d.getTxt("IDS_TR_R"), std::nullopt);
    // The chain ends after one reserve, so a lookup tries two dictionaries at the most.
    EXPECT_EQ(d.reserve()->reserve(), nullptr);
}

}  // namespace
