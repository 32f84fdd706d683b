/*
 * Checks how text is cut into lines, how a line is cut into runs that each carry one font, one
 * direction and one script, and when a line counts as right to left. Cases are written as UTF-8,
 * decoded by u32 and handed to splitRuns with the shared font chain. describe then flattens each
 * run into a string, so a whole result can be compared as one list. The expected strings contain
 * font names, so they hold only while the chain offers those faces.
 */
#include "stage/text/text_runs.h"

#include <gtest/gtest.h>

#include "stage/text/utf8.h"

namespace stage {
namespace {

std::shared_ptr<FontChain> chain() { return FontChain::shared(); }

std::u32string u32(const std::string& s) { return decodeUtf8(s).text; }

// A run as "font stem|text|rtl" so a failing case prints what it got.
std::string describe(const TextRun& r, FontChain& c) {
    std::string stem = c.face(r.font, false).name;
    // Keeps what stands before the first hyphen. A name without one stays whole, because find then
    // gives npos and substr takes everything.
    stem = stem.substr(0, stem.find('-'));
    return stem + "|" + encodeUtf8(r.text) + (r.rtl ? "|rtl" : "");
}

struct RunCase {
    const char* what;
    std::string text;
    std::vector<std::string> runs;  // visual order, left to right
};

TEST(TextRuns, EachRunIsTheFirstFontWithItsLettersAndNeutralsStayInTheirRun) {
    // Runs are listed from the left, but the text inside each run stays in reading order. In the
    // first mixed Arabic case the word read last is therefore listed first, with its space still
    // in front of it. The 2 has the same font as its neighbours and is a run of its own only
    // because its direction differs.
    const std::vector<RunCase> cases = {
        {"latin, punctuation and digits", "Mix the flour, 2 eggs!", {"NotoSans|Mix the flour, 2 eggs!"}},
        {"arabic words keep their spaces; the number between them reads left to right",
         "اخلط 2 بيضة",
         {"NotoSansArabic| بيضة|rtl", "NotoSansArabic|2", "NotoSansArabic|اخلط |rtl"}},
        {"arabic with vowel marks stays one run", "بَيْضَة", {"NotoSansArabic|بَيْضَة|rtl"}},
        {"a latin word inside arabic keeps its order",
         "أضف OK الآن",
         {"NotoSansArabic| الآن|rtl", "NotoSans|OK", "NotoSansArabic|أضف |rtl"}},
        {"devanagari conjuncts, virama and space in one run", "क्षमा करें", {"NotoSansDevanagari|क्षमा करें"}},
        {"devanagari joiners stay in the run",
         "क्‍ष क्‌ष",
         {"NotoSansDevanagari|क्‍ष क्‌ष"}},
        {"thai has no question mark", "อร่อยไหม?", {"NotoSansThai|อร่อยไหม", "NotoSans|?"}},
        {"latin and chinese", "Mix 小麦粉 now", {"NotoSans|Mix ", "NotoSansCJK|小麦粉 ", "NotoSans|now"}},
        {"japanese kanji and kana are one run", "小麦粉を入れて", {"NotoSansCJK|小麦粉を入れて"}},
        {"korean hangul", "밀가루를 넣어요", {"NotoSansCJK|밀가루를 넣어요"}},
        {"leading punctuation takes the font of the next letter", "«Привет»", {"NotoSans|«Привет»"}},
    };
    auto& c = *chain();
    for (const auto& tc : cases) {
        std::vector<std::string> got;
        for (const auto& r : splitRuns(u32(tc.text), c, false)) got.push_back(describe(r, c));
        EXPECT_EQ(got, tc.runs) << tc.what;
    }
}

TEST(TextRuns, RunsCarryTheScriptTheShaperNeeds) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Hello", "Latn"},      {"Привет", "Cyrl"}, {"مرحبا", "Arab"}, {"नमस्ते", "Deva"}, {"สวัสดี", "Thai"},
        {"こんにちは", "Hira"}, {"你好", "Hani"},   {"안녕", "Hang"},  {"123", "Zyyy"}};
    for (const auto& [text, script] : cases) {
        const auto runs = splitRuns(u32(text), *chain(), false);
        // Stops the test here on a wrong count, as runs[0] below needs at least one run.
        ASSERT_EQ(runs.size(), 1u) << text;
        EXPECT_EQ(runs[0].script, script) << text;
    }
}

TEST(TextRuns, ALineReadsRightToLeftWhenMostOfItsLettersDo) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Hello", false}, {"مرحبا", true}, {"OK مرحبا بكم في المطبخ", true}, {"مرحبا and welcome", false},
        {"123 !", false}, {"", false}};
    for (const auto& [text, rtl] : cases) EXPECT_EQ(isRightToLeftLine(u32(text)), rtl) << text;
}

TEST(TextRuns, LinesBreakAtNewlineCarriageReturnAndBoth) {
    const std::vector<std::pair<std::string, std::vector<std::u32string>>> cases = {
        {"", {U""}},
        {"one", {U"one"}},
        {"a\nb", {U"a", U"b"}},
        {"a\r\nb", {U"a", U"b"}},
        {"a\rb", {U"a", U"b"}},
        {"a\n\nb\n", {U"a", U"", U"b", U""}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(splitLines(u32(text)), lines) << text;
}

}  // namespace
}  // namespace stage
