/*
 * Builds the kit's string table on top of the shared text engine, with the picker left out. The
 * constructor reads one file per game language, then has the stored or default language chosen,
 * and last reads the first language's file again as the reserve dictionary.
 */
#include "com/corvane/localization/localization_cor.h"

#include "com/corvane/localization/loc_corvane.h"
#include "localization/game_languages.h"

namespace com::corvane::localization {

LocalizationCor::LocalizationCor(::localization::LocEnvironment env, int, const std::string&)
    : Localization(std::move(env), NoPicker{}, "[LocalizationCor v1.73]") {}

LocCORVANE::LocCORVANE(::localization::LocEnvironment env) : LocalizationCor(std::move(env), 3) {
    // File names are this prefix plus the language's file code, so each starts with "LocCORVANE_".
    const std::string prefix = std::string(kTableName) + "_";
    const auto& dir = environment().stringsDir;
    for (const auto& l : ::localization::kGameLanguages)
        addLanguage(::localization::readStringFile(dir, prefix + l.fileCode), l.iconLabel, l.shortCode,
                    l.longName);
    loadCookiesOrUseOSlangOrSetDefault();
    reserveDictionary(
        ::localization::readStringFile(dir, prefix + ::localization::kGameLanguages[0].fileCode));
}

}  // namespace com::corvane::localization
