/*
 * Changes the letter case of UTF-8 text by the rules of a language. An icon label first becomes an
 * ICU locale id, which is then passed with the text and a case option. The whole-text options go
 * straight to ICU, while the two title-case options walk the text one code point at a time and
 * change only the chosen characters.
 */
#include "localization/text_case.h"

#include <unicode/locid.h>
#include <unicode/stringoptions.h>
#include <unicode/unistr.h>

#include <cctype>

namespace localization {
namespace {

std::string toUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// One code point in title case: a letter starting a word ("ǆ" -> "ǅ", "ß" -> "Ss").
icu::UnicodeString titled(UChar32 c, const icu::Locale& loc) {
    icu::UnicodeString one(c);
    one.toTitle(nullptr, loc, U_TITLECASE_NO_LOWERCASE | U_TITLECASE_NO_BREAK_ADJUSTMENT);
    return one;
}

}  // namespace

// The first separator turns upper-casing on for all that follows it, so "es-ar" gives "es_AR".
std::string localeForIconLabel(std::string_view iconLabel) {
    if (iconLabel == "br") return "pt_BR";
    if (iconLabel == "en_uk") return "en_GB";
    std::string id;
    bool region = false;
    for (char c : iconLabel) {
        if (c == '_' || c == '-') {
            region = true;
            id.push_back('_');
            continue;
        }
        // toupper and tolower are undefined for a negative char, hence the cast.
        const auto u = static_cast<unsigned char>(c);
        id.push_back(static_cast<char>(region ? std::toupper(u) : std::tolower(u)));
    }
    return id;
}

std::string applyCase(std::string_view utf8, std::string_view option, const std::string& locale) {
    const bool up = option == CASE_UP, low = option == CASE_LOW;
    const bool first = option == CASE_UP_FIRST, all = option == CASE_UP_FIRST_ALL;
    if (!up && !low && !first && !all) return std::string(utf8);
    const icu::Locale loc(locale.c_str());
    icu::UnicodeString s =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    if (up) return toUtf8(s.toUpper(loc));
    if (low) return toUtf8(s.toLower(loc));

    icu::UnicodeString out;
    bool done = false;       // caseUpFirst: the first non-space character was met
    bool afterSpace = true;  // caseUpFirstAll: the text's start counts as after a space
    for (int32_t i = 0; i < s.length();) {
        const UChar32 c = s.char32At(i);
        // A character outside the basic plane takes two UTF-16 units, so i moves by the units read
        // and never lands inside a pair.
        i += U16_LENGTH(c);
        const bool space = c == U' ';
        bool change = false;
        if (first) {
            change = !done && !space;
            if (!space) done = true;
        } else {
            // In "go  on" the second space keeps afterSpace true, so the result is "Go  On".
            change = afterSpace && !space;
            afterSpace = space;
        }
        if (change)
            out.append(titled(c, loc));
        else
            out.append(c);
    }
    return toUtf8(out);
}

}  // namespace localization
