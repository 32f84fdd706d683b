// The game's string table: the text engine with the game's 168 text ids and its 27 languages. Every label of
// the game's interface is written through its one instance (INS, instance), which the root clip keeps as
// `LOC`; its picker is the only way to change the game's language.
//
//   auto& LOC = LocalizationGAMETITLE::INS();
//   LOC.locText(field, LOC.IDS_TR_PLAY, 2, true, LOC.CASE_UP);
#pragma once

#include <array>

#include "localization/game_text_ids.h"
#include "localization/localization.h"
#include "localization/string_table.h"

namespace localization {

class LocalizationGAMETITLE : public Localization {
  public:
    static constexpr const char* kTableName = "LocalizationGAMETITLE";
    // The picker's grid: seven buttons of a finger's size a row, so its 27 languages take four rows that fit
    // on the stage with readable names (two columns would need fourteen rows of that size).
    static constexpr int kPickerColumns = 7;

#define LOCALIZATION_DECLARE_ID(id) static constexpr const char* id = #id;
    LOCALIZATION_GAME_TEXT_IDS(LOCALIZATION_DECLARE_ID)
#undef LOCALIZATION_DECLARE_ID

    // Every text id of the table, in declaration order.
    static const std::array<const char*, 168>& textIds();

    // Registers the 27 languages from env.stringsDir, chooses the language, sets the English reserve.
    explicit LocalizationGAMETITLE(LocEnvironment env);

    // The one table of the run, built on first use with the environment of setup().
    static LocalizationGAMETITLE& INS() { return SingleTable<LocalizationGAMETITLE>::get(); }
    static LocalizationGAMETITLE& instance() { return INS(); }
    static void reset() { ::localization::SingleTable<LocalizationGAMETITLE>::reset(); }
    static void setup(LocEnvironment env) { SingleTable<LocalizationGAMETITLE>::setup(std::move(env)); }
};

}  // namespace localization
