// The 27 language entries of the game's string tables, in the order they are registered. The game's table
// and the kit's have the same entries, so a code stored by one selects the same entry in the other.
#pragma once

#include <array>

namespace localization {

struct LanguageEntry {
    const char* fileCode;   // the file is the table's name + "_" + this ("LocalizationGAMETITLE_EN")
    const char* iconLabel;  // the flag's frame label in the picker
    const char* shortCode;
    const char* longName;
};

inline constexpr std::array<LanguageEntry, 27> kGameLanguages{{
    {"EN", "en_us", "EN", "english"},   {"UK", "en_uk", "EN", "english"},
    {"RU", "ru", "RU", "русский"},      {"FR", "fr", "FR", "français"},
    {"AR", "es_ar", "AR", "español"},   {"MX", "es_mx", "MX", "español"},
    {"BR", "br", "BR", "português"},    {"PT", "pt", "PT", "português"},
    {"NL", "nl", "NL", "nederlands"},   {"ZH", "zh", "ZH", "中文"},
    {"DE", "de", "DE", "deutsch"},      {"ES", "es", "ES", "español"},
    {"IT", "it", "IT", "italiano"},     {"JA", "ja", "JA", "日本語"},
    {"PL", "pl", "PL", "język polski"}, {"SV", "sv", "SV", "svenska"},
    {"TR", "tr", "TR", "türkçe"},       {"KO", "ko", "KO", "한국어"},
    {"ARA", "ar", "AR", "العربية"},     {"MS", "ms", "MS", "bahasa Melayu"},
    {"TH", "th", "TH", "ไทย"},          {"DA", "da", "DA", "dansk"},
    {"FI", "fi", "FI", "suomi"},        {"HU", "hu", "HU", "magyar"},
    {"NB", "nb", "NB", "norsk bokmål"}, {"HI", "hi", "HI", "हिन्दी, हिंदी"},
    {"CS", "cs", "CS", "čeština"},
}};

// The flag frame shown for a language whose flag is missing.
inline constexpr const char* kUnknownFlag = "gg";

}  // namespace localization
