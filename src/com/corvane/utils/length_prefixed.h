// The kit's text files: an unsigned 16-bit big-endian byte count followed by that many bytes of UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace com::corvane {

inline constexpr size_t kMaxLengthPrefixed = 65535;

// nullopt when the text does not fit the count.
std::optional<std::string> writeLengthPrefixed(std::string_view text);
// nullopt when the bytes are shorter than their count says.
std::optional<std::string> readLengthPrefixed(std::string_view bytes);

}  // namespace com::corvane
