#include "stage/text/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "log_capture.h"
#include "stage/text/utf8.h"
#include "stage/text/ink.h"

namespace stage {
namespace {

FontChain& chain() { return *FontChain::shared(); }

TextLayout lay(const std::string& text, TextFormat f = {}, double scale = 1) {
    return TextLayout(decodeUtf8(text).text, f, scale, chain());
}

using text_test::inkColumns;

TEST(TextLayout, HeightGrowsWithLinesAndLeadingAndWidthIsTheWidestLine) {
    TextFormat f;
    f.leading = 5;
    const TextLayout one = lay("Flour", f);
    const TextLayout three = lay("Flour\nand sugar\nEgg", f);
    ASSERT_EQ(three.lines().size(), 3u);
    EXPECT_EQ(three.height(), 3 * one.height() + 2 * 5);
    EXPECT_EQ(three.width(), lay("and sugar", f).width());
    EXPECT_EQ(lay("Flour\r\n").lines().size(), 2u);
    EXPECT_EQ(lay("").lines().size(), 1u);
    EXPECT_EQ(lay("").height(), one.height() - 0);
}

TEST(TextLayout, SizeAndScaleGrowMeasuresInProportion) {
    for (const std::string text : {"Mix it well", "اخلط جيدا", "अच्छी तरह मिलाओ", "よく混ぜてね", "ผสมให้ดี"}) {
        TextFormat small, big;
        small.size = 20;
        big.size = 40;
        const TextLayout a = lay(text, small), b = lay(text, big), c = lay(text, small, 2.0);
        EXPECT_NEAR(b.width(), 2.0 * a.width(), 0.1 * a.width() + 2) << text;
        EXPECT_NEAR(b.height(), 2.0 * a.height(), 2) << text;
        EXPECT_EQ(c.width(), b.width()) << text;  // scale 2 of size 20 is size 40 in device pixels
        EXPECT_EQ(c.pixelSize(), 40);
    }
}

TEST(TextLayout, BoldDrawsHeavierStrokesInEveryScript) {
    TextFormat bold;
    bold.bold = true;
    auto ink = [](const TextLayout& l) {
        Pixmap p(l.width() + 8, l.height());
        l.draw(p, p.width);
        uint64_t sum = 0;
        for (uint32_t px : p.pixels) sum += px >> 24;
        return sum;
    };
    for (const std::string text : {"Butter", "زبدة", "मक्खन", "เนย", "バター", "버터"})
        EXPECT_GT(ink(lay(text, bold)), ink(lay(text)) * 1.15) << text;
}

// Joined Arabic letters take their narrower connected forms; Devanagari clusters fold the virama in.
TEST(TextLayout, ShapedWordsAreNarrowerThanTheirLettersSetApart) {
    for (const std::string word : {"الدقيق", "بيضة", "क्षत्रिय", "स्त्री"}) {
        const std::u32string cps = decodeUtf8(word).text;
        int apart = 0;
        for (char32_t c : cps) apart += lay(encodeUtf8(std::u32string(1, c))).width();
        EXPECT_LT(lay(word).width(), apart * 0.9) << word;
    }
}

// Shaped left to right, the letters of an Arabic word come out in reading order from the left: joined, but
// backwards. Only the right-to-left direction the run carries puts the first letter on the right.
TEST(TextLayout, ArabicIsShapedRightToLeft) {
    const std::u32string word = U"\u0628\u064A\u0636\u0629";  // "egg"
    const TextLayout shaped(word, {}, 1, chain());
    const TextLayout forcedLtr(U"\u202D" + word + U"\u202C", {}, 1, chain());
    ASSERT_EQ(shaped.lines()[0].runs.size(), 1u);
    EXPECT_TRUE(shaped.lines()[0].runs[0].run.rtl);
    Pixmap a(120, 50), b(120, 50);
    shaped.draw(a, 120);
    forcedLtr.draw(b, 120);
    EXPECT_NE(a.pixels, b.pixels);
    // The word's first letter (beh, its dot below the line) is at the right end, the closing teh marbuta
    // (dots above) at the left.
    const int baseline = shaped.lines()[0].ascent;
    auto lowInk = [&](const Pixmap& p, int x0, int x1) {
        int n = 0;
        for (int y = baseline + 2; y < p.height; ++y)
            for (int x = x0; x < x1; ++x) n += (p.at(x, y) >> 24) > 128;
        return n;
    };
    const int w = shaped.width();
    EXPECT_GT(lowInk(a, w * 2 / 3, w), lowInk(a, 0, w / 3));
    EXPECT_LT(lowInk(b, w * 2 / 3, w), lowInk(b, 0, w / 3));
}

TEST(TextLayout, LinesAlignWithinTheBoxAndInkTakesTheFormatsColour) {
    const int box = 300;
    const int slack = 4;  // side bearings of the glyphs
    struct Case {
        TextAlign align;
        const char* what;
    };
    for (const auto& [align, what] : std::vector<Case>{
             {TextAlign::Left, "left"}, {TextAlign::Center, "center"}, {TextAlign::Right, "right"}}) {
        TextFormat f;
        f.color = 0x3366CC;
        f.align = align;
        const TextLayout l = lay("Cake\nCupcake", f);
        Pixmap p(box, l.height());
        l.draw(p, box);
        const auto [first, last] = inkColumns(p);
        ASSERT_GE(first, 0) << what;
        switch (align) {
            case TextAlign::Left:
                EXPECT_LE(first, slack) << what;
                break;
            case TextAlign::Right:
                EXPECT_GE(last, box - 1 - slack) << what;
                break;
            case TextAlign::Center:
                EXPECT_NEAR((first + last) / 2.0, box / 2.0, slack) << what;
                break;
        }
        size_t wrongColour = 0, solid = 0;
        for (uint32_t px : p.pixels) {
            if ((px >> 24) == 0) continue;
            wrongColour += (px & 0xFFFFFF) != f.color;
            solid += (px >> 24) == 0xFF;
        }
        EXPECT_EQ(wrongColour, 0u) << what;
        EXPECT_GT(solid, 50u) << what;
    }
}

TEST(TextLayout, DrawingCutsAtThePixmapEdges) {
    TextFormat f;
    f.size = 80;
    f.align = TextAlign::Right;
    const TextLayout l = lay("Too big for the box\nsecond line", f);
    Pixmap tiny(7, 5);
    l.draw(tiny, 3);  // the line starts far left of the pixmap and runs past it
    Pixmap none;
    l.draw(none, 100);
    SUCCEED();
}

// Every size that gives no pixels lays out empty; only one that is no size at all (or no scale) is logged, not
// a good size in a window shrunk to a few pixels or to none, which would log at every frame.
TEST(TextLayout, SizesWithoutPixelsGiveAnEmptyLayoutAndOnlyBadOnesAreLogged) {
    struct Case {
        double size, scale;
        bool logged;
    } cases[] = {
        {0.0, 1, true},          {-3.0, 1, true},       {std::nan(""), 1, true},
        {1e308 * 10, 1, true},   {24, std::nan(""), true}, {24, -1, true},
        {24, 1.0 / 768, false},  {24, 0, false},        {0.3, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " scale " << c.scale);
        LogCapture logs;
        TextFormat f;
        f.size = c.size;
        const TextLayout l = lay("x", f, c.scale);
        EXPECT_EQ(l.width(), 0);
        EXPECT_EQ(l.pixelSize(), 0);
        EXPECT_EQ(logs.count("[TextLayout] bad text size"), c.logged ? 1u : 0u);
    }
}

}  // namespace
}  // namespace stage
