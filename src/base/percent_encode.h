// Percent-encoding of text that goes into a URL: the kit's routes and the consent callback's query. Both
// servers expect the same form, so it is written once here.
#pragma once

#include <string>
#include <string_view>

namespace base {

// Encodes every byte as "%XX" (upper-case hex) but letters, digits, "-", ".", "_", "~" and the bytes in
// `keep`. UTF-8 text goes out byte by byte, so a value can never add a pair or end a query.
std::string percentEncode(std::string_view text, std::string_view keep = {});

}  // namespace base
