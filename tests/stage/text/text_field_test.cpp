/*
 * Checks how a TextField measures, redraws and clips its text by rendering it and looking at the
 * resulting pixels. The box and the text measures are in the field's own units, while
 * render(scale) returns a Pixmap in device pixels, whose inked columns inkColumns finds by alpha.
 * That Pixmap is returned by reference and belongs to the field, so a test that needs old pixels
 * after another render copies them first. The last test checks only that its pictures can be
 * saved, and leaves their look to a person.
 */
#include "stage/text/text_field.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "log_capture.h"
#include "stage/text/ink.h"

namespace stage {
namespace {

TextFieldPtr field(const std::string& text, double w = 300, double h = 80, TextFormat f = {}) {
    auto t = DisplayObject::create<TextField>(w, h);
    t->setFormat(f);
    t->setText(text);
    return t;
}

using text_test::inkColumns;

TEST(TextField, MeasuresItsTextAndItsBoundsAreTheBox) {
    TextFormat f;
    f.leading = 4;
    const auto one = field("Flour", 300, 80, f);
    // "\r\n" counts as one break, so this text has three lines, not four.
    const auto three = field("Flour\nsugar and butter\r\nEgg", 300, 80, f);
    EXPECT_EQ(one->kind(), DisplayObject::Kind::Text);
    EXPECT_EQ(three->numLines(), 3);
    // Leading goes between lines and not after the last: three lines have two gaps, which adds 2 *
    // 4.
    EXPECT_EQ(three->textHeight(), 3 * one->textHeight() + 2 * 4);
    // The width is that of the widest line, and the leading has no part in it.
    EXPECT_EQ(three->textWidth(), field("sugar and butter")->textWidth());
    EXPECT_GT(three->textWidth(), one->textWidth());
    const Rect b = three->localBounds();
    EXPECT_EQ(b.w, 300);
    EXPECT_EQ(b.h, 80);
    EXPECT_TRUE(three->hitLocal({290, 75}));  // blank corner of the box
    EXPECT_FALSE(three->hitLocal({301, 10}));
    three->setBox(120, 30);
    EXPECT_EQ(three->localBounds().w, 120);
    EXPECT_EQ(three->textWidth(), field("sugar and butter")->textWidth());  // text is not wrapped or fitted
}

TEST(TextField, OnlyRealChangesTouchTheContentAndTheNextRenderShowsThem) {
    struct Case {
        const char* what;
        std::function<void(TextField&)> change;
        bool touches;
    };
    TextFormat red;
    red.color = 0xFF0000;
    const std::vector<Case> cases = {
        {"same text", [](TextField& t) { t.setText("Mix"); }, false},
        {"same format", [](TextField& t) { t.setFormat(TextFormat{}); }, false},
        {"same box", [](TextField& t) { t.setBox(200, 60); }, false},
        {"new text", [](TextField& t) { t.setText("Mix well"); }, true},
        {"new colour", [&](TextField& t) { t.setFormat(red); }, true},
        {"new box", [](TextField& t) { t.setBox(100, 60); }, true},
    };
    for (const auto& c : cases) {
        const auto t = field("Mix", 200, 60);
        // Copied on purpose, since the field may overwrite its own Pixmap at the next render and
        // the comparison would then be of a picture with itself.
        const Pixmap before = t->render(1.0);
        // Read after the first render and right before the change, so a difference can come only
        // from the change.
        const uint64_t version = t->contentVersion();
        c.change(*t);
        EXPECT_EQ(t->contentVersion() != version, c.touches) << c.what;
        const Pixmap& after = t->render(1.0);
        EXPECT_EQ(after.pixels != before.pixels || after.width != before.width, c.touches) << c.what;
    }
}

TEST(TextField, RenderIsCachedPerScaleAndDrawsAtTheScreensPixels) {
    const auto t = field("Cupcake", 150.5, 40);
    const Pixmap& one = t->render(1.0);
    // Equal addresses show that the second call at the same scale handed back the stored picture.
    EXPECT_EQ(&t->render(1.0), &one);
    // A part pixel is rounded up: 150.5 gives 151 at scale 1, while scale 2 gives exactly 301.
    EXPECT_EQ(one.width, 151);
    EXPECT_EQ(one.height, 40);
    // The columns must be taken before the render at 2.0, because `one` refers to the field's own
    // picture.
    const auto [first1, last1] = inkColumns(one);
    const Pixmap two = t->render(2.0);
    EXPECT_EQ(two.width, 301);
    EXPECT_EQ(two.height, 80);
    const auto [first2, last2] = inkColumns(two);
    // Laid out again at twice the size, not stretched: the same word, twice as wide.
    EXPECT_NEAR(last2 - first2, 2 * (last1 - first1), 4);
    EXPECT_EQ(t->textWidth(), field("Cupcake")->textWidth());  // measures stay in the field's space
}

TEST(TextField, AlignsEachLineInTheBox) {
    struct Case {
        TextAlign align;
        double firstFrom, lastFrom;  // where ink may start and end, as a share of the box
    };
    const std::vector<Case> cases = {
        {TextAlign::Left, 0.0, 0.0}, {TextAlign::Center, 0.5, 0.5}, {TextAlign::Right, 1.0, 1.0}};
    for (const auto& c : cases) {
        TextFormat f;
        f.align = c.align;
        const auto t = field("Oven", 400, 40, f);
        const auto [first, last] = inkColumns(t->render(1.0));
        const double w = t->textWidth();
        // The free space, 400 - w, is shared out by alignment. With w = 60, centred ink would
        // start near 170 and end near 230, and right-aligned ink would run from 340 to 400. The
        // tolerance of 4 allows for ink that does not fill a glyph's full advance.
        EXPECT_NEAR(first, c.firstFrom * (400 - w), 4) << static_cast<int>(c.align);
        EXPECT_NEAR(last, c.lastFrom * (400 - w) + w, 4) << static_cast<int>(c.align);
    }
}

TEST(TextField, BadInputIsLoggedAndShownSafely) {
    LogCapture logs;
    const auto t = field("Mix \xC3\x28 and \xFF\xFE\xFD", 200, 40);
    // C3 opens a two-byte sequence, but 28 cannot continue it, which makes one. FF, FE and FD
    // cannot occur in UTF-8 and count one each, which makes four.
    EXPECT_EQ(logs.count("invalid UTF-8, 4 sequence(s) replaced"), 1u);
    EXPECT_EQ(t->numLines(), 1);
    EXPECT_GT(inkColumns(t->render(1.0)).second, 0);

    TextFormat nan;
    nan.size = std::nan("");
    t->setFormat(nan);
    // NaN must not be kept: it compares unequal even to itself, so it would defeat any check for
    // an unchanged format.
    EXPECT_EQ(t->format().size, 24);
    EXPECT_EQ(logs.count("bad text size"), 1u);

    const auto box = DisplayObject::create<TextField>(-5, std::nan(""));
    EXPECT_EQ(box->boxWidth(), 0);
    EXPECT_EQ(box->boxHeight(), 0);
    // The bad sides have become 0, so there is nothing to draw; the scale is fine here and adds no
    // message.
    EXPECT_TRUE(box->render(1.0).empty());
    EXPECT_TRUE(t->render(0).empty());
    EXPECT_TRUE(t->render(-1).empty());
    // One message for scale 0 and one for -1.
    EXPECT_EQ(logs.count("bad render scale"), 2u);
    const auto strip = field("x", 200, 1);
    const Pixmap& huge = strip->render(100);  // cut to a size a device can hold
    // 200 * 100 would be 20000 pixels, so the width is cut to 4096. The height, 1 * 100, fits and
    // stays as it is: each side is limited by itself, not in proportion.
    EXPECT_EQ(huge.width, 4096);
    EXPECT_EQ(huge.height, 100);
    EXPECT_EQ(logs.count("too big"), 1u);
}

TEST(TextField, TextOutsideTheBoxIsCut) {
    TextFormat big;
    big.size = 60;
    const auto t = field("A long line of text\nand another", 30, 20, big);
    const Pixmap& p = t->render(1.0);
    // The picture has the size of the box whatever the text needs, while textWidth() still reports
    // the uncut line.
    EXPECT_EQ(p.width, 30);
    EXPECT_EQ(p.height, 20);
    EXPECT_GT(t->textWidth(), 30);
}

// Not a check but a look: a field per script, drawn at a 2x screen's scale, for eyes on what the shaper made.
TEST(TextField, WritesASampleFieldPerScript) {
    const std::string dir = "/tmp/text_samples";
    std::filesystem::create_directories(dir);
    const std::vector<std::pair<std::string, std::string>> samples = {
        {"arabic", "اخلط الدقيق مع ٣ بيضات\nضعها في الفرن 20 دقيقة\n(مرحبا) OK!"},
        {"devanagari", "क्षमा करें, स्त्री ने आटा मिलाया\nश्री पत्र द्वार"},
        {"thai", "ผสมแป้งกับไข่ ไหม?\nอร่อยมาก!"},
        {"cjk", "小麦粉を入れて混ぜよう\n把面粉放进碗里\n밀가루를 넣어요"},
        {"latin", "Mix the flour! Смешай муку\nΑνάμειξε · Trộn bột mì · Karıştır"},
    };
    for (const auto& [name, text] : samples) {
        TextFormat f;
        f.size = 28;
        f.color = 0x5A2D0C;
        f.align = TextAlign::Center;
        const auto t = field(text, 440, 130, f);
        const Pixmap& ink = t->render(2.0);
        Pixmap p(ink.width, ink.height, 0xFFFFF4E0);
        for (size_t i = 0; i < p.pixels.size(); ++i) {
            const uint32_t s = ink.pixels[i], a = s >> 24, d = p.pixels[i];
            // Blends one colour channel over the opaque background, taking the ink's colour as not
            // yet multiplied by its alpha. For s = 90, d = 255 and a = 128 this gives (90 * 128 +
            // 255 * 127) / 255 = 172.
            auto mix = [&](int sh) {
                return (((s >> sh) & 0xFF) * a + ((d >> sh) & 0xFF) * (255 - a)) / 255;
            };
            p.pixels[i] = 0xFF000000 | (mix(16) << 16) | (mix(8) << 8) | mix(0);
        }
        // The surface uses the memory of p.pixels without copying it, so p must outlive the
        // surface and must not be resized meanwhile. The pitch is in bytes, four per pixel.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.pixels.data(), p.width, p.height, 32,
                                                            p.width * 4, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        // IMG_SavePNG returns 0 on success. A failure here does not end the test, so the surface
        // is still freed below.
        EXPECT_EQ(IMG_SavePNG(s, (dir + "/" + name + ".png").c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
}

}  // namespace
}  // namespace stage
