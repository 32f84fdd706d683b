// The kit's string table: its three texts (the more-games heading, the install and new badges) in the same
// 27 languages as the game's table. Kit views call loadCookiesOrUseOSlangOrSetDefault() when they open, so
// they pick up the language the player chose in the game meanwhile.
#pragma once

#include <array>

#include "com/corvane/localization/localization_cor.h"
#include "localization/string_table.h"

namespace com::corvane::localization {

class LocCORVANE : public LocalizationCor {
  public:
    static constexpr const char* kTableName = "LocCORVANE";
    static constexpr const char* IDS_TR_NEW = "IDS_TR_NEW";
    static constexpr const char* IDS_TR_INSTALL = "IDS_TR_INSTALL";
    static constexpr const char* IDS_TR_MORE_GAMES = "IDS_TR_MORE_GAMES";
    static constexpr std::array<const char*, 3> kTextIds{IDS_TR_MORE_GAMES, IDS_TR_NEW, IDS_TR_INSTALL};

    explicit LocCORVANE(::localization::LocEnvironment env);

    static LocCORVANE& INS() { return ::localization::SingleTable<LocCORVANE>::get(); }
    static LocCORVANE& instance() { return INS(); }
    static void reset() { ::localization::SingleTable<LocCORVANE>::reset(); }
    static void setup(::localization::LocEnvironment env) {
        ::localization::SingleTable<LocCORVANE>::setup(std::move(env));
    }
};

}  // namespace com::corvane::localization
