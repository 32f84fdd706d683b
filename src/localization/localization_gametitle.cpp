/*
 * Builds the game's table from the files of the strings folder, registering every language before
 * one is chosen, since the choice is made among the registered entries.
 */
#include "localization/localization_gametitle.h"

#include <fstream>
#include <sstream>

#include "localization/game_languages.h"

namespace localization {

std::string readStringFile(const std::filesystem::path& dir, const std::string& name) {
    // The bare name wins over the one with ".txt"; when neither opens, the caller gets empty
    // bytes.
    for (const std::string& file : {name, name + ".txt"}) {
        std::ifstream in(dir / file, std::ios::binary);
        if (!in) continue;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    stage::log("[Localization] no string file " + (dir / name).string());
    return {};
}

const std::array<const char*, 168>& LocalizationGAMETITLE::textIds() {
#define LOCALIZATION_LIST_ID(id) #id,
    // An id beyond 168 fails to compile, while a shorter list would leave null pointers at the
    // end.
    static const std::array<const char*, 168> ids{LOCALIZATION_GAME_TEXT_IDS(LOCALIZATION_LIST_ID)};
#undef LOCALIZATION_LIST_ID
    return ids;
}

LocalizationGAMETITLE::LocalizationGAMETITLE(LocEnvironment env)
    : Localization(std::move(env), kPickerColumns, MENU_ALIGNMENT_LEFT) {
    const std::string prefix = std::string(kTableName) + "_";
    for (const LanguageEntry& l : kGameLanguages)
        addLanguage(readStringFile(environment().stringsDir, prefix + l.fileCode), l.iconLabel, l.shortCode,
                    l.longName);
    loadCookiesOrUseOSlangOrSetDefault();
    // The first entry's file is read again here, whichever language was chosen.
    reserveDictionary(readStringFile(environment().stringsDir, prefix + kGameLanguages[0].fileCode));
}

}  // namespace localization
