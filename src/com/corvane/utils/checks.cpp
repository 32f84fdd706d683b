#include "com/corvane/utils/checks.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace com::corvane {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool clean(std::string_view url) {
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// scheme followed by "//" and at least one character of host.
bool hasScheme(std::string_view url, std::string_view scheme) {
    const std::string head = lower(url.substr(0, scheme.size() + 3));
    return head == std::string(scheme) + "://" && url.size() > scheme.size() + 3 &&
           url[scheme.size() + 3] != '/';
}

bool isDecimal(std::string_view s) {
    return !s.empty() && s.size() <= 18 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool isStorePage(std::string_view url) {
    if (!clean(url)) return false;
    return hasScheme(url, "https") || hasScheme(url, "market") || hasScheme(url, "itms-apps") ||
           hasScheme(url, "itms-appss");
}

bool isFetchable(std::string_view url) {
    return clean(url) && (hasScheme(url, "https") || hasScheme(url, "http"));
}

std::string ListKey::text() const { return std::to_string(campaign) + "_" + std::to_string(game); }

std::optional<ListKey> parseListKey(std::string_view key) {
    const auto cut = key.find('_');
    if (cut == std::string_view::npos) return std::nullopt;
    const auto a = key.substr(0, cut), b = key.substr(cut + 1);
    if (!isDecimal(a) || !isDecimal(b)) return std::nullopt;
    ListKey k;
    std::from_chars(a.data(), a.data() + a.size(), k.campaign);
    std::from_chars(b.data(), b.data() + b.size(), k.game);
    return k;
}

bool isPackageId(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    int parts = 0;
    size_t start = 0;
    while (start <= id.size()) {
        const size_t dot = std::min(id.find('.', start), id.size());
        const auto part = id.substr(start, dot - start);
        if (part.empty()) return false;
        const auto first = static_cast<unsigned char>(part[0]);
        if (!(std::isalpha(first) || first == '_')) return false;
        if (!std::all_of(part.begin(), part.end(),
                         [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
            return false;
        ++parts;
        start = dot + 1;
    }
    return parts >= 2;
}

}  // namespace com::corvane
