/*
 * Runs small pictures through stage::applyFilters and checks the size, padding and pixels that
 * come back. Tests describe an effect with glow or shadow, draw the source with square or as a
 * single pixel, and pass both to run, which keeps the output together with its left and top
 * padding. That padding ties the two coordinate systems together: source pixel (x, y) lies at
 * (padLeft + x, padTop + y) in the output. Expected values are worked out from box widths and
 * offsets, with a tolerance of one alpha step where rounding can enter. The last test also swaps
 * the global log sink and has to put the earlier one back.
 */
#include "stage/filters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stage/log.h"

using stage::Filter;
using stage::Pixmap;

namespace {

// Pixels are packed with alpha in the top byte, then red, green and blue, so this is opaque red.
// Filter colours carry only the lower three bytes, and opacity is set through Filter::alpha.
constexpr uint32_t kRed = 0xFFFF0000;

// Uses the same blur on both axes and leaves inner, knockout and alpha at the defaults of Filter;
// tests that need them change the returned value before running it.
Filter glow(uint32_t color, double blur, double strength = 1, int quality = 1) {
    Filter f;
    f.type = Filter::Type::Glow;
    f.color = color;
    f.blurX = f.blurY = blur;
    f.strength = strength;
    f.quality = quality;
    return f;
}

// The angle is in degrees with y pointing down, so 0 moves the shadow right and 90 moves it down.
// Blur defaults to 0, which gives a hard-edged copy whose position can be checked pixel by pixel.
Filter shadow(double distance, double angleDeg, double blur = 0) {
    Filter f;
    f.type = Filter::Type::DropShadow;
    f.color = 0x000000;
    f.blurX = f.blurY = blur;
    f.strength = 1;
    f.distance = distance;
    f.angleDeg = angleDeg;
    return f;
}

// An opaque red square of `side` pixels inside a transparent margin.
Pixmap square(int side, int margin = 0) {
    // The margin is added on both sides, so square(16, 3) is 22 pixels wide with its first red
    // pixel at (3, 3).
    Pixmap p(side + 2 * margin, side + 2 * margin, 0);
    for (int y = margin; y < margin + side; ++y) {
        for (int x = margin; x < margin + side; ++x) p.at(x, y) = kRed;
    }
    return p;
}

int alphaOf(uint32_t p) { return static_cast<int>(p >> 24); }
uint32_t rgbOf(uint32_t p) { return p & 0xFFFFFF; }

struct Filtered {
    Pixmap out;
    // Starts at -1, which is no valid padding, so a call that fails to write these outputs cannot
    // pass for one that reports 0.
    int padLeft = -1, padTop = -1;
};

// scale turns the stage units of blur and distance into pixels; the source itself is not resized.
Filtered run(const Pixmap& src, const std::vector<Filter>& filters, double scale = 1) {
    Filtered r;
    r.out = stage::applyFilters(src, filters, scale, &r.padLeft, &r.padTop);
    return r;
}

}  // namespace

TEST(Filters, OutputGrowsByTheEffectsReach) {
    // Right and bottom padding are not returned by applyFilters, so they are checked through the
    // output size: width must be 6 + padLeft + padRight.
    struct Case {
        const char* name;
        std::vector<Filter> filters;
        double scale;
        int padLeft, padTop, padRight, padBottom;
    };
    Filter wide = glow(0x00FF00, 0);
    wide.blurX = 6;  // a 6-wide box reaches 3 pixels on each side
    Filter innerGlow = glow(0x00FF00, 8);
    innerGlow.inner = true;
    // A box of width w reaches (w - 1) / 2 pixels per pass, rounded up: 3 gives 1, 4 gives 1.5 and
    // so 2, and 3 at scale 2 is 6 wide and gives 3. A shadow adds its offset only on the side it
    // falls towards and takes nothing off the other: up-left by 4 with a reach of 1 pads 5, 5, 1,
    // 1. The capped case is three passes of 127, the reach of a 255-wide box.
    const std::vector<Case> cases = {
        {"no filters", {}, 1, 0, 0, 0, 0},
        {"3-wide box", {glow(0, 3)}, 1, 1, 1, 1, 1},
        {"fractional box reaches one more pixel", {glow(0, 4)}, 1, 2, 2, 2, 2},
        {"each pass reaches again", {glow(0, 3, 1, 3)}, 1, 3, 3, 3, 3},
        {"blur is in stage units", {glow(0, 3)}, 2, 3, 3, 3, 3},
        {"no blur", {glow(0, 0)}, 1, 0, 0, 0, 0},
        {"only across", {wide}, 1, 3, 0, 3, 0},
        {"inner effects stay inside", {innerGlow}, 1, 0, 0, 0, 0},
        {"shadow to the right", {shadow(5, 0)}, 1, 0, 0, 5, 0},
        {"shadow up-left, blurred", {shadow(4 * std::sqrt(2.0), -135, 3)}, 1, 5, 5, 1, 1},
        {"shadow distance scales too", {shadow(5, 90)}, 2, 0, 0, 0, 10},
        {"pixel blur is capped however large the window", {glow(0, 255, 1, 3)}, 1000, 381, 381, 381, 381},
        {"filters add up", {glow(0, 3), shadow(2, 180)}, 1, 3, 1, 1, 1},
    };
    const Pixmap src = square(6);
    for (const Case& c : cases) {
        const Filtered r = run(src, c.filters, c.scale);
        EXPECT_EQ(r.padLeft, c.padLeft) << c.name;
        EXPECT_EQ(r.padTop, c.padTop) << c.name;
        EXPECT_EQ(r.out.width, 6 + c.padLeft + c.padRight) << c.name;
        EXPECT_EQ(r.out.height, 6 + c.padTop + c.padBottom) << c.name;
        // Tests index pixels by row and column, so the buffer must hold exactly width times height
        // entries.
        EXPECT_EQ(r.out.pixels.size(), static_cast<size_t>(r.out.width) * r.out.height) << c.name;
    }
}

TEST(Filters, BlurOfOnePixelIsTheBoxKernel) {
    // A single opaque pixel spreads into the (repeated) box: 1/3 per axis for one 3-wide pass,
    // (1 2 3 2 1)/9 per axis for two; a 2-wide box is (1/4 1/2 1/4).
    struct Case {
        double blur;
        int quality;
        std::vector<double> kernel;  // one axis, from the centre outwards
    };
    const std::vector<Case> cases = {
        {3, 1, {1.0 / 3, 1.0 / 3}},
        {3, 2, {3.0 / 9, 2.0 / 9, 1.0 / 9}},
        {2, 1, {0.5, 0.25}},
    };
    for (const Case& c : cases) {
        Filter f = glow(0x0000FF, c.blur, 1, c.quality);
        f.knockout = true;  // so the centre shows the glow, not the source
        const Filtered r = run(Pixmap(1, 1, kRed), {f});
        // The kernel lists the centre and then one weight per step outwards, so three entries mean
        // a reach of 2.
        const int reach = static_cast<int>(c.kernel.size()) - 1;
        // Fatal on mismatch, because the coordinates below are built from reach and would be wrong
        // or out of range with another padding.
        ASSERT_EQ(r.padLeft, reach);
        for (int dy = 0; dy <= reach; ++dy) {
            for (int dx = 0; dx <= reach; ++dx) {
                // The blur works on each axis separately, so a pixel's weight is the product of
                // its two axis weights. For two passes at (1, 0) that is 2/9 * 3/9, or about 19 of
                // 255. The centre is 0 because knockout cuts the source's own pixel out.
                const double expected = dx == 0 && dy == 0 ? 0.0 : c.kernel[dx] * c.kernel[dy];
                const uint32_t p = r.out.at(reach + dx, reach + dy);
                EXPECT_NEAR(alphaOf(p), expected * 255, 1)
                    << "blur " << c.blur << " q" << c.quality << " at " << dx << "," << dy;
                // Symmetric: the mirrored pixel matches.
                EXPECT_EQ(p, r.out.at(reach - dx, reach - dy));
            }
        }
    }
}

TEST(Filters, OuterGlowSpreadsPastTheEdgeInItsColourAndLeavesTheInside) {
    const Pixmap src = square(10);
    const Filtered r = run(src, {glow(0x00FF00, 5, 2)});
    const int pad = r.padLeft;
    ASSERT_GT(pad, 0);
    // One above the largest alpha, so the first pixel next to the edge passes the comparison.
    int previousAlpha = 256;
    // Walks outwards from the left edge, in a row far enough from the corners that only horizontal
    // distance matters. The 5-wide box covers two, then one red column, so strength 2 gives alphas
    // of about 0.8 and 0.4, both below the clamp, and the fade stays visible.
    for (int x = pad - 1; x >= 0; --x) {
        const uint32_t p = r.out.at(x, pad + 5);
        EXPECT_EQ(rgbOf(p), 0x00FF00u) << x;
        EXPECT_GT(alphaOf(p), 0) << x;
        EXPECT_LT(alphaOf(p), previousAlpha) << "fades with distance, at " << x;
        previousAlpha = alphaOf(p);
    }
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) ASSERT_EQ(r.out.at(pad + x, pad + y), kRed) << x << "," << y;
    }
    // Strength is clamped: a strong glow is solid next to the edge, never more than the glow's own alpha.
    Filter strong = glow(0x00FF00, 5, 100);
    strong.alpha = 0.5;
    // The blur is the same as before, so pad still holds for this output. Next to the edge the
    // coverage of 0.4 times 100 is clamped to 1 and then halved by alpha, which gives about 128.
    const Filtered s = run(src, {strong});
    EXPECT_NEAR(alphaOf(s.out.at(pad - 1, pad + 5)), 128, 1);
}

TEST(Filters, InnerGlowStaysInsideAndTintsTheRim) {
    Filter f = glow(0x0000FF, 5, 1);
    f.inner = true;
    const int margin = 3;
    const Pixmap src = square(16, margin);
    const Filtered r = run(src, {f});
    // An inner effect adds no padding, so the same (x, y) addresses both pictures in the loop
    // below.
    ASSERT_EQ(r.out.width, src.width);
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            ASSERT_EQ(alphaOf(r.out.at(x, y)), alphaOf(src.at(x, y))) << "shape kept at " << x << "," << y;
        }
    }
    // Both samples lie in the middle row. The 5-wide box reaches 2 pixels, so it touches the
    // outside from the leftmost column but not from 8 pixels in.
    const uint32_t rim = r.out.at(margin, margin + 8), centre = r.out.at(margin + 8, margin + 8);
    EXPECT_GT(rim & 0xFF, 0u) << "the rim turns towards blue";
    EXPECT_LT((rim >> 16) & 0xFF, 0xFFu);
    EXPECT_EQ(centre, kRed) << "the glow does not reach the middle";
    // Where the shape touches the picture's own edge, beyond counts as outside too.
    const Filtered edge = run(square(16), {f});
    EXPECT_GT(edge.out.at(0, 8) & 0xFF, 0u);
}

TEST(Filters, KnockoutRemovesTheSource) {
    struct Case {
        const char* name;
        bool inner;
    };
    for (const Case& c : std::vector<Case>{{"outer", false}, {"inner", true}}) {
        Filter f = glow(0x00FF00, 5, 1);
        f.inner = c.inner;
        f.knockout = true;
        const int margin = 3;
        const Filtered r = run(square(16, margin), {f});
        const int o = r.padLeft + margin;  // the square's top-left in the output
        for (int y = 0; y < r.out.height; ++y) {
            for (int x = 0; x < r.out.width; ++x) {
                // Checked on transparent pixels too, so the source colour may not linger even
                // where alpha is 0.
                ASSERT_NE(rgbOf(r.out.at(x, y)), 0xFF0000u)
                    << c.name << ": source colour left at " << x << "," << y;
                if (alphaOf(r.out.at(x, y)) > 0) {
                    ASSERT_EQ(rgbOf(r.out.at(x, y)), 0x00FF00u) << c.name;
                }
            }
        }
        // Eight pixels in is beyond the glow's reach of 2, so the inner glow leaves nothing there,
        // and the outer glow is cut out across the whole shape.
        EXPECT_EQ(alphaOf(r.out.at(o + 8, o + 8)), 0) << c.name << ": the middle is gone";
        // Outer knockout keeps the glow outside the shape; inner keeps it along the shape's inside rim.
        EXPECT_EQ(alphaOf(r.out.at(o - 1, o + 8)) > 0, !c.inner) << c.name;
        EXPECT_EQ(alphaOf(r.out.at(o, o + 8)) > 0, c.inner) << c.name;
    }
}

TEST(Filters, DropShadowFallsByDistanceAlongTheAngle) {
    struct Case {
        double distance, angle;
        int dx, dy;
    };
    // dx and dy are distance times the cosine and sine of the angle: 4 * sqrt(2) at 45 degrees
    // moves 4 along each axis.
    const std::vector<Case> cases = {
        {5, 0, 5, 0}, {5, 90, 0, 5}, {5, 180, -5, 0}, {4 * std::sqrt(2.0), 45, 4, 4}, {3, -90, 0, -3},
    };
    const Pixmap src = square(8);
    for (const Case& c : cases) {
        Filter f = shadow(c.distance, c.angle);
        f.alpha = 0.5;
        const Filtered r = run(src, {f});
        // With no blur the shadow is the square moved by (dx, dy), under the source.
        const int sx = r.padLeft, sy = r.padTop;
        for (int y = 0; y < r.out.height; ++y) {
            for (int x = 0; x < r.out.width; ++x) {
                // The source starts at the padding, not at 0. At 180 degrees padLeft is 5, so the
                // source begins in column 5 and the shadow in column 0.
                const bool inSource = x >= sx && x < sx + 8 && y >= sy && y < sy + 8;
                const bool inShadow =
                    x >= sx + c.dx && x < sx + c.dx + 8 && y >= sy + c.dy && y < sy + c.dy + 8;
                const uint32_t p = r.out.at(x, y);
                // The source is tested first because it covers the shadow where they overlap; the
                // half-transparent black shows only outside it.
                if (inSource) {
                    ASSERT_EQ(p, kRed) << c.angle << " at " << x << "," << y;
                } else if (inShadow) {
                    ASSERT_EQ(rgbOf(p), 0u) << c.angle;
                    ASSERT_NEAR(alphaOf(p), 128, 1) << c.angle << " at " << x << "," << y;
                } else {
                    ASSERT_EQ(alphaOf(p), 0) << c.angle << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(Filters, InnerShadowDarkensTheSideFacingAwayFromTheLight) {
    Filter f = shadow(3, 0, 0);  // falls to the right: the inside of the left edge is shaded
    f.inner = true;
    const Filtered r = run(square(10), {f});
    EXPECT_EQ(r.out.width, 10);
    // The shadow shades columns 0 to 2, so column 1 is nearly black while column 8 keeps the
    // source colour.
    EXPECT_LT((r.out.at(1, 5) >> 16) & 0xFF, 0x10u);
    EXPECT_EQ(r.out.at(8, 5), kRed);
}

TEST(Filters, BadValuesAreLoggedAndClamped) {
    std::vector<std::string> lines;
    // setLogSink returns the sink it replaces. The lambda refers to the local lines, so previous
    // must be restored before the test returns.
    const auto previous = stage::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    Filter f = glow(0x00FF00, NAN, 2, 99);
    const Filtered r = run(square(4), {f}, -1);
    // The in-range twin of the bad filter: a blur of NAN becomes 0 and a quality of 99 becomes 15.
    // With no blur or distance the scale does not affect the pixels, so the default scale serves
    // for the comparison.
    Filter clamped = glow(0x00FF00, 0, 2, 15);
    const Filtered expected = run(square(4), {clamped});
    stage::setLogSink(previous);
    EXPECT_EQ(r.out.pixels, expected.out.pixels);
    // A lower bound, since glow sets blurX and blurY alike and the bad blur may be reported once
    // per axis.
    ASSERT_GE(lines.size(), 3u);  // the blur, the quality, the scale
    for (const auto& l : lines) EXPECT_EQ(l.rfind("[Filters] ", 0), 0u) << l;

    // The steps' hover glow asks for four passes: that is in range, and four spread further than three.
    lines.clear();
    stage::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    const Filtered four = run(Pixmap(1, 1, kRed), {glow(0x0000FF, 3, 1, 4)});
    const Filtered three = run(Pixmap(1, 1, kRed), {glow(0x0000FF, 3, 1, 3)});
    stage::setLogSink(previous);
    // gtest evaluates the streamed message only on failure, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
    // A 3-wide box reaches 1 pixel per pass, so four passes pad 4 and three pad 3.
    EXPECT_GT(four.padLeft, three.padLeft);

    // Nothing to filter: nothing out, no padding, and a broken buffer is not read.
    const Filtered none = run(Pixmap(), {glow(0, 9)});
    EXPECT_TRUE(none.out.empty());
    EXPECT_EQ(none.padLeft, 0);
    Pixmap broken(8, 8);
    // An 8 by 8 picture needs 64 pixels, so its size now disagrees with its buffer.
    broken.pixels.resize(3);
    stage::setLogSink([](std::string_view) {});
    EXPECT_TRUE(run(broken, {glow(0, 9)}).out.empty());
    stage::setLogSink(previous);
}
