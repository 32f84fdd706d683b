/*
 * Paints small bitmaps through fills, copies, transformed draws, blends and alpha masks, and
 * compares the pixels with values worked out by hand. Many of the tests are tables of named cases
 * run through one loop, so a new case is usually a new row. Results that involve blending or
 * scaling are compared with a tolerance of one step per channel, while pixels that are merely set
 * or moved must match exactly. A version counter runs through the tests as well: it goes up once
 * for a call that may have changed pixels and stays put for a call that reached none. The last two
 * tests put a Bitmap display object over shared pixel data and check that its bounds and hits
 * follow that data.
 */
#include "stage/bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using stage::Bitmap;
using stage::BitmapData;
using stage::BlendMode;
using stage::Matrix;
using stage::Pixmap;
using stage::Rect;

namespace {

// Pixels compared channel by channel, allowing for 8-bit rounding.
::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 1) {
    // Each byte is compared on its own, because one rounding step in alpha is a difference of
    // 0x01000000 in the whole number. So 0x7F336699 passes for 0x80336699, though the plain
    // integers are far apart.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
        if (std::abs(a - e) > tolerance) {
            char buf[64];
            // The message is 31 characters long, 32 with its terminator, so it fits the buffer.
            std::snprintf(buf, sizeof buf, "0x%08X, expected 0x%08X", actual, expected);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}

// A source whose every pixel is different, so a misplaced pixel cannot pass for the right one.
Pixmap numbered(int w, int h) {
    // Red tells the column and green the row, in steps of 60: pixel (2, 1) is 0xFF783C33. The
    // steps are far wider than the tolerance of near(), so neighbours can't be confused. Keep the
    // size to 5x5 at most, since row 5 would give 300 and spill out of the green byte into red.
    Pixmap p(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            p.at(x, y) = 0xFF000000u | (static_cast<uint32_t>(x * 60) << 16) | (y * 60 << 8) | 0x33;
    }
    return p;
}

// Matches are exact, with no rounding allowed, so it suits pixels that were set rather than
// blended. An empty bitmap gives 0.
int countPixels(const BitmapData& b, uint32_t value) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) n += b.getPixel32(x, y) == value;
    }
    return n;
}

}  // namespace

// Tries the ways a low alpha could get into an opaque bitmap: the constructor, a single pixel, a
// fill, an erasing draw, a mask and an adopted Pixmap. Colour is still taken from what was given,
// so 0x10FF0000 is stored as 0xFFFF0000.
TEST(BitmapData, OpaqueBitmapsKeepFullAlphaWhateverTheyAreGiven) {
    BitmapData opaque(4, 4, false, 0x00112233);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF112233u);
    opaque.setPixel32(1, 1, 0x10FF0000);
    opaque.fillRect({2, 2, 2, 2}, 0x00000000);
    // On a transparent bitmap, a full erase followed by an empty mask would leave alpha 0
    // everywhere. Here both must leave the pixels exactly as they were.
    opaque.draw(Pixmap(4, 4, 0xFFFFFFFF), {}, 1.0, BlendMode::Erase);
    opaque.applyAlphaMask(Pixmap(4, 4, 0));
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(opaque.getPixel32(3, 3), 0xFF000000u);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF112233u);

    // Colour survives under alpha 0, so pixels can't be stored multiplied by their alpha: that
    // would turn this one into plain 0.
    const BitmapData transparent(1, 1, true, 0x00112233);
    EXPECT_EQ(transparent.getPixel32(0, 0), 0x00112233u);
    const BitmapData adopted(Pixmap(1, 1, 0x00112233), false);
    EXPECT_EQ(adopted.getPixel32(0, 0), 0xFF112233u);
}

TEST(BitmapData, EmptyAndOutOfRangeCallsAreHarmless) {
    // A negative width has to become an empty bitmap as well. With -3 and 2 kept as given, the
    // product below would be -6 instead of 0.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 0}, {0, 5}, {-3, 2}}) {
        BitmapData b(w, h);
        EXPECT_EQ(b.width() * b.height(), 0);
        b.setPixel32(0, 0, 0xFFFFFFFF);
        b.fillRect({-10, -10, 100, 100}, 0xFFFFFFFF);
        b.copyPixels(numbered(3, 3), {0, 0, 3, 3}, {0, 0});
        b.draw(numbered(3, 3), Matrix::compose(0, 0, 5, 5, 30));
        b.applyAlphaMask(Pixmap(3, 3));
        EXPECT_EQ(b.getPixel32(0, 0), 0u);
        // None of the calls reached a pixel, so not one of them may move the version.
        EXPECT_EQ(b.version(), 0u);
        EXPECT_EQ(b.clone()->width(), b.width());
    }
    // Filled with blue so that a 0 read from outside can't be mistaken for a stored pixel.
    BitmapData b(2, 2, true, 0xFF0000FF);
    EXPECT_EQ(b.getPixel32(-1, 0), 0u);
    EXPECT_EQ(b.getPixel32(2, 1), 0u);
    b.setPixel32(2, 0, 0);
    b.setPixel32(0, -1, 0);
    // In a store with rows laid end to end, an unchecked write to (2, 0) would land on pixel (0,
    // 1). Counting all four pixels catches that, where a look at the nearest one might not.
    EXPECT_EQ(countPixels(b, 0xFF0000FF), 4);
}

TEST(BitmapData, FillRectIsClippedToTheBitmap) {
    struct Case {
        const char* name;
        Rect rect;
        int filled;
        bool topLeft;
        bool bottomRight;
    };
    // A rectangle covers the whole pixels between its rounded edges: 0.4 and 0.4 + 1.8 = 2.2 round
    // to 0 and 2, so 2x2 pixels are filled. The one at -3 with size 5 ends at 2 and keeps columns
    // and rows 0 and 1. A negative size fills nothing instead of being turned round, and NaN has
    // to be caught before it becomes an int, since that conversion is undefined in C++.
    const std::vector<Case> cases = {
        {"inside", {1, 1, 2, 2}, 4, false, false},
        {"over the top-left edge", {-3, -3, 5, 5}, 4, true, false},
        {"over the bottom-right edge", {6, 6, 10, 10}, 4, false, true},
        {"larger than the bitmap", {-1e9, -1e9, 2e9, 2e9}, 64, true, true},
        {"wholly outside", {8, 0, 4, 4}, 0, false, false},
        {"negative size", {4, 4, -2, -2}, 0, false, false},
        {"not a number", {NAN, 0, 3, 3}, 0, false, false},
        {"edges rounded to whole pixels", {0.4, 0.4, 1.8, 1.8}, 4, true, false},
    };
    for (const Case& c : cases) {
        BitmapData b(8, 8, true, 0);
        b.fillRect(c.rect, 0xFF00FF00);
        EXPECT_EQ(countPixels(b, 0xFF00FF00), c.filled) << c.name;
        // Several cases fill four pixels, so the count alone can't tell which ones. The two
        // corners show which end of the bitmap was reached.
        EXPECT_EQ(b.getPixel32(0, 0) != 0, c.topLeft) << c.name;
        EXPECT_EQ(b.getPixel32(7, 7) != 0, c.bottomRight) << c.name;
        // The version counts calls, not pixels: the fill that covers all 64 moves it by one, just
        // like the fill of four.
        EXPECT_EQ(b.version(), c.filled > 0 ? 1u : 0u) << c.name;
    }
}

TEST(BitmapData, BlendModes) {
    struct Case {
        const char* name;
        uint32_t dst;
        uint32_t src;
        double alpha;
        BlendMode mode;
        uint32_t expected;
    };
    // Two halves over each other: 0x80 is 128/255, about 0.502, so the joint alpha is 0.502 +
    // 0.502 * 0.498 = 0.752, or 0xC0. Red's share of that is 0.502 / 0.752, two thirds, giving
    // 0xAA and leaving 0x55 for blue. Erasing multiplies the alpha below by one minus the source
    // alpha and ignores the source colour: a quarter bite leaves 255 * 0.75 = 191, or 0xBF. The
    // colour stays even when the alpha reaches 0.
    const std::vector<Case> cases = {
        {"over: opaque source replaces", 0xFF0000FF, 0xFFFF0000, 1.0, BlendMode::Normal, 0xFFFF0000},
        {"over: half source mixes", 0xFF0000FF, 0x80FF0000, 1.0, BlendMode::Normal, 0xFF80007F},
        {"over: draw alpha scales the source", 0xFF0000FF, 0xFFFF0000, 0.5, BlendMode::Normal, 0xFF80007F},
        // Colour must not be darkened by the empty pixel underneath.
        {"over: onto nothing keeps the colour", 0x00000000, 0x80FF8000, 1.0, BlendMode::Normal, 0x80FF8000},
        {"over: two halves", 0x800000FF, 0x80FF0000, 1.0, BlendMode::Normal, 0xC0AA0055},
        {"over: invisible source", 0xFF0000FF, 0x00FF0000, 1.0, BlendMode::Normal, 0xFF0000FF},
        {"erase: full", 0xFF336699, 0xFF000000, 1.0, BlendMode::Erase, 0x00336699},
        {"erase: half", 0xFF336699, 0x80FFFFFF, 1.0, BlendMode::Erase, 0x7F336699},
        {"erase: half of half", 0x80336699, 0x80000000, 1.0, BlendMode::Erase, 0x40336699},
        {"erase: none", 0xFF336699, 0x00FFFFFF, 1.0, BlendMode::Erase, 0xFF336699},
        {"erase: draw alpha scales the bite", 0xFF336699, 0xFF000000, 0.25, BlendMode::Erase, 0xBF336699},
    };
    for (const Case& c : cases) {
        BitmapData b(3, 3, true, c.dst);
        b.draw(Pixmap(3, 3, c.src), {}, c.alpha, c.mode);
        EXPECT_TRUE(near(b.getPixel32(1, 1), c.expected)) << c.name;
        // The same table checks the bare blending function. It takes no mode and always blends
        // over, so the erase rows are excused. Joining the two with || makes a plain bool, so a
        // failure here prints the case name but not the two pixel values.
        EXPECT_TRUE(near(stage::blendOver(c.dst, c.src, c.alpha), c.expected) || c.mode == BlendMode::Erase)
            << c.name;
    }
}

TEST(BitmapData, TransformedDrawPutsPixelsWhereTheTransformSends) {
    struct Landing {
        int dx, dy;  // destination pixel
        int sx, sy;  // source pixel it must show; -1: untouched
    };
    struct Case {
        const char* name;
        Matrix m;
        std::vector<Landing> landings;
    };
    // A destination pixel shows the source pixel under its centre. At scale 2 the centre of column
    // 7 is 7.5, which maps back to 3.75 and so to source column 3. The mirrored matrix sends (x,
    // y) to (4 - y, 4 - x): the centre (0.5, 0.5) goes to (3.5, 3.5), so source pixel (0, 0) lands
    // on (3, 3).
    const std::vector<Case> cases = {
        {"moved",
         Matrix::compose(2, 1, 1, 1, 0),
         {{2, 1, 0, 0}, {5, 4, 3, 3}, {4, 1, 2, 0}, {1, 1, -1, -1}, {6, 1, -1, -1}}},
        // Scaled up, the corners of each edge stay the corner pixels; beyond the 8x8 image nothing is drawn.
        {"scale 2",
         Matrix::compose(0, 0, 2, 2, 0),
         {{0, 0, 0, 0}, {7, 0, 3, 0}, {0, 7, 0, 3}, {7, 7, 3, 3}, {8, 8, -1, -1}}},
        {"scale 0.5", Matrix::compose(0, 0, 0.5, 0.5, 0), {{2, 0, -1, -1}, {0, 2, -1, -1}}},
        // Turned a quarter clockwise about (4, 0): source (i, j) lands on (3 - j, i).
        {"rotate 90",
         Matrix::compose(4, 0, 1, 1, 90),
         {{3, 0, 0, 0},
          {0, 0, 0, 3},
          {3, 3, 3, 0},
          {0, 3, 3, 3},
          {2, 1, 1, 1},
          {1, 2, 2, 2},
          {4, 0, -1, -1}}},
        {"rotate -90 and mirror", Matrix{0, -1, -1, 0, 4, 4}, {{3, 3, 0, 0}, {0, 0, 3, 3}, {3, 0, 3, 0}}},
    };
    const Pixmap src = numbered(4, 4);
    for (const Case& c : cases) {
        // Larger than each of the drawn images, so there is room around them to show anything
        // painted past an edge.
        BitmapData b(10, 10, true, 0);
        b.draw(src, c.m);
        for (const Landing& l : c.landings) {
            // A negative source column marks a destination that must still hold the 0 the bitmap
            // began with.
            const uint32_t expected = l.sx < 0 ? 0u : src.at(l.sx, l.sy);
            EXPECT_TRUE(near(b.getPixel32(l.dx, l.dy), expected)) << c.name << " at " << l.dx << "," << l.dy;
        }
    }
    // Halving averages each 2x2 block of the source.
    BitmapData half(2, 2, true, 0);
    // Each 2x2 block holds two black and two white pixels, which average to 127.5, about 0x80.
    // Picking a single source pixel instead would give pure black or pure white.
    Pixmap checker(4, 4, 0xFF000000);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) checker.at(x, y) = (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000;
    }
    half.draw(checker, Matrix::compose(0, 0, 0.5, 0.5, 0));
    EXPECT_TRUE(near(half.getPixel32(0, 0), 0xFF808080));
    EXPECT_TRUE(near(half.getPixel32(1, 1), 0xFF808080));
}

TEST(BitmapData, CopyPixelsClipsBothSidesAndCanReadItself) {
    const Pixmap src = numbered(4, 4);
    BitmapData b(4, 4, true, 0);
    // Source rect hangs off the source's top-left; destination hangs off the bitmap's bottom-right.
    b.copyPixels(src, {-1, -1, 3, 3}, {2, 2});
    // Source pixel (0, 0) lies one in from the rectangle's corner, so it lands one in from (2, 2),
    // on (3, 3). Source (1, 1) would land on (4, 4), outside. That leaves one pixel written and 15
    // untouched, and shows that clipping the source moves the destination along with it.
    EXPECT_EQ(b.getPixel32(3, 3), src.at(0, 0));
    EXPECT_EQ(b.getPixel32(2, 2), 0u);
    EXPECT_EQ(countPixels(b, 0), 15);

    // Shifting a bitmap within itself must read the pixels as they were, not the ones just written.
    BitmapData row(4, 1, true, 0);
    row.copyPixels(numbered(4, 1), {0, 0, 4, 1}, {0, 0});
    const Pixmap before = row.pixels();
    // Copied in place from left to right, pixel 0 would be written over pixel 1, then read again
    // for pixel 2, and smear along the whole row. The copy taken just before keeps the old values
    // to compare with.
    row.copyPixels(row.pixels(), {0, 0, 3, 1}, {1, 0});
    for (int x = 1; x < 4; ++x) EXPECT_EQ(row.getPixel32(x, 0), before.at(x - 1, 0));

    BitmapData merged(1, 1, true, 0xFF0000FF);
    // With the last argument true the pixel is blended over what is there; with false it replaces
    // it, alpha included, which is why the second result is compared exactly.
    merged.copyPixels(Pixmap(1, 1, 0x80FF0000), {0, 0, 1, 1}, {0, 0}, true);
    EXPECT_TRUE(near(merged.getPixel32(0, 0), 0xFF80007F));
    merged.copyPixels(Pixmap(1, 1, 0x80FF0000), {0, 0, 1, 1}, {0, 0}, false);
    EXPECT_EQ(merged.getPixel32(0, 0), 0x80FF0000u);
}

TEST(BitmapData, AlphaMaskMultipliesAlphaAndHidesWhatItDoesNotCover) {
    struct Case {
        uint32_t dst, mask, expected;
    };
    // Just the mask's alpha counts, whatever its colour. Two halves give 128 * 128 / 255 = 64, or
    // 0x40, and the colour below stays as it was even at alpha 0.
    const std::vector<Case> cases = {
        {0xFF102030, 0xFF000000, 0xFF102030},
        {0xFF102030, 0x80FFFFFF, 0x80102030},
        {0x80102030, 0x80000000, 0x40102030},
        {0xFF102030, 0x00FFFFFF, 0x00102030},
    };
    for (const Case& c : cases) {
        BitmapData b(2, 1, true, c.dst);
        Pixmap mask(1, 1, c.mask);  // covers only the left pixel
        b.applyAlphaMask(mask);
        EXPECT_TRUE(near(b.getPixel32(0, 0), c.expected)) << std::hex << c.dst << " " << c.mask;
        // The mask is one pixel wide and the bitmap two. The pixel beyond it counts as masked out,
        // not as left alone.
        EXPECT_EQ(b.getPixel32(1, 0) >> 24, 0u);
    }
}

TEST(BitmapData, VersionMovesOnlyWhenPixelsMayHaveChanged) {
    struct Case {
        const char* name;
        std::function<void(BitmapData&)> op;
        bool bumps;
    };
    const Pixmap src = numbered(2, 2);
    // The rows that must not move the version cover different ways of touching nothing: outside
    // the bitmap, invisible, too thin, or reading without writing.
    const std::vector<Case> cases = {
        {"set inside", [](BitmapData& b) { b.setPixel32(1, 1, 1); }, true},
        {"set outside", [](BitmapData& b) { b.setPixel32(9, 1, 1); }, false},
        {"fill",
         [](BitmapData& b) {
             b.fillRect({0, 0, 1, 1}, 1);
         },
         true},
        {"copy",
         [&](BitmapData& b) {
             b.copyPixels(src, {0, 0, 2, 2}, {3, 3});
         },
         true},
        {"copy off the edge",
         [&](BitmapData& b) {
             b.copyPixels(src, {0, 0, 2, 2}, {4, 0});
         },
         false},
        {"draw", [&](BitmapData& b) { b.draw(src, Matrix::compose(1, 1, 1, 1, 0)); }, true},
        {"draw off the edge", [&](BitmapData& b) { b.draw(src, Matrix::compose(-5, 0, 1, 1, 0)); }, false},
        {"draw at alpha 0", [&](BitmapData& b) { b.draw(src, {}, 0.0); }, false},
        // Overlaps pixel 0's box but covers no pixel's centre.
        {"draw between pixel centres",
         [&](BitmapData& b) {
             // The two source columns shrink to the strip from x 0.6 to 0.8. The centre of column
             // 0 is at 0.5, just left of it, so no pixel is painted although the boxes overlap.
             b.draw(src, Matrix{0.1, 0, 0, 1, 0.6, 0});
         },
         false},
        {"draw flattened to nothing", [&](BitmapData& b) { b.draw(src, Matrix::compose(0, 0, 0, 1, 0)); },
         false},
        {"erase", [&](BitmapData& b) { b.draw(src, {}, 1.0, BlendMode::Erase); }, true},
        {"mask", [](BitmapData& b) { b.applyAlphaMask(Pixmap(1, 1, 0xFF000000)); }, true},
        {"read",
         [](BitmapData& b) {
             (void)b.getPixel32(0, 0);
             (void)b.clone();
         },
         false},
    };
    for (const Case& c : cases) {
        // A new bitmap starts at version 0, so filling it in the constructor does not count as a
        // change.
        BitmapData b(4, 4, true, 0xFFFFFFFF);
        c.op(b);
        EXPECT_EQ(b.version(), c.bumps ? 1u : 0u) << c.name;
    }
}

TEST(BitmapData, CloneIsIndependent) {
    BitmapData original(2, 2, false, 0xFF123456);
    original.setPixel32(0, 0, 0xFF000000);
    const auto copy = original.clone();
    copy->setPixel32(1, 1, 0xFFFFFFFF);
    EXPECT_EQ(copy->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(original.getPixel32(1, 1), 0xFF123456u);
    EXPECT_FALSE(copy->transparent());
    // One step for the original's own write. The write to the copy must not show up here.
    EXPECT_EQ(original.version(), 1u);
}

TEST(OpaqueCopy, FlattensOntoTheBackground) {
    struct Case {
        uint32_t pixel, background, expected;
    };
    // Half red over white: red stays at 255, while green and blue keep 255 * 127 / 255 = 127 of
    // the background, giving 0xFFFF7F7F.
    const std::vector<Case> cases = {
        {0x00FF0000, 0xFF00FF00, 0xFF00FF00},
        {0xFF112233, 0xFF00FF00, 0xFF112233},
        {0x80FF0000, 0xFFFFFFFF, 0xFFFF7F7F},
        // The background counts as opaque even when given without alpha.
        {0x00000000, 0x000000FF, 0xFF0000FF},
    };
    for (const Case& c : cases) {
        const Pixmap out = stage::opaqueCopy(Pixmap(2, 1, c.pixel), c.background);
        ASSERT_EQ(out.width, 2);
        EXPECT_TRUE(near(out.at(1, 0), c.expected)) << std::hex << c.pixel;
    }
}

TEST(Bitmap, BoundsAndHitsFollowTheSharedPixels) {
    auto data = std::make_shared<BitmapData>(4, 3, true, 0xFFFFFFFF);
    data->fillRect({2, 0, 2, 3}, 0);  // the right half bitten away
    const auto bmp = stage::DisplayObject::create<Bitmap>(data);
    EXPECT_EQ(bmp->kind(), stage::DisplayObject::Kind::Bitmap);
    const Rect r = bmp->localBounds();
    EXPECT_EQ(r.w, 4);
    EXPECT_EQ(r.h, 3);
    struct Probe {
        double x, y;
        bool hit;
    };
    // A hit needs a point inside the bounds and a pixel there whose alpha is not 0. A point falls
    // in the pixel below its whole part, so (1.9, 2.9) is pixel (1, 2). The row at -0.1 guards
    // against a plain cast to int, which would round it to column 0 and report a hit.
    for (const Probe& p : std::vector<Probe>{{0, 0, true},
                                             {1.9, 2.9, true},
                                             {2.1, 1, false},
                                             {-0.1, 1, false},
                                             {4, 1, false},
                                             {1, 3, false}}) {
        EXPECT_EQ(bmp->hitLocal({p.x, p.y}), p.hit) << p.x << "," << p.y;
    }
    // Painting into the shared data shows through at once.
    data->setPixel32(3, 1, 0x01000000);
    // An alpha of 1 out of 255 is already enough for a hit.
    EXPECT_TRUE(bmp->hitLocal({3.5, 1.5}));

    // The version has to go up even when the data is taken away. If it fell back to 0, the change
    // could be mistaken for old content.
    const uint64_t before = bmp->contentVersion();
    bmp->setBitmapData(nullptr);
    EXPECT_GT(bmp->contentVersion(), before);
    EXPECT_TRUE(bmp->localBounds().empty());
    EXPECT_FALSE(bmp->hitLocal({0, 0}));
}

TEST(Bitmap, ShapeHitsOnTheStageSkipTheBittenPixels) {
    auto data = std::make_shared<BitmapData>(4, 4, true, 0xFFFFFFFF);
    // Erases a 2x2 patch at (2, 0), so columns 2 and 3 are gone in rows 0 and 1 and whole again
    // below.
    data->draw(Pixmap(2, 2, 0xFF000000), Matrix::compose(2, 0, 1, 1, 0), 1.0, BlendMode::Erase);
    const auto bmp = stage::DisplayObject::create<Bitmap>(data);
    bmp->setPosition(100, 50);
    bmp->setScale(10);
    struct Probe {
        double x, y;
        bool box, shape;
    };
    // At position (100, 50) and scale 10 the bitmap covers x 100 to 140 and y 50 to 90. Stage
    // point (125, 55) goes back to (2.5, 0.5), in the erased patch: the box test hits there and
    // the shape test does not.
    for (const Probe& p : std::vector<Probe>{{105, 55, true, true},       // pixel (0, 0)
                                             {125, 55, true, false},      // pixel (2, 0), eaten
                                             {135, 75, true, true},       // pixel (3, 2)
                                             {99, 55, false, false},      // left of it
                                             {145, 85, false, false}}) {  // beyond the scaled size
        EXPECT_EQ(bmp->hitTestPoint(p.x, p.y, false), p.box) << p.x << "," << p.y;
        EXPECT_EQ(bmp->hitTestPoint(p.x, p.y, true), p.shape) << p.x << "," << p.y;
    }
}
