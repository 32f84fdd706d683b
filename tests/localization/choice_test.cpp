/*
 * Builds language tables over a test device's storage and checks which entry they pick. A table
 * decides while it is constructed, from the stored code and entry, then the system language, then
 * its first entry, and stores a choice made from the system language. The game's table and the
 * kit's are separate objects that meet in that store. The fixture's helpers reopen the device
 * around writes and reads, so a test sees what a restart would see.
 */
#include <gtest/gtest.h>

#include "com/corvane/localization/loc_corvane.h"
#include "loc_fixture.h"
#include "localization/localization_gametitle.h"
#include "platform/storage.h"

namespace {

using com::corvane::localization::LocCORVANE;
using localization::Localization;
using localization::LocalizationGAMETITLE;

class LanguageChoice : public ::testing::Test {
  protected:
    // A null argument leaves its key as it was and does not erase it, while an empty string is
    // written. The flush has to come before the reopen, or the next table could miss the values.
    void store(const char* code, const char* entry) {
        auto s = device.storage().store(Localization::kStoreName);
        if (code) s->set(Localization::kCodeKey, code);
        if (entry) s->set(Localization::kEntryKey, entry);
        s->flush();
        device.reopen();
    }
    std::string storedCode() {
        device.reopen();
        return device.storage()
            .store(Localization::kStoreName)
            ->get(Localization::kCodeKey)
            .get<std::string>();
    }
    // Declared before the device, so it is constructed first and destroyed last, and lines logged
    // while the device is set up or torn down fall within its lifetime.
    loc_test::LogLines log;
    loc_test::Device device;
};

TEST_F(LanguageChoice, StoredCodeThenSystemLanguageThenFirstEntry) {
    struct Case {
        const char* stored;
        const char* storedEntry;
        const char* system;
        const char* expected;
    };
    // Only the language part of the system tag counts: en-US does not lead to en_us, because both
    // English entries share EN. AR is shared in the same way by es_ar and ar, so the code alone
    // gives ar and es_ar needs the stored entry beside it.
    const std::vector<Case> cases = {
        {nullptr, nullptr, "fr-CA", "fr"},
        {nullptr, nullptr, "en-US", "en_uk"},  // shared code: the later entry
        {nullptr, nullptr, "pt", "pt"},
        {nullptr, nullptr, "pt-BR", "pt"},
        {nullptr, nullptr, "xx-YY", "en_us"},
        {nullptr, nullptr, "", "en_us"},
        {"", nullptr, "de", "de"},  // an empty stored value counts as none
        {"sv", nullptr, "de", "sv"},
        {"SVENSKA", nullptr, "de", "sv"},
        {"AR", nullptr, "de", "ar"},
        {"EN", "en_us", "de", "en_us"},  // the exact entry agrees with the code
        {"AR", "es_ar", "de", "es_ar"},
        {"FR", "es_ar", "de", "fr"},  // it disagrees (the code was written without it): the code decides
        {"AR", "nowhere", "de", "ar"},
    };
    for (const auto& c : cases) {
        // The table of the previous row may have stored its own choice, and store() skips null
        // values, so without clearing, a row with nothing stored would find that old code.
        device.storage().store(Localization::kStoreName)->clear();
        device.storage().flushAll();
        store(c.stored, c.storedEntry);
        LocalizationGAMETITLE table(device.env(c.system));
        ASSERT_NE(table.currentLanguage(), nullptr);
        EXPECT_EQ(table.currentLanguage()->iconLabel, c.expected)
            << "stored " << (c.stored ? c.stored : "-") << " / " << (c.storedEntry ? c.storedEntry : "-")
            << ", system " << c.system;
    }
}

// The first table goes out of scope before the second is built, so the store alone carries the
// choice over. Nothing calls changeLanguage: constructing the table is enough to write FR, which
// then outranks de-DE.
TEST_F(LanguageChoice, ChoiceFromSystemLanguageIsStoredAndDecidesNextTime) {
    { LocalizationGAMETITLE table(device.env("fr-FR")); }
    EXPECT_EQ(storedCode(), "FR");
    LocalizationGAMETITLE table(device.env("de-DE"));
    EXPECT_EQ(table.currentLanguage()->iconLabel, "fr");
}

TEST_F(LanguageChoice, EveryEntrySurvivesARestartInBothTables) {
    const std::vector<std::pair<const char*, const char*>> picks = {
        {"en_us", "EN"}, {"en_uk", "EN"}, {"es_ar", "AR"}, {"ar", "AR"}, {"sv", "SV"}};
    for (const auto& [pick, code] : picks) {
        {
            LocalizationGAMETITLE table(device.env());
            const auto& langs = table.languages();
            const auto it = std::find_if(langs.begin(), langs.end(),
                                         [&, pick = pick](auto& l) { return l.iconLabel == pick; });
            // changeLanguage takes a position in languages(), so the label is turned into an index
            // first.
            table.changeLanguage(static_cast<size_t>(it - langs.begin()));
        }
        // The store is not cleared between picks, so each pick must replace the entry as well as
        // the code. A leftover en_us would still agree with EN and win over a later en_uk.
        device.reopen();
        LocalizationGAMETITLE game(device.env());
        LocCORVANE kit(device.env());
        EXPECT_EQ(game.currentLanguage()->iconLabel, pick);
        EXPECT_EQ(kit.currentLanguage()->iconLabel, pick);
        // The kit and older versions read the short code: it is still written as before.
        EXPECT_EQ(storedCode(), code);
    }
}

TEST_F(LanguageChoice, ReserveAnswersWhatTheLanguageLacks) {
    store("EN", "en_uk");
    LocalizationGAMETITLE table(device.env());
    EXPECT_EQ(table.getTxt(LocalizationGAMETITLE::IDS_TR_HELP), "help") << "empty in en_uk";
    EXPECT_EQ(table.getTxt(LocalizationGAMETITLE::IDS_TR_TAP), "tap") << "absent in en_uk";
}

TEST_F(LanguageChoice, KitTableFollowsTheGamesPickWhenItsViewOpens) {
    LocalizationGAMETITLE game(device.env("en"));
    LocCORVANE kit(device.env("en"));
    EXPECT_EQ(kit.getTxt(LocCORVANE::IDS_TR_INSTALL), "Install");
    // The index is a position in the game's table and depends on the order of its entries.
    game.changeLanguage(10);  // deutsch
    // The kit keeps its own current language; this call makes it read the shared store again. It
    // works with no combo box present.
    kit.loadCookiesOrUseOSlangOrSetDefault();
    EXPECT_EQ(kit.currentLanguage()->iconLabel, "de");
    EXPECT_EQ(kit.getTxt(LocCORVANE::IDS_TR_INSTALL), "Installieren");
    EXPECT_EQ(kit.mcComboBox(), nullptr);
}

TEST_F(LanguageChoice, WithoutStorageTheChoiceStillWorks) {
    localization::LocEnvironment env = device.env("ru");
    // With no store to read or write, the system language decides, and the lack is logged exactly
    // once.
    env.storage = nullptr;
    LocalizationGAMETITLE table(std::move(env));
    EXPECT_EQ(table.currentLanguage()->iconLabel, "ru");
    EXPECT_EQ(log.count("[Localization] no storage"), 1u);
}

TEST_F(LanguageChoice, SingleTableIsSharedUntilSetUpAgain) {
    LocalizationGAMETITLE::setup(device.env("fr"));
    auto* first = &LocalizationGAMETITLE::INS();
    EXPECT_EQ(first, &LocalizationGAMETITLE::instance());
    EXPECT_EQ(first->currentLanguage()->iconLabel, "fr");
    LocalizationGAMETITLE::setup(device.env("fr"));
    // The environment is the same as before, so it is the call to setup itself that discards the
    // table; the next INS() would build another, and the pointer taken above must not be used
    // after this.
    EXPECT_TRUE(!localization::SingleTable<LocalizationGAMETITLE>::built());
    // The shared table's environment outlives the test while the device goes with the fixture, so
    // an empty one takes its place.
    LocalizationGAMETITLE::setup({});
}

}  // namespace
