/*
 * Checks which face a FontChain picks for a character, weight and CJK region, and what it reports
 * when font files are missing. A chain is an ordered list of faces: firstWithGlyph gives an index
 * into it, and font() opens that face at a weight and pixel size. The tests use real font files,
 * so their results depend on the Noto and DejaVu fonts installed on the machine. Where messages
 * matter, a LogCapture is made before the chain whose lines it counts.
 */
#include "stage/text/font_chain.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "log_capture.h"
#include "stage/text/text_layout.h"
#include "stage/text/utf8.h"

namespace stage {
namespace {

TEST(FontChain, EverySampleSentenceOfTheGamesLanguagesHasAGlyphForEachCharacter) {
    // Letters alone are not enough for these: some sentences also hold the script's own digits,
    // combining marks or full-width punctuation.
    const std::vector<std::pair<const char*, std::string>> samples = {
        {"Arabic", "اخلط الدقيق مع البيض والحليب، ثم ضعه في الفرن لمدة ٢٠ دقيقة!"},
        {"Hindi", "आटे में अंडे और दूध मिलाएँ, फिर इसे ओवन में रखें।"},
        {"Thai", "ผสมแป้งกับไข่และนม แล้วนำเข้าเตาอบ 20 นาที"},
        {"Japanese", "小麦粉に卵と牛乳を混ぜて、オーブンで２０分焼きましょう！"},
        {"Chinese", "把面粉、鸡蛋和牛奶混合，然后放进烤箱烤二十分钟。"},
        {"Korean", "밀가루에 달걀과 우유를 섞은 다음 오븐에서 20분 동안 구워요."},
        {"Russian", "Смешай муку с яйцами и молоком, затем поставь в духовку на 20 минут."},
        {"Greek", "Ανάμειξε το αλεύρι με τα αυγά και το γάλα, μετά βάλ' το στον φούρνο."},
        {"Turkish", "Unu yumurta ve sütle karıştır, sonra fırında 20 dakika pişir."},
        {"Vietnamese", "Trộn bột mì với trứng và sữa, rồi nướng trong lò 20 phút nhé."},
    };
    for (const auto& [language, sentence] : samples) {
        const auto missing = missingGlyphs(sentence);
        EXPECT_TRUE(missing.empty()) << language << ": first missing U+" << std::hex
                                     << (missing.empty() ? 0u : static_cast<unsigned>(missing[0]));
    }
}

TEST(FontChain, MissingGlyphsListsEachUnknownCharacterOnceAndIgnoresLineBreaks) {
    // U+F0001 and U+F0002 are private use characters, which the fonts are expected to lack. The
    // first occurs twice but must be listed once, in order of appearance, and the line break
    // characters must not be listed at all.
    const std::u32string text = U"a\U000F0001b\U000F0001\r\n\U000F0002";
    EXPECT_EQ(missingGlyphs(encodeUtf8(text)), (std::vector<char32_t>{0xF0001, 0xF0002}));
}

TEST(FontChain, TheCjkFaceIsChosenByRegionName) {
    const std::vector<std::pair<CjkRegion, std::string>> cases = {
        {CjkRegion::Japanese, "Noto Sans CJK JP"},
        {CjkRegion::SimplifiedChinese, "Noto Sans CJK SC"},
        {CjkRegion::TraditionalChinese, "Noto Sans CJK TC"},
        {CjkRegion::Korean, "Noto Sans CJK KR"}};
    for (const auto& [region, family] : cases) {
        FontChain chain("NotoSans", region);
        for (bool bold : {false, true}) {
            // One Hangul syllable serves for all four regions, since each regional face has to
            // contain it. The family name of the opened font then tells which face was chosen.
            const auto i = chain.firstWithGlyph(U'한', bold);
            // The index is an optional and is dereferenced on the next line, so an empty one must
            // end the test here.
            ASSERT_TRUE(i) << family;
            EXPECT_EQ(TTF_FontFaceFamilyName(chain.font(*i, bold, 20)), family) << "bold " << bold;
        }
    }
}

TEST(FontChain, LanguageTagsPickTheirCjkRegion) {
    // Case is ignored, and both "-" and "_" separate the parts of a tag. "kok" is a language of
    // its own, so matching on the first two letters would wrongly give Korean. Tags without a CJK
    // region, and the empty tag, give Japanese.
    const std::vector<std::pair<std::string, CjkRegion>> cases = {
        {"ja", CjkRegion::Japanese},
        {"ko", CjkRegion::Korean},
        {"ko-KR", CjkRegion::Korean},
        {"zh", CjkRegion::SimplifiedChinese},
        {"zh-Hans-CN", CjkRegion::SimplifiedChinese},
        {"zh_TW", CjkRegion::TraditionalChinese},
        {"zh-Hant", CjkRegion::TraditionalChinese},
        {"ZH-HK", CjkRegion::TraditionalChinese},
        {"kok", CjkRegion::Japanese},
        {"en", CjkRegion::Japanese},
        {"", CjkRegion::Japanese}};
    for (const auto& [tag, region] : cases) EXPECT_EQ(cjkRegionForLanguage(tag), region) << tag;
}

TEST(FontChain, EveryBoldFontIsBoldAndOnlyFilesWithoutABoldCutAreMadeBold) {
    auto& chain = *FontChain::shared();
    // One index names the same place in both lists, so the loop can use i for either weight only
    // if the lists are equally long.
    ASSERT_EQ(chain.size(true), chain.size(false));
    for (size_t i = 0; i < chain.size(true); ++i) {
        const auto& b = chain.face(i, true);
        const bool hasBoldFile = b.name.find("Bold") != std::string::npos;
        // Exactly one of the two must hold: the face comes from a bold file, or its boldness is
        // synthetic. Both at once would thicken a font that is already bold.
        EXPECT_NE(hasBoldFile, b.fakeBold) << b.name;
        EXPECT_TRUE(TTF_GetFontStyle(chain.font(i, true, 20)) & TTF_STYLE_BOLD) << b.name;
        EXPECT_FALSE(TTF_GetFontStyle(chain.font(i, false, 20)) & TTF_STYLE_BOLD)
            << chain.face(i, false).name;
    }
    EXPECT_EQ(chain.face(0, true).name, "NotoSans-Bold");
}

TEST(FontChain, MissingFontsAreLoggedOnceAndTextStillDrawsWithTheRest) {
    LogCapture logs;
    // Only this folder is searched, so the CJK face is the one face that can be found.
    FontChain onlyCjk("NotoSans", CjkRegion::Japanese, {"/usr/share/fonts/opentype/noto"});
    ASSERT_EQ(onlyCjk.size(false), 1u);
    EXPECT_EQ(logs.count("NotoSansThai-Regular not found"), 1u);
    const TextLayout latin(U"Latin still shows", TextFormat{}, 1, onlyCjk);
    // The CJK face has Latin letters too, so the text has a real width although the Latin font is
    // missing.
    EXPECT_GT(latin.width(), 100);

    FontChain none("NotoSans", CjkRegion::Japanese, {"/nonexistent"});
    EXPECT_EQ(none.size(false), 0u);
    EXPECT_EQ(logs.count("no fonts found"), 1u);
    const TextLayout empty(U"nothing to draw with", TextFormat{}, 1, none);
    Pixmap pm(50, 20);
    // Drawing with a chain of no faces has to get by without a font to open.
    empty.draw(pm, 50);
    EXPECT_EQ(empty.width(), 0);
    EXPECT_GT(empty.height(), 0);  // the line still takes its place
}

TEST(FontChain, ManySizesInTurnKeepWorkingWithoutPilingUp) {
    FontChain chain;
    const TextLayout before(U"Whisk", TextFormat{}, 1, chain);
    // Asks for 295 sizes, 5 to 299. With at most 64 fonts open afterwards, the chain cannot keep
    // one for each size.
    for (int px = 5; px < 300; ++px) ASSERT_NE(chain.font(0, false, px), nullptr) << px;
    EXPECT_LE(chain.openFontCount(), 64u);
    EXPECT_TRUE(chain.hasGlyph(0, false, U'W'));
    const TextLayout after(U"Whisk", TextFormat{}, 1, chain);
    // The size used by the first layout may have been dropped in between, so this shows that
    // getting it again gives the same measures.
    EXPECT_EQ(after.width(), before.width());
}

TEST(FontChain, AnotherFamilyGoesFirstAndAnUnknownOneFallsBackToNoto) {
    LogCapture logs;
    const FontChain dejavu("DejaVuSans");
    EXPECT_EQ(dejavu.face(0, false).name, "DejaVuSans");
    EXPECT_EQ(dejavu.face(0, true).name, "DejaVuSans-Bold");
    EXPECT_EQ(dejavu.size(false), FontChain::shared()->size(false));  // not a second time as the last resort
    // Spaces in a family name do not matter. The regular file may carry a "-Regular" ending, as
    // Noto's does, or none, as with DejaVu, and both forms must be found.
    EXPECT_EQ(FontChain("Noto Sans").face(0, false).name, "NotoSans-Regular");
    EXPECT_EQ(FontChain("DejaVu Sans").face(0, false).name, "DejaVuSans");
    const FontChain unknown("ComicKitchen");
    EXPECT_EQ(unknown.face(0, false).name, "NotoSans-Regular");
    // The quoted name is part of the searched text, so only the message about the requested family
    // is counted.
    EXPECT_EQ(logs.count("'ComicKitchen' not found"), 1u);
}

// A machine with the game's fonts says nothing about the last-resort ones it lacks; a machine without one of
// the game's own fonts says which.
TEST(FontChain, OnlyAMissingFontOfTheGameIsReported) {
    const std::string noto = "/usr/share/fonts/truetype/noto", notoOt = "/usr/share/fonts/opentype/noto",
                      dejavu = "/usr/share/fonts/truetype/dejavu", none = "/nonexistent/fonts";
    // Each row lists the folders to search, the fonts that must be reported and the names that
    // must not appear in the log.
    struct Case {
        const char* name;
        std::vector<std::string> folders;
        std::vector<std::string> reported, quiet;
    } cases[] = {
        {"the game's fonts, no fallback fonts", {noto, notoOt, none}, {}, {"DroidSansFallbackFull", "DejaVuSans"}},
        {"the game's fonts and DejaVu", {noto, notoOt, dejavu}, {}, {"DroidSansFallbackFull"}},
        {"no CJK font", {noto, dejavu}, {"NotoSansCJK-Regular"}, {"DroidSansFallbackFull"}},
        {"no Noto at all", {dejavu}, {"NotoSans-Regular", "NotoSansThai-Regular"}, {"DroidSansFallbackFull"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so the counts below start at zero, and before the chain, so that
        // lines logged during construction are caught.
        LogCapture logs;
        const FontChain chain("NotoSans", CjkRegion::Japanese, c.folders);
        EXPECT_GT(chain.size(false), 0u);
        for (const auto& f : c.reported) EXPECT_EQ(logs.count("font " + f + " not found"), 1u) << f;
        // Searches for the bare name, so a line of any wording that mentions the font fails the
        // row.
        for (const auto& f : c.quiet) EXPECT_EQ(logs.count(f), 0u) << f;
        if (c.reported.empty()) {
            // When nothing is to be reported, this also covers fonts that neither list names.
            EXPECT_EQ(logs.count("not found"), 0u);
        }
    }
}

}  // namespace
}  // namespace stage
