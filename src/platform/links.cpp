#include "platform/links.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace platform {

bool isOpenableLink(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon + 1 >= url.size()) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    constexpr std::array<std::string_view, 4> kAllowed = {"http", "https", "market", "itms-apps"};
    if (std::find(kAllowed.begin(), kAllowed.end(), scheme) == kAllowed.end()) return false;
    // Control characters would let a link carry more than one argument to the system's opener.
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c < 0x20 || c == 0x7f || c == ' '; });
}

}  // namespace platform
