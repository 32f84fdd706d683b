/*
 * Cuts text into lines, and a line into runs that share one font, one direction level and one
 * script class. splitRuns chooses the paragraph direction by counting letters, gets a level per
 * code point from ICU, then walks the line in reading order and assigns fonts. Only at the end are
 * the runs put in visual order; the characters inside a run stay in reading order, and its rtl
 * flag tells the shaper which way they go.
 */
#include "stage/text/text_runs.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <optional>

#include "stage/log.h"

namespace stage {
namespace {

UScriptCode scriptOf(char32_t c) {
    // ICU does nothing when the error code passed in already holds a failure, so it has to start
    // at zero.
    UErrorCode err = U_ZERO_ERROR;
    const UScriptCode s = uscript_getScript(static_cast<UChar32>(c), &err);
    return U_FAILURE(err) ? USCRIPT_COMMON : s;
}

// Characters with no script of their own: they follow their neighbours.
bool isNeutral(UScriptCode s) {
    return s == USCRIPT_COMMON || s == USCRIPT_INHERITED || s == USCRIPT_UNKNOWN;
}

// Han, kana and Hangul shape alike and live in one font; splitting a Japanese sentence at every kana would
// only cost draws.
int scriptClass(UScriptCode s) {
    switch (s) {
        case USCRIPT_HAN:
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_KATAKANA_OR_HIRAGANA:
        case USCRIPT_HANGUL:
        case USCRIPT_BOPOMOFO:
            // ICU's script codes start at 0, with -1 for an invalid one, so -2 cannot collide with
            // a real script.
            return -2;
        default:
            return static_cast<int>(s);
    }
}

// unitOf[i] becomes the index of the first UTF-16 unit of code point i. For "a", U+1F600, "b" the
// units are 0061 D83D DE00 0062 and unitOf is 0, 1, 3.
std::u16string toUtf16(std::u32string_view line, std::vector<int32_t>& unitOf) {
    std::u16string u;
    unitOf.clear();
    for (char32_t c : line) {
        unitOf.push_back(static_cast<int32_t>(u.size()));
        if (c >= 0x10000 && c <= 0x10FFFF) {
            u.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            u.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            u.push_back(static_cast<char16_t>(c > 0x10FFFF ? 0xFFFD : c));
        }
    }
    return u;
}

// One embedding level per code point (even: left to right, odd: right to left).
std::vector<UBiDiLevel> bidiLevels(std::u32string_view line, bool rtlParagraph) {
    // These values stand if any ICU step fails, so the whole line then runs in the paragraph's
    // direction.
    std::vector<UBiDiLevel> levels(line.size(), rtlParagraph ? 1 : 0);
    std::vector<int32_t> unitOf;
    const std::u16string u = toUtf16(line, unitOf);
    UErrorCode err = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_openSized(static_cast<int32_t>(u.size()), 0, &err);
    if (U_SUCCESS(err)) {
        // ICU keeps a pointer to the text instead of copying it, so u must live until ubidi_close.
        ubidi_setPara(bidi, reinterpret_cast<const UChar*>(u.data()), static_cast<int32_t>(u.size()),
                      rtlParagraph ? 1 : 0, nullptr, &err);
    }
    if (U_SUCCESS(err)) {
        const UBiDiLevel* l = ubidi_getLevels(bidi, &err);
        if (U_SUCCESS(err) && l) {
            for (size_t i = 0; i < line.size(); ++i) levels[i] = l[unitOf[i]];
        }
    }
    if (U_FAILURE(err)) log(std::string("[TextRuns] bidi failed: ") + u_errorName(err));
    if (bidi) ubidi_close(bidi);
    return levels;
}

}  // namespace

// The majority of strong letters decides, and the first one settles a tie. Two Hebrew letters
// followed by "abc" count 2 to 3, so the line is left to right. Digits and punctuation do not
// count, and a line with nothing else is left to right.
bool isRightToLeftLine(std::u32string_view line) {
    int ltr = 0, rtl = 0;
    std::optional<bool> firstRtl;
    for (char32_t c : line) {
        const UCharDirection d = u_charDirection(static_cast<UChar32>(c));
        const bool isL = d == U_LEFT_TO_RIGHT;
        const bool isR = d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC;
        if (!isL && !isR) continue;
        (isR ? rtl : ltr)++;
        if (!firstRtl) firstRtl = isR;
    }
    if (rtl != ltr) return rtl > ltr;
    return firstRtl.value_or(false);
}

// n breaks give n + 1 lines, so a trailing break leaves an empty last line. "a\r\n\nb" becomes
// "a", "", "b".
std::vector<std::u32string> splitLines(std::u32string_view text) {
    std::vector<std::u32string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r' || c == U'\n') {
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

std::vector<TextRun> splitRuns(std::u32string_view line, FontChain& chain, bool bold) {
    if (line.empty()) return {};
    const std::vector<UBiDiLevel> levels = bidiLevels(line, isRightToLeftLine(line));
    std::vector<UScriptCode> scripts(line.size());
    for (size_t i = 0; i < line.size(); ++i) scripts[i] = scriptOf(line[i]);

    struct Building {
        TextRun run;
        UBiDiLevel level = 0;
        std::optional<int> cls;  // script class of its first letter, none while it holds only neutrals
    };
    std::vector<Building> runs;
    for (size_t i = 0; i < line.size(); ++i) {
        const char32_t c = line[i];
        const bool neutral = isNeutral(scripts[i]);
        // Points into runs, so it must be taken again after the push_back below, which may move
        // the elements.
        Building* cur = runs.empty() ? nullptr : &runs.back();
        std::optional<size_t> font;
        if (neutral) {
            // Staying in the current run is tried first, so the comma and space in "a, b" do not
            // split it.
            if (cur && cur->level == levels[i] && chain.hasGlyph(cur->run.font, bold, c)) {
                font = cur->run.font;
            } else {
                // Where a direction starts (or the line does), punctuation and digits take the font of the
                // letter they lead to, so "2" inside Arabic is drawn by the Arabic font.
                for (size_t j = i + 1; j < line.size(); ++j) {
                    if (isNeutral(scripts[j])) continue;
                    const auto f = chain.firstWithGlyph(line[j], bold);
                    if (f && chain.hasGlyph(*f, bold, c)) font = f;
                    break;
                }
                // The next letter's font was no help, so the previous run's font is tried before
                // the whole chain.
                if (!font && cur && chain.hasGlyph(cur->run.font, bold, c)) font = cur->run.font;
                if (!font) font = chain.firstWithGlyph(c, bold);
            }
        } else {
            font = chain.firstWithGlyph(c, bold);
        }
        // A character no font has stays where it is and draws as the font's missing-glyph box.
        const size_t f = font.value_or(cur ? cur->run.font : 0);
        const int cls = scriptClass(scripts[i]);
        // A neutral does not break a run by script, and a run of neutrals only accepts any class.
        // In "1. Привет" the digit looks ahead and takes the letters' font, and the whole line
        // stays one run.
        const bool breaks = !cur || cur->run.font != f || cur->level != levels[i] ||
                            (!neutral && cur->cls && *cur->cls != cls);
        if (breaks) {
            runs.push_back({});
            cur = &runs.back();
            cur->run.font = f;
            cur->level = levels[i];
            cur->run.rtl = (levels[i] & 1) != 0;
        }
        // The first letter names the script for the whole run, so in a run mixing Han and kana
        // whichever comes first decides.
        if (!neutral && !cur->cls) {
            cur->cls = cls;
            cur->run.script = uscript_getShortName(scripts[i]);
        }
        cur->run.text.push_back(c);
    }

    std::vector<UBiDiLevel> runLevels;
    for (const auto& b : runs) runLevels.push_back(b.level);
    std::vector<int32_t> visual(runs.size());
    // visual[k] is the reading-order index of the run at place k from the left. Levels 1, 2, 1
    // (Arabic, a number, Arabic) give 2, 1, 0, while levels 0, 1, 0 keep their order.
    ubidi_reorderVisual(runLevels.data(), static_cast<int32_t>(runLevels.size()), visual.data());
    std::vector<TextRun> out;
    out.reserve(runs.size());
    for (int32_t logical : visual) {
        // Moving is sound because each index appears exactly once in visual.
        TextRun r = std::move(runs[static_cast<size_t>(logical)].run);
        // A run that held only neutrals, such as "123" alone, gets the ISO 15924 code for common
        // characters.
        if (r.script.empty()) r.script = "Zyyy";
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace stage
