// The privacy text as the library keeps and shows it: the cleaning of a downloaded page, the cache record
// (one length-prefixed string) and the page's HTML turned into the plain lines the viewer draws.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace com::privacy {

// The server's page made fit for the viewer: 500 rounds each making the first double space one space, the
// first tab a space, a doubled line break one, and then the first line break left a space (so no two words
// ever run together); then the text from the first "<body>" on, and up to the end of the first "</body>"
// when there is one.
std::string cleanPrivacyPage(std::string page);

// A length-prefixed string: two bytes of length, big-endian, then that many bytes. None when the text does
// not fit in 65,535 bytes.
std::optional<std::string> encodeLengthPrefixed(std::string_view text);
// The text of a record; none when the record is broken (too short for its length, or bytes after it).
std::optional<std::string> decodeLengthPrefixed(std::string_view bytes);

// The page's text without its markup, one entry a line: block ends and line breaks start new lines,
// entities are decoded, white space runs become one space, and lines longer than `maxChars` characters
// (UTF-8 aware) wrap at the last space before the limit.
std::vector<std::string> htmlToLines(std::string_view html, size_t maxChars);

}  // namespace com::privacy
