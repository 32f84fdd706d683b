/*
 * Converts between UTF-8 bytes and code points with two functions that keep no state between
 * calls. The decoder reads the sequence length and the limits of the second byte from the lead
 * byte, then gathers six bits from each continuation byte. The encoder picks one to four bytes by
 * the size of the code point and emits only well-formed sequences.
 */
#include "stage/text/utf8.h"

namespace stage {

Utf8Decoded decodeUtf8(std::string_view s) {
    Utf8Decoded out;
    // Each pass of the loop consumes at least one byte and adds one code point, so the text never
    // outgrows this.
    out.text.reserve(s.size());
    size_t i = 0;
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < s.size()) {
        const unsigned char b = byte(i);
        if (b < 0x80) {
            out.text.push_back(b);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        // The allowed range of the second byte shuts out overlong forms, surrogates and values past U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;
        // C0 and C1 could only begin overlong forms, so they fall to the last branch, as do stray
        // continuation bytes and F5 to FF.
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            out.text.push_back(kReplacementChar);
            ++out.invalid;
            ++i;
            continue;
        }
        size_t k = i + 1;
        bool ok = true;
        for (int n = 0; n < extra; ++n, ++k) {
            if (k >= s.size()) {
                ok = false;
                break;
            }
            const unsigned char c = byte(k);
            const unsigned char min = n == 0 ? lo : 0x80, max = n == 0 ? hi : 0xBF;
            if (c < min || c > max) {
                ok = false;
                break;
            }
            // For E2 82 AC, cp goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.text.push_back(kReplacementChar);
            ++out.invalid;
            // E2 82 41 gives one U+FFFD and then "A"; ED A0 80 fails at A0 and gives three.
            i = k;  // the bad prefix is one replacement; the byte that broke it starts afresh
            continue;
        }
        out.text.push_back(cp);
        i = k;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Replaced before the length is chosen, so U+FFFD takes the three-byte branch.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementChar;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // U+00E9 becomes C3 A9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace stage
