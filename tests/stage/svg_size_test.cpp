// The picture size reader takes any text: hostile or broken roots give no size, never a throw or a hang.
#include "stage/content/svg_size.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "stage/content/library.h"

namespace stage {
namespace {

TEST(SvgSizeReader, RefusesWhatIsNoUsableSize) {
    const std::string longValue(30 * 1024, '9');
    const std::string cases[] = {
        R"(<svg width="1e999" height="10">)",
        R"(<svg width="-1e999" height="10" viewBox="0 0 1e400 5">)",
        R"(<svg width="nan" height="inf">)",
        R"(<svg width="200000" height="10">)",  // longer than any real picture
        "<svg width=\"" + longValue + "\" height=\"10\">",
        "<svg data-x=\"" + longValue + "\" width=\"4\"",  // never closed
        R"(<svg width="10" height="10)",                  // unterminated quote
        R"(<!-- <svg width="10" height="10"> --><svg>)",  // the one in the comment is not the root
        R"(<svg width="10px5" height="10">)",
        R"(<svg viewBox="0 0 10">)",
        std::string(20000, '<'),
        "<svg",
        "",
    };
    for (const auto& text : cases) EXPECT_FALSE(svgSize(text).has_value()) << text.substr(0, 60);

    // What a real root may look like still reads.
    const auto ok =
        svgSize("<?xml?><!DOCTYPE svg><svg data-x=\"" + longValue + "\" width=\"+12\" height='3.5e1px'/>");
    ASSERT_TRUE(ok.has_value());
    EXPECT_DOUBLE_EQ(ok->first, 12);
    EXPECT_DOUBLE_EQ(ok->second, 35);
}

TEST(SvgSizeReader, RandomTextNeverBreaksIt) {
    std::minstd_rand random(18);
    const std::string alphabet = "<svg widthegvB=\"' 0123456789.e-+px/>!-?\n";
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 200, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        if (round % 2) text = "<svg " + text;
        const auto size = svgSize(text);
        if (size) {
            EXPECT_TRUE(size->first > 0 && size->first <= kMaxSvgSide) << text;
            EXPECT_TRUE(size->second > 0 && size->second <= kMaxSvgSide) << text;
        }
    }
}

// The sizes the build wrote agree with the pictures themselves: a stale manifest would place art wrongly.
TEST(PictureManifest, AgreesWithEverySvg) {
    namespace fs = std::filesystem;
    const Library lib = Library::fromDirectory(GAME_ASSETS_DIR);
    int seen = 0;
    for (const auto& e : fs::recursive_directory_iterator(GAME_ASSETS_DIR "/pictures")) {
        if (e.path().extension() != ".svg") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const auto size = svgSize(text.str());
        const std::string id =
            fs::relative(e.path(), GAME_ASSETS_DIR "/pictures").replace_extension().generic_string();
        const PictureInfo info = lib.picture(id);
        ASSERT_EQ(info.found, size.has_value()) << id;
        if (size) {
            EXPECT_DOUBLE_EQ(info.width, size->first) << id;
            EXPECT_DOUBLE_EQ(info.height, size->second) << id;
        }
        ++seen;
    }
    EXPECT_GT(seen, 100);
}

}  // namespace
}  // namespace stage
