/*
 * Checks that decodeUtf8 replaces and counts malformed bytes without losing the text after them,
 * and that encodeUtf8 produces bytes which decode back to the same text.
 */
#include "stage/text/utf8.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

TEST(Utf8, BadSequencesBecomeOneReplacementEachAndDecodingGoesOn) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string text;
        size_t invalid;
    };
    // A sequence that was valid until it broke off counts once, so E2 82 at the end gives one
    // U+FFFD. In ED A0 80 the A0 may not follow ED at all, so each of the three bytes is replaced
    // separately.
    const std::vector<Case> cases = {
        {"ascii and multi-byte", "a\xC3\xA9\xE0\xA4\x95\xF0\x9F\x8D\xB0", U"a\u00E9\u0915\U0001F370", 0},
        {"stray continuation", "a\x80z", U"a\uFFFDz", 1},
        {"overlong slash", "\xC0\xAF!", U"\uFFFD\uFFFD!", 2},
        {"overlong three-byte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD", 3},
        {"surrogate", "\xED\xA0\x80x", U"\uFFFD\uFFFD\uFFFDx", 3},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", 4},
        {"cut off at the end", "ok\xE2\x82", U"ok\uFFFD", 1},
        {"cut off by a new start", "\xE2\x82\xC3\xA9", U"\uFFFD\u00E9", 1},
        {"never-valid bytes", "\xFE\xFF", U"\uFFFD\uFFFD", 2},
    };
    for (const auto& c : cases) {
        const Utf8Decoded d = decodeUtf8(c.bytes);
        EXPECT_EQ(d.text, c.text) << c.what;
        EXPECT_EQ(d.invalid, c.invalid) << c.what;
    }
}

TEST(Utf8, EncodingRoundTripsEveryPlaneAndReplacesWhatIsNotAScalar) {
    const std::u32string text = U"A\u00FF\u0800\uFFFD\U00010000\U0010FFFF";
    EXPECT_EQ(decodeUtf8(encodeUtf8(text)).text, text);
    // EF BF BD is U+FFFD in UTF-8, once for the surrogate and once for the value past U+10FFFF.
    EXPECT_EQ(encodeUtf8(std::u32string{char32_t{0xD800}, char32_t{0x110000}}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace stage
