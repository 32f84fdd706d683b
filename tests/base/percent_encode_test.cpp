/*
 * Checks percentEncode against a table of exact outputs, from plain text to control bytes and
 * empty input.
 */
#include "base/percent_encode.h"

#include <gtest/gtest.h>

namespace {

TEST(PercentEncode, KeepsOnlyThePlainBytesAndTheOnesAsked) {
    struct Case {
        std::string text;
        // Bytes spared besides the plain ones: "," leaves a,b/c as a,b%2Fc.
        std::string keep;
        std::string want;
    };
    // The NUL row passes its length, 3; a bare literal would stop at "a".
    const Case cases[] = {
        {"AZaz09-._~", "", "AZaz09-._~"},
        {"a b&c=d%e", "", "a%20b%26c%3Dd%25e"},
        {"a,b/c", "", "a%2Cb%2Fc"},
        {"a,b/c", ",", "a,b%2Fc"},
        {"a,b/c", "/", "a%2Cb/c"},
        {"\r\n", "", "%0D%0A"},
        {"\xC3\xA9", "", "%C3%A9"},  // UTF-8 goes out byte by byte, upper-case hex
        {std::string("a\0b", 3), "", "a%00b"},
        {"", ",", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(base::percentEncode(c.text, c.keep), c.want) << c.text;
}

}  // namespace
