/*
 * Both directions answer nullopt instead of cutting a text short, so whatever is written reads
 * back whole.
 */
#include "com/corvane/utils/length_prefixed.h"

namespace com::corvane {

std::optional<std::string> writeLengthPrefixed(std::string_view text) {
    if (text.size() > kMaxLengthPrefixed) return std::nullopt;
    std::string out;
    out += static_cast<char>((text.size() >> 8) & 0xff);
    out += static_cast<char>(text.size() & 0xff);
    out += text;
    return out;
}

std::optional<std::string> readLengthPrefixed(std::string_view bytes) {
    if (bytes.size() < 2) return std::nullopt;
    // Without the unsigned casts a byte of 0x80 or more could sign-extend; bytes 01 02 give 258.
    const size_t n = (static_cast<size_t>(static_cast<unsigned char>(bytes[0])) << 8) |
                     static_cast<unsigned char>(bytes[1]);
    if (bytes.size() < 2 + n) return std::nullopt;
    // Bytes after the counted ones are ignored.
    return std::string(bytes.substr(2, n));
}

}  // namespace com::corvane
