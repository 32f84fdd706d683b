// The string tables in assets/strings: their exact bytes, which texts each one gives, and whether our fonts
// can draw every character of them. A table that breaks here would show "!!!IDS_TR_...!!!", an English word
// in the middle of another language, or a box where a letter should be.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "stage/text/font_chain.h"
#include "stage/text/text_runs.h"
#include "stage/text/utf8.h"

namespace {

// U+FEFF in UTF-8. It has to come off before the lines are split, or it would become part of the
// first key.
constexpr std::string_view kBom = "\xEF\xBB\xBF";
// It begins with a slash, so `readTable` gives no entry for it, yet still remembers it as the last
// line with anything on it.
constexpr std::string_view kClosingLine = "// end of document DO NOT REMOVE THAT LINE";

// The three codes are not interchangeable: file code "AR" is the Spanish of es_AR, while Arabic
// has file code "ARA" and icon label "ar". Use the field that fits the purpose, or a test looks at
// the wrong language.
struct Language {
    std::string fileCode;   // the tables' file names end with it
    std::string iconLabel;  // the picker's flag frame; also picks the CJK face
    std::string icuLocale;  // how "caseUp" upper-cases this language (Turkish dotted I, German sharp s)
};

// The order matters: two tests pick a language by position, British English at 1 and Arabic at 18.
// Both check the icon label first, so an entry inserted ahead of them fails there instead of
// testing another language. Add new languages at the end.
const std::vector<Language>& languages() {
    static const std::vector<Language> all = {
        {"EN", "en_us", "en_US"}, {"UK", "en_uk", "en_GB"}, {"RU", "ru", "ru"},    {"FR", "fr", "fr"},
        {"AR", "es_ar", "es_AR"}, {"MX", "es_mx", "es_MX"}, {"BR", "br", "pt_BR"}, {"PT", "pt", "pt_PT"},
        {"NL", "nl", "nl"},       {"ZH", "zh", "zh_CN"},    {"DE", "de", "de"},    {"ES", "es", "es_ES"},
        {"IT", "it", "it"},       {"JA", "ja", "ja"},       {"PL", "pl", "pl"},    {"SV", "sv", "sv"},
        {"TR", "tr", "tr"},       {"KO", "ko", "ko"},       {"ARA", "ar", "ar"},   {"MS", "ms", "ms"},
        {"TH", "th", "th"},       {"DA", "da", "da"},       {"FI", "fi", "fi"},    {"HU", "hu", "hu"},
        {"NB", "nb", "nb"},       {"HI", "hi", "hi"},       {"CS", "cs", "cs"}};
    return all;
}

// Every text id of the game's table, in the order the table declares them.
const std::vector<std::string>& gameIds() {
    // The list is built once, on the first call, and handed out by reference afterwards. The names
    // stay without their prefix until the end, so the fixed names, the numbered stories and the
    // later names all get it in one place.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> names = {"GAMENAME",
                                          "BONUS",
                                          "PLAY",
                                          "MORE_GAMES",
                                          "NEXT",
                                          "SKIP",
                                          "PLAY_MORE",
                                          "SHOW",
                                          "RESET",
                                          "REPLAY",
                                          "PRINT",
                                          "SAVE",
                                          "MORE_GIRL_GAMES",
                                          "HELP",
                                          "MENU",
                                          "START",
                                          "TIME",
                                          "SCORE",
                                          "HINT",
                                          "HINTS",
                                          "COOKING_GAMES",
                                          "DRESS_UP_GAMES",
                                          "TIMES_UP",
                                          "WELL_DONE",
                                          "BACK",
                                          "TRY_AGAIN",
                                          "ON",
                                          "OFF",
                                          "DONE",
                                          "PLAY_AGAIN",
                                          "HAPPINESS_BAR",
                                          "RANDOM",
                                          "RATE_US",
                                          "RATE_AND_COMMENT",
                                          "RATE_NOW",
                                          "NOT_NOW",
                                          "DO_NOT_ASK_AGAIN",
                                          "WALLPAPER_SUCCESS",
                                          "WALLPAPER_SAVED",
                                          "LOADING",
                                          "PLEASE_WAIT",
                                          "EXIT_THE_GAME",
                                          "YES",
                                          "NO",
                                          "RESUME_THE_GAME",
                                          "LEAVE_THE_GAME",
                                          "TAP_HERE_TO_RESUME",
                                          "TAP",
                                          "LEVEL",
                                          "RATE_DO_YOU_LIKE_THIS_GAME",
                                          "RATE_SORRY_TEXT",
                                          "RATE_LEAVE_YOUR_MESSAGE",
                                          "CANCEL",
                                          "SEND",
                                          "THANK_YOU",
                                          "RATE_US_IF_YOU_LIKE_THIS_GAME",
                                          "RATE_SEND_COMMENT",
                                          "RATE_TYPE_YOUR_MESSAGE",
                                          "HISTORY",
                                          "LOAD",
                                          "WALLPAPER",
                                          "PHOTO_ALBUM",
                                          "OK",
                                          "CLOSE",
                                          "EASY",
                                          "HARD",
                                          "MEDIUM",
                                          "CHOOSE_A_SLOT",
                                          "CONTINUE",
                                          "STORE",
                                          "MARKET",
                                          "CHOOSE_AN_IMAGE",
                                          "BACKGROUND",
                                          "FANTASTIC",
                                          "FABULOUS",
                                          "GREAT_JOB",
                                          "VERY_GOOD",
                                          "NICE",
                                          "AMAZING",
                                          "AWESOME",
                                          "EXCELLENT",
                                          "GREAT_WORK",
                                          "VERY_NICE",
                                          "OVERWRITE",
                                          "BEST_SCORE",
                                          "WORLD_RANKING",
                                          "RANK",
                                          "NEWBIE",
                                          "ROCKY",
                                          "VETERAN",
                                          "MASTER",
                                          "GOD",
                                          "SUPER_GOD",
                                          "AVAILABLE_MINIGAMES",
                                          "CONGRATULATIONS",
                                          "GAME_OVER",
                                          "TRASH",
                                          "PAUSE",
                                          "GOAL",
                                          "TARGET",
                                          "CHOOSE_MODE",
                                          "CHOOSE_LEVEL",
                                          "CHOOSE_RECIPE",
                                          "TAP_TO_EAT"};
        // The sixteen story ids belong between TAP_TO_EAT and ARCADE_MODE; adding them here,
        // between the two lists, keeps that order.
        for (int i = 1; i <= 16; ++i) names.push_back("ORLENA_STORY_" + std::to_string(i));
        for (const char* n : {"ARCADE_MODE",
                              "STEP",
                              "BUY",
                              "TOTAL_EARNINGS",
                              "COINS",
                              "SECONDS",
                              "EARNINGS",
                              "BUY_TIME",
                              "DAY",
                              "NEW_ITEM",
                              "ARE_YOU_SURE",
                              "GOAL_OF_THE_DAY",
                              "INSTRUCTIONS",
                              "WRONG",
                              "COMPLETED",
                              "COOKING",
                              "FACTORY",
                              "DECORATING",
                              "SHOP",
                              "FREE",
                              "ARCADE",
                              "STATS",
                              "INSTALL",
                              "PLAY_MODE",
                              "PARTY_MODE",
                              "LEADERBOARD",
                              "FAILED",
                              "BEST_TIME",
                              "CURRENT_TIME",
                              "NEXT_LEVEL",
                              "SAVED_SUCCESSFULLY",
                              "WALLPAPER_SUCESSFULLY_SET",
                              "NOT_ENOUGH_FREE_SPACE_ON_DISK",
                              "COMING_SOON",
                              "NEW_RECORD",
                              "GIVE_UP",
                              "MOVES",
                              "BEST",
                              "NEW",
                              "RESTORE",
                              "WATCH_VIDEO",
                              "BUY_COINS",
                              "YOUR_COINS",
                              "COLLECT_COINS",
                              "ADDED_TO_YOUR_CLOSET",
                              "YOU_DONT_HAVE_ENOUGH_COINS",
                              "ADDED_TO_COINS",
                              "NETWORK_CONNECTION_FAILED"})
            names.push_back(n);
        // The loop variable is a reference, so the names change in place: "ORLENA_STORY_16"
        // becomes "IDS_TR_ORLENA_STORY_16". From here on ids are compared as whole strings, prefix
        // included.
        for (auto& n : names) n = "IDS_TR_" + n;
        return names;
    }();
    return ids;
}

// The texts the game shows: labels, the loading bar, the rating prompt and the leave/resume dialog.
const std::vector<std::string> kIdsTheGameReads = {"IDS_TR_PLAY",
                                                   "IDS_TR_SKIP",
                                                   "IDS_TR_MORE_GAMES",
                                                   "IDS_TR_REPLAY",
                                                   "IDS_TR_TRY_AGAIN",
                                                   "IDS_TR_NEXT",
                                                   "IDS_TR_DONE",
                                                   "IDS_TR_TAP",
                                                   "IDS_TR_CHOOSE_RECIPE",
                                                   "IDS_TR_LOADING",
                                                   "IDS_TR_PLEASE_WAIT",
                                                   "IDS_TR_RATE_US",
                                                   "IDS_TR_RATE_AND_COMMENT",
                                                   "IDS_TR_RATE_NOW",
                                                   "IDS_TR_NOT_NOW",
                                                   "IDS_TR_DO_NOT_ASK_AGAIN",
                                                   "IDS_TR_EXIT_THE_GAME",
                                                   "IDS_TR_YES",
                                                   "IDS_TR_NO",
                                                   "IDS_TR_RESUME_THE_GAME",
                                                   "IDS_TR_OK"};

// Used in two ways: as the set of ids a kit table may hold, and as the exact order in which its
// entries must stand. Reordering this list therefore changes what the kit test demands of the
// files.
const std::vector<std::string> kKitIds = {"IDS_TR_MORE_GAMES", "IDS_TR_NEW", "IDS_TR_INSTALL"};

struct Entry {
    std::string id;
    std::string text;  // as the game shows it: each backslash already a line break
};

struct Table {
    std::vector<Entry> entries;         // in file order
    std::vector<std::string> problems;  // empty when the file is exactly as the game expects
    // The map sorts by id and loses the file order, so a test about order has to use `entries`. If
    // an id stands twice, the later text replaces the earlier one; the repeat itself is noted in
    // `problems`.
    std::map<std::string, std::string> texts() const {
        std::map<std::string, std::string> m;
        for (const auto& e : entries) m[e.id] = e.text;
        return m;
    }
};

// The two ranges are the Arabic presentation forms, whose characters have a fixed joined shape.
// The second one ends at U+FEFF, so a byte-order mark pasted into the middle of a text is reported
// here too. Ordinary Arabic letters, from U+0600 on, lie outside both.
bool isPreShapedArabic(char32_t c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF); }

// Reads a table the way the game's reader does (split at LF, drop the CR, skip comments and short lines) and
// notes everything that would make it read differently from what its author sees in an editor.
Table readTable(std::string_view bytes, const std::set<std::string>& knownIds) {
    Table t;
    // Problems are gathered and reading goes on, so one run shows everything wrong with a file and
    // not just its first fault.
    auto problem = [&](std::string p) { t.problems.push_back(std::move(p)); };
    // `substr` clips its length, so input shorter than the mark is merely unequal. An empty input
    // ends up with three problems: no mark, no final CR LF and no closing line.
    if (bytes.substr(0, kBom.size()) != kBom) {
        problem("no byte-order mark");
    } else {
        bytes.remove_prefix(kBom.size());
    }
    // The bytes are decoded as a whole, before the split, so bad UTF-8 is noted once per table and
    // without a line number.
    if (stage::decodeUtf8(bytes).invalid > 0) problem("bad UTF-8");
    if (!bytes.ends_with("\r\n")) problem("the last line has no CR LF");

    std::vector<std::string_view> lines;
    // Each piece keeps its own LF so that the loop below can tell how the line ended. "a\r\nb"
    // gives "a\r\n" and "b"; a final LF leaves no empty piece behind it. The pieces are views into
    // `bytes` and copy nothing.
    for (size_t start = 0; start < bytes.size();) {
        const size_t lf = bytes.find('\n', start);
        const size_t end = lf == std::string_view::npos ? bytes.size() : lf + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    std::set<std::string> seen;
    // Set before comments are skipped, since the closing line is itself a comment. Blank lines do
    // not change it, so they may follow the closing line, but a further entry or another comment
    // may not.
    std::string_view lastNonEmpty;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string where = "line " + std::to_string(i + 1);
        std::string_view line = lines[i];
        // The LF comes off first, then the CR, so a line saved with LF alone has no CR to find and
        // is reported. A last line with CR but no LF passes here; the check on the end of the
        // whole input catches it.
        if (line.ends_with('\n')) line.remove_suffix(1);
        if (!line.ends_with('\r')) {
            problem(where + " ends without CR LF");
        } else {
            line.remove_suffix(1);
        }
        // The CR of the line ending is already gone, so one found now stands inside the line.
        if (line.find('\r') != std::string_view::npos) problem(where + " holds a stray CR");
        if (line.empty()) continue;
        lastNonEmpty = line;
        if (line.front() == '/') continue;
        // The length is counted in bytes, without the line ending. Such a line gives no entry at
        // all, so its text would be missing from the table, which is why it is noted and not
        // passed over quietly.
        if (line.front() == ' ' || line.size() < 4) {
            problem(where + " would be skipped by the reader");
            continue;
        }
        // The split is at the first '=', so a text may contain more of them. Nothing is trimmed:
        // in "IDS_TR_PLAY =Play" the key keeps its space and is reported as unknown.
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            problem(where + " has no '='");
            continue;
        }
        const std::string id(line.substr(0, eq));
        std::string text(line.substr(eq + 1));
        // One character replaces another, so the length stays the same, and two backslashes in a
        // row give an empty line between two breaks.
        std::replace(text.begin(), text.end(), '\\', '\n');
        if (!knownIds.contains(id)) problem(where + ": unknown text id '" + id + "'");
        if (!seen.insert(id).second) problem(where + ": " + id + " stands twice");
        if (text.empty()) problem(where + ": " + id + " has no text");
        if (text.front() == ' ' || text.back() == ' ') problem(where + ": " + id + " has a space at an end");
        // The loop stops at the first such character, so a text made up wholly of them is noted
        // once, not once per letter.
        for (char32_t c : stage::decodeUtf8(text).text) {
            if (isPreShapedArabic(c)) {
                problem(where + ": " + id + " holds pre-shaped Arabic (it would not join)");
                break;
            }
        }
        // The entry is kept even when problems were noted for it. Only lines that cannot be split
        // into id and text are left out, so the other tests still see unknown and repeated ids.
        t.entries.push_back({id, text});
    }
    if (lastNonEmpty != kClosingLine) problem("the closing comment line is not the last line");
    return t;
}

// Binary mode is needed because text mode on Windows turns CR LF into LF, and every line would
// then seem to lack its CR. A file that cannot be opened gives an empty string, which `readTable`
// reports as problems.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path kFolder = std::filesystem::path(GAME_ASSETS_DIR) / "strings";

// The names have no extension. The folder test compares whole names, so a table saved as ".txt"
// counts both as a missing file and as one too many.
std::string gameFile(const Language& l) { return "LocalizationGAMETITLE_" + l.fileCode; }
std::string kitFile(const Language& l) { return "LocCORVANE_" + l.fileCode; }

const std::set<std::string>& gameIdSet() {
    static const std::set<std::string> s(gameIds().begin(), gameIds().end());
    return s;
}

// The file is read and checked again on each call, so a test that needs a table more than once
// should keep the result.
Table gameTable(const Language& l) { return readTable(readFile(kFolder / gameFile(l)), gameIdSet()); }
Table kitTable(const Language& l) {
    return readTable(readFile(kFolder / kitFile(l)), std::set<std::string>(kKitIds.begin(), kKitIds.end()));
}

// The cast makes the stream print a number, since a `char32_t` is not written as one. There is no
// padding: 'A' comes out as U+41.
std::string hex(char32_t c) {
    std::ostringstream s;
    s << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
    return s.str();
}

// ICU maps whole strings by the rules of the locale, so the result can hold characters the text
// did not, or be longer: German "ß" becomes "SS", and Turkish "i" becomes U+0130, the dotted
// capital.
std::string upperCased(const std::string& text, const std::string& locale) {
    std::string out;
    icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale(locale.c_str())).toUTF8String(out);
    return out;
}

// Comparing two sets finds missing and extra names alike. With 27 languages the folder holds 27 *
// 2 + 2 = 56 names. A subfolder or a hidden file left by an editor counts as extra.
TEST(StringTables, TheFolderHoldsOneGameTableAndOneKitTablePerLanguageAndNothingElse) {
    std::set<std::string> expected = {".gitattributes", "README.md"};
    for (const auto& l : languages()) {
        expected.insert(gameFile(l));
        expected.insert(kitFile(l));
    }
    std::set<std::string> found;
    for (const auto& f : std::filesystem::directory_iterator(kFolder))
        found.insert(f.path().filename().string());
    EXPECT_EQ(found, expected);
}

TEST(StringTables, EveryFileIsInTheExactFormatTheReaderExpects) {
    for (const auto& l : languages()) {
        for (const auto& [name, table] :
             {std::pair{gameFile(l), gameTable(l)}, std::pair{kitFile(l), kitTable(l)}}) {
            // The problems are joined into one message, one per line, so a broken table shows them
            // all in a single failure.
            std::string all;
            for (const auto& p : table.problems) all += "\n  " + p;
            EXPECT_TRUE(table.problems.empty()) << name << ":" << all;
        }
    }
}

// This tests `readTable` itself. Without it, a check that had stopped working would look just like
// a folder full of correct files.
TEST(StringTables, TheFormatCheckCatchesEachWayAFileGoesWrong) {
    const std::set<std::string> known = {"IDS_TR_PLAY", "IDS_TR_NO"};
    const std::string good =
        std::string(kBom) + "IDS_TR_PLAY=Play\r\nIDS_TR_NO=No\r\n" + std::string(kClosingLine) + "\r\n";
    // An ASSERT, because the cases below are variations of this input: if the correct form were
    // already reported, finding a problem in them would prove little.
    ASSERT_TRUE(readTable(good, known).problems.empty());
    ASSERT_EQ(readTable(good, known).texts(),
              (std::map<std::string, std::string>{{"IDS_TR_PLAY", "Play"}, {"IDS_TR_NO", "No"}}));

    struct Case {
        std::string what, bytes, expectedProblem;
    };
    const std::string closing = std::string(kClosingLine) + "\r\n";
    // `expectedProblem` is a part of the message, so changing the wording in `readTable` means
    // changing it here. Line numbers start at 1, and the mark takes up no line. In "cut UTF-8",
    // 0xC3 opens a two-byte character but a CR follows; in the Arabic case the bytes EF BB B3 are
    // U+FEF3, inside the second pre-shaped range.
    const std::vector<Case> cases = {
        {"saved without the mark", "IDS_TR_PLAY=Play\r\n" + closing, "no byte-order mark"},
        {"a line with LF alone", std::string(kBom) + "IDS_TR_PLAY=Play\n" + closing,
         "line 1 ends without CR LF"},
        {"closing line without CR LF", std::string(kBom) + "IDS_TR_PLAY=Play\r\n" + std::string(kClosingLine),
         "the last line has no CR LF"},
        {"closing line lost", std::string(kBom) + "IDS_TR_PLAY=Play\r\n",
         "the closing comment line is not the last"},
        {"text after the closing line", good + "IDS_TR_NO=No\r\n",
         "the closing comment line is not the last"},
        {"a key misspelt", std::string(kBom) + "IDS_TR_PLAI=Play\r\n" + closing,
         "unknown text id 'IDS_TR_PLAI'"},
        {"a space before '='", std::string(kBom) + "IDS_TR_PLAY =Play\r\n" + closing,
         "unknown text id 'IDS_TR_PLAY '"},
        {"no '='", std::string(kBom) + "IDS_TR_PLAY Play\r\n" + closing, "line 1 has no '='"},
        {"an indented line", std::string(kBom) + " IDS_TR_PLAY=Play\r\n" + closing, "would be skipped"},
        {"an empty text", std::string(kBom) + "IDS_TR_PLAY=\r\n" + closing, "IDS_TR_PLAY has no text"},
        {"a key twice", std::string(kBom) + "IDS_TR_NO=No\r\nIDS_TR_NO=Nope\r\n" + closing,
         "IDS_TR_NO stands twice"},
        {"a stray CR", std::string(kBom) + "IDS_TR_PLAY=Pl\ray\r\n" + closing, "stray CR"},
        {"cut UTF-8", std::string(kBom) + "IDS_TR_PLAY=Pl\xC3\r\n" + closing, "bad UTF-8"},
        {"a trailing space", std::string(kBom) + "IDS_TR_PLAY=Play \r\n" + closing, "space at an end"},
        {"Arabic pasted pre-shaped", std::string(kBom) + "IDS_TR_PLAY=\xEF\xBB\xB3\r\n" + closing,
         "pre-shaped Arabic"},
    };
    for (const auto& c : cases) {
        const auto problems = readTable(c.bytes, known).problems;
        // One matching problem is enough, because a single mistake can set off several. The text
        // after the closing line, for example, also repeats an id that `good` already has.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(c.expectedProblem) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.what << ": expected a problem with '" << c.expectedProblem << "'";
    }
}

// English stands in for any text a language lacks; every table is complete, so a child never meets an English
// word in the middle of its own language. The texts the game shows sit on buttons and one-line dialog fields,
// where a written line break would only halve the letters.
TEST(StringTables, GameTablesGiveEveryIdAndTheTextsTheGameShowsHaveNoLineBreak) {
    for (const auto& l : languages()) {
        const auto texts = gameTable(l).texts();
        // This finds ids that a table lacks. The opposite, an id the game does not know, is found
        // by the format test.
        for (const auto& id : gameIds()) EXPECT_TRUE(texts.contains(id)) << gameFile(l) << " lacks " << id;
        for (const auto& id : kIdsTheGameReads) {
            const auto it = texts.find(id);
            // The order of the two conditions matters: a missing id stops at the first, so `it` is
            // not dereferenced at the end of the map.
            EXPECT_TRUE(it != texts.end() && it->second.find('\n') == std::string::npos)
                << gameFile(l) << ": " << id << " is missing or breaks its line";
        }
    }
}

// Comparing the whole list checks order, number and repeats at once. It uses `entries` because the
// map from `texts()` would have sorted the ids.
TEST(StringTables, KitTablesGiveTheirThreeTextsInOrder) {
    for (const auto& l : languages()) {
        std::vector<std::string> ids;
        for (const auto& e : kitTable(l).entries) ids.push_back(e.id);
        EXPECT_EQ(ids, kKitIds) << kitFile(l);
    }
    // Picked by position, so the label is checked before the texts are compared.
    const Language& british = languages()[1];
    ASSERT_EQ(british.iconLabel, "en_uk");
    EXPECT_EQ(
        kitTable(british).texts(),
        (std::map<std::string, std::string>{
            {"IDS_TR_MORE_GAMES", "more games"}, {"IDS_TR_NEW", "New"}, {"IDS_TR_INSTALL", "Install"}}));
}

// Labels are fitted in bold and most are shown upper-cased, so both weights and both cases must draw.
TEST(StringTables, EveryCharacterOfEveryTextHasAGlyphInTheFontChainOfItsLanguage) {
    for (const auto& l : languages()) {
        // The region comes from the icon label and not from the file code. Chinese and Japanese
        // share many code points but use different faces, so each language is checked against its
        // own chain.
        auto chain = stage::FontChain::shared("NotoSans", stage::cjkRegionForLanguage(l.iconLabel));
        std::vector<Entry> entries = gameTable(l).entries;
        for (const auto& e : kitTable(l).entries) entries.push_back(e);
        for (const auto& e : entries) {
            // The text is tried as written and in capitals, as capitals can need other glyphs.
            // Both forms pass through the same loop, so a failure message shows the form that
            // lacks one.
            for (const auto& shown : {e.text, upperCased(e.text, l.icuLocale)}) {
                for (char32_t c : stage::decodeUtf8(shown).text) {
                    // A line break is not drawn, so it needs no glyph.
                    if (c == U'\n') continue;
                    for (bool bold : {false, true}) {
                        EXPECT_TRUE(chain->firstWithGlyph(c, bold))
                            << l.iconLabel << " " << e.id << ": no " << (bold ? "bold " : "") << "glyph for "
                            << hex(c) << " in \"" << shown << "\"";
                    }
                }
            }
        }
    }
}

// Right-to-left text is stored in reading order; the text fields lay it out. A text typed or pasted in the
// order it appears on screen starts with its closing punctuation and reads backwards.
TEST(StringTables, ArabicTextsAreStoredInReadingOrder) {
    // Position 18 is Arabic. The entry with file code "AR", at position 4, is Spanish and would
    // fail each check below.
    const Language& arabic = languages()[18];
    ASSERT_EQ(arabic.iconLabel, "ar");
    std::vector<Entry> entries = gameTable(arabic).entries;
    for (const auto& e : kitTable(arabic).entries) entries.push_back(e);
    for (const auto& e : entries) {
        for (const auto& line : stage::splitLines(stage::decodeUtf8(e.text).text)) {
            // An ASSERT, since `front()` below needs a character. Two line breaks in a row would
            // leave such an empty line.
            ASSERT_FALSE(line.empty()) << e.id;
            EXPECT_TRUE(stage::isRightToLeftLine(line)) << e.id;
            const char32_t first = line.front();
            // The range alone is not enough: the Arabic question mark U+061F and the digits from
            // U+0660 lie inside it but are not letters. A line that begins with a Latin letter, a
            // digit or a space fails as well.
            EXPECT_TRUE(first >= 0x0600 && first <= 0x06FF && u_isalpha(static_cast<UChar32>(first)))
                << e.id << " starts with " << hex(first);
        }
    }
}

// The picker shows each language's flag by its icon label, and the "gg" picture where a flag is missing.
TEST(StringTables, EveryLanguageHasAFlagPictureThatDrawsAtItsSize) {
    // "gg" is no language, so it is added by hand; with the 27 labels that makes 28 pictures to
    // load.
    std::vector<std::string> labels = {"gg"};
    for (const auto& l : languages()) labels.push_back(l.iconLabel);
    for (const auto& label : labels) {
        const auto path = std::filesystem::path(GAME_ASSETS_DIR) / "pictures" / "flags" / (label + ".svg");
        SDL_Surface* s = IMG_Load(path.string().c_str());
        // IMG_Load gives null on failure, so the test must stop before it reads the size. The size
        // checks are EXPECTs and let the loop go on, so the surface is freed even when a size is
        // wrong.
        ASSERT_NE(s, nullptr) << path << ": " << IMG_GetError();
        EXPECT_EQ(s->w, 60) << label;
        EXPECT_EQ(s->h, 40) << label;
        SDL_FreeSurface(s);
    }
}

}  // namespace
