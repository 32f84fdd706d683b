// The case options of a label ("caseUp" for buttons, "caseUpFirst" for questions), applied with the Unicode
// case rules of the label's language: Turkish upper-cases "i" to "İ", German "ß" to "SS".
#pragma once

#include <string>
#include <string_view>

namespace localization {

inline constexpr const char* CASE_NO = "caseNo";
inline constexpr const char* CASE_UP = "caseUp";
inline constexpr const char* CASE_LOW = "caseLow";
// The first character that is not a space, in title case; nothing else changes.
inline constexpr const char* CASE_UP_FIRST = "caseUpFirst";
// The first character and every character after a space (not after a line break), in title case, each
// unless it is itself a space; nothing else changes.
inline constexpr const char* CASE_UP_FIRST_ALL = "caseUpFirstAll";

// `locale` is an ICU locale id ("tr", "pt_BR"); any other option than the four leaves the text unchanged.
std::string applyCase(std::string_view utf8, std::string_view option, const std::string& locale);

// The ICU locale of a string table's entry from its icon label: "es_ar" -> "es_AR", "en_uk" -> "en_GB",
// "br" (Brazil's flag) -> "pt_BR", "ja" -> "ja".
std::string localeForIconLabel(std::string_view iconLabel);

}  // namespace localization
