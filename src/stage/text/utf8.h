// UTF-8 to code points and back. Decoding never fails: each bad byte sequence becomes U+FFFD, so text from a
// server or a file can always be shown.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace stage {

inline constexpr char32_t kReplacementChar = 0xFFFD;

struct Utf8Decoded {
    std::u32string text;
    size_t invalid = 0;  // how many bad sequences were replaced
};

// Overlong forms, surrogates, values past U+10FFFF, stray continuation bytes and cut-off sequences are each
// replaced by one U+FFFD (the longest bad prefix counts as one), and decoding goes on after them.
Utf8Decoded decodeUtf8(std::string_view bytes);
std::string encodeUtf8(std::u32string_view text);

}  // namespace stage
