#include "platform/device.h"

#include <cctype>
#include <string_view>

namespace platform {
namespace {

bool lettersOnly(std::string_view s, size_t minLength, size_t maxLength) {
    if (s.size() < minLength || s.size() > maxLength) return false;
    for (const char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string withCase(std::string_view s, int (*f)(int)) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(f(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string languageTag(const char* language, const char* country) {
    const std::string_view lang = language ? language : "";
    if (!lettersOnly(lang, 2, 3)) return "en";
    std::string tag = withCase(lang, ::tolower);
    const std::string_view region = country ? country : "";
    if (lettersOnly(region, 2, 2)) tag += "-" + withCase(region, ::toupper);
    return tag;
}

double uniformUnit(std::mt19937_64& engine) {
    // The top 53 bits, so every value is exact and 1.0 can never come out (std distributions may vary by
    // library, and a seeded test must see the same numbers everywhere).
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

}  // namespace platform
