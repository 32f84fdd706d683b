// The build's check of the sound ids the code and the step tables name (tools/sound_ids.h): where it finds
// them, and that an id of another case than the library's is reported, as the build would.
#include "../../tools/sound_ids.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> idsIn(const std::string& code) {
    std::vector<std::string> ids;
    for (const auto& u : sound_ids::scan(code)) ids.push_back(u.id);
    return ids;
}

TEST(SoundIds, FoundWhereCodeAndRowsNameThem) {
    const struct {
        const char* code;
        std::vector<std::string> ids;
    } cases[] = {
        {R"(root->playSound("click"); commonSnd( "Mixer" ); sound("AddSnd");)", {"click", "Mixer", "AddSnd"}},
        {R"(frames[5].push_back(props::sound("powder2"));)", {"powder2"}},
        {R"(BowlRow r{.mixSound = "mixer", .mixHintFrame = 3};)", {"mixer"}},
        {R"(std::string pickSound = "click", placeSound = "AddSnd";)", {"click", "AddSnd"}},
        {R"(.sounds = {{5, "powder2"}, {65, "oilPouring"}}, .symbol = "bowl_12")", {"powder2", "oilPouring"}},
        {R"(r.mixSound = "";)", {""}},
        // Not sound places: other literals, comparisons, comments, a member merely named like a call.
        {R"~(find("sound_mc"); if (mixSound == "mixer") {} // sound("noSuch")
            /* playSound("nor this") */ auto s = "sound(\"x\")"; soundModel("click");)~",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(idsIn(c.code), c.ids);
    }
}

TEST(SoundIds, AnIdTheLibraryLacksIsReportedWithItsLineAndTheOtherCase) {
    const std::set<std::string> library = {"Mixer", "click", "cut"};
    const std::string row =
        "const BowlRow kBowl{\n    .mixSound = \"mixer\",\n};\nsound(\"cut\");\nsound(\"cutt\");\n";
    const auto lines = sound_ids::unknown(library, sound_ids::scan(row), "rows.cpp");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0],
        "rows.cpp:2: sound id \"mixer\" is not in the sound library (ids are case-sensitive: the library "
        "has \"Mixer\")");
    EXPECT_EQ(lines[1], "rows.cpp:5: sound id \"cutt\" is not in the sound library");
}

// What the build checks: every id the game's code names is a sound of its library.
TEST(SoundIds, TheGamesCodeNamesOnlyTheLibrarysSounds) {
    const auto problems =
        sound_ids::check(std::string(GAME_ASSETS_DIR) + "/sounds", std::string(GAME_SOURCE_DIR) + "/src");
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_GE(sound_ids::library(std::string(GAME_ASSETS_DIR) + "/sounds").size(), 40u);
}

}  // namespace
