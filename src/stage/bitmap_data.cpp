/*
 * Paints by clipping first, then unpacking pixels to premultiplied doubles, blending, and packing
 * them back. A painting method works out the box it may touch, returns without a version change if
 * that is empty, writes the pixels and reports the box through changed(), which moves the version
 * the renderer watches. Colours written to an opaque bitmap pass through fixAlpha, which holds its
 * alpha at 0xFF; erasing and masking, which only lower alpha, return early there instead.
 */
#include "stage/bitmap_data.h"

#include <algorithm>
#include <cmath>

namespace stage {
namespace {

// Blending and filtering work on premultiplied channels in 0..1 so that a transparent neighbour never
// darkens an edge; only stored pixels are straight (non-premultiplied) 8-bit.
struct Premul {
    double a = 0, r = 0, g = 0, b = 0;
};

constexpr double kInv255 = 1.0 / 255.0;

Premul unpack(uint32_t argb) {
    const double a = ((argb >> 24) & 0xFF) * kInv255;
    // One factor scales the colour to 0..1 and multiplies it by alpha: 0x80FF0000 gives a and r of
    // about 0.502 each.
    const double k = a * kInv255;
    return {a, k * ((argb >> 16) & 0xFF), k * ((argb >> 8) & 0xFF), k * (argb & 0xFF)};
}

// Rounded to the nearest 8-bit level (never negative after the clamp, so adding a half and truncating
// rounds).
uint32_t channel(double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

uint32_t pack(const Premul& p) {
    const uint32_t a = channel(p.a);
    // An alpha that rounds to 0 stores plain 0 and drops the colour, which also keeps the division
    // below away from zero.
    if (a == 0) return 0;
    const double inv = 1.0 / p.a;
    return (a << 24) | (channel(p.r * inv) << 16) | (channel(p.g * inv) << 8) | channel(p.b * inv);
}

// Half-covering red (0.5, 0.5, 0, 0) over opaque blue (1, 0, 0, 1) gives (1, 0.5, 0, 0.5), in the
// order a, r, g, b.
Premul over(const Premul& dst, const Premul& src) {
    const double k = 1.0 - src.a;
    return {src.a + dst.a * k, src.r + dst.r * k, src.g + dst.g * k, src.b + dst.b * k};
}

Premul scaled(const Premul& p, double s) { return {p.a * s, p.r * s, p.g * s, p.b * s}; }

// Keeps wild coordinates (huge, infinite, NaN) from overflowing int arithmetic once clipped.
int toPixel(double v) {
    // NaN passes through std::clamp unchanged, so it is caught first. The limit of 2^28 lets
    // copyPixels subtract two results and still fit in an int.
    if (std::isnan(v)) return 0;
    constexpr double kLimit = 1 << 28;
    return static_cast<int>(std::lround(std::clamp(v, -kLimit, kLimit)));
}

// A Pixmap whose sizes disagree with its buffer is treated as empty rather than read out of bounds.
bool usable(const Pixmap& p) {
    return !p.empty() && p.pixels.size() == static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
}

// NaN counts as 0, so a draw with such an alpha paints nothing.
double clamp01(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

// Bilinear sample at continuous pixel coordinates (pixel centres at integers), clamped to the edge so a
// magnified bitmap keeps solid borders.
Premul sampleBilinear(const Pixmap& src, double fx, double fy) {
    // Needs a source of at least 1 by 1, or the upper limit would fall below the lower; draw()
    // checks that with usable().
    fx = std::clamp(fx, 0.0, static_cast<double>(src.width - 1));
    fy = std::clamp(fy, 0.0, static_cast<double>(src.height - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    // On the last column or row both neighbours are the same pixel, so nothing is read past the
    // edge. With fx = 1.25 in a wider source, columns 1 and 2 mix at 0.75 and 0.25.
    const int x1 = std::min(x0 + 1, src.width - 1), y1 = std::min(y0 + 1, src.height - 1);
    const double tx = fx - x0, ty = fy - y0;
    const Premul p00 = unpack(src.at(x0, y0)), p10 = unpack(src.at(x1, y0));
    const Premul p01 = unpack(src.at(x0, y1)), p11 = unpack(src.at(x1, y1));
    const auto mix = [&](double v00, double v10, double v01, double v11) {
        return (v00 * (1 - tx) + v10 * tx) * (1 - ty) + (v01 * (1 - tx) + v11 * tx) * ty;
    };
    return {mix(p00.a, p10.a, p01.a, p11.a), mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
            mix(p00.b, p10.b, p01.b, p11.b)};
}

}  // namespace

uint32_t blendOver(uint32_t dst, uint32_t src, double alpha) {
    return pack(over(unpack(dst), scaled(unpack(src), clamp01(alpha))));
}

Pixmap opaqueCopy(const Pixmap& src, uint32_t background) {
    Pixmap out = src;
    const Premul bg = unpack(background | 0xFF000000u);
    for (auto& p : out.pixels) p = pack(over(bg, unpack(p))) | 0xFF000000u;
    return out;
}

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : pixels_(std::max(width, 0), std::max(height, 0)), transparent_(transparent) {
    // A zero-width bitmap of any height has no pixels; keep both sides zero so empty() tells the truth.
    if (pixels_.pixels.empty()) pixels_ = Pixmap();
    std::fill(pixels_.pixels.begin(), pixels_.pixels.end(), fixAlpha(fillColor));
}

BitmapData::BitmapData(Pixmap pixels, bool transparent)
    : pixels_(std::move(pixels)), transparent_(transparent) {
    if (!usable(pixels_)) pixels_ = Pixmap();
    if (!transparent_) {
        for (auto& p : pixels_.pixels) p = fixAlpha(p);
    }
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return pixels_.at(x, y);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    pixels_.at(x, y) = fixAlpha(argb);
    // Counts as a change even when the pixel already held this value.
    changed(x, y, x + 1, y + 1);
}

void BitmapData::fillRect(const Rect& r, uint32_t argb) {
    // Each edge is rounded by itself, not the width, so rectangles that share a fractional edge
    // meet without gap or overlap. For example x = 0.4 and w = 2.2 fill columns 0 to 2, as 2.6
    // rounds to 3.
    const int x0 = std::max(toPixel(r.x), 0), y0 = std::max(toPixel(r.y), 0);
    const int x1 = std::min(toPixel(r.x + r.w), width()), y1 = std::min(toPixel(r.y + r.h), height());
    if (x0 >= x1 || y0 >= y1) return;
    const uint32_t c = fixAlpha(argb);
    for (int y = y0; y < y1; ++y) {
        std::fill_n(pixels_.pixels.begin() + static_cast<ptrdiff_t>(y) * width() + x0, x1 - x0, c);
    }
    changed(x0, y0, x1, y1);
}

void BitmapData::copyPixels(const Pixmap& src, const Rect& srcRect, Point destPoint, bool mergeAlpha) {
    if (&src == &pixels_) {
        // Overlapping source and destination: read from a snapshot.
        const Pixmap snapshot = src;
        copyPixels(snapshot, srcRect, destPoint, mergeAlpha);
        return;
    }
    if (!usable(src)) return;
    int sx0 = toPixel(srcRect.x), sy0 = toPixel(srcRect.y);
    int sx1 = toPixel(srcRect.x + srcRect.w), sy1 = toPixel(srcRect.y + srcRect.h);
    // Destination = source + offset.
    const int dx = toPixel(destPoint.x) - sx0, dy = toPixel(destPoint.y) - sy0;
    // Clips in source coordinates against the source and this bitmap at once. With a source
    // rectangle from 0 and a destination x of -3, dx is -3 and copying starts at source column 3.
    sx0 = std::max({sx0, 0, -dx});
    sy0 = std::max({sy0, 0, -dy});
    sx1 = std::min({sx1, src.width, width() - dx});
    sy1 = std::min({sy1, src.height, height() - dy});
    if (sx0 >= sx1 || sy0 >= sy1) return;
    for (int y = sy0; y < sy1; ++y) {
        for (int x = sx0; x < sx1; ++x) {
            uint32_t& d = pixels_.at(x + dx, y + dy);
            d = fixAlpha(mergeAlpha ? blendOver(d, src.at(x, y)) : src.at(x, y));
        }
    }
    // The loop ran in source coordinates, so the offset is added to report the box in this
    // bitmap's.
    changed(sx0 + dx, sy0 + dy, sx1 + dx, sy1 + dy);
}

void BitmapData::draw(const Pixmap& src, const Matrix& m, double alpha, BlendMode mode) {
    if (&src == &pixels_) {
        // Sampling reads neighbouring pixels, which the loop would already have overwritten. The
        // snapshot is another object, so the call goes only one level deep.
        const Pixmap snapshot = src;
        draw(snapshot, m, alpha, mode);
        return;
    }
    alpha = clamp01(alpha);
    if (!usable(src) || pixels_.empty() || alpha <= 0) return;
    // Erasing cannot change an opaque bitmap: its alpha stays 0xFF.
    if (mode == BlendMode::Erase && !transparent_) return;
    const double det = m.a * m.d - m.b * m.c;
    // A matrix that flattens the picture, such as a scale of 0 on one axis, has no inverse to
    // sample through, so nothing is drawn.
    if (!std::isfinite(det) || std::abs(det) < 1e-12) return;
    const Rect box = m.map({0, 0, static_cast<double>(src.width), static_cast<double>(src.height)});
    // Rounds outward so that no candidate is missed; the centre test in the loop then decides. A
    // box from 1.6 to 3.2 tries columns 1, 2 and 3, but only 2 has its centre, 2.5, inside.
    const int x0 = std::max(toPixel(std::floor(box.x)), 0), y0 = std::max(toPixel(std::floor(box.y)), 0);
    const int x1 = std::min(toPixel(std::ceil(box.right())), width());
    const int y1 = std::min(toPixel(std::ceil(box.bottom())), height());
    if (x0 >= x1 || y0 >= y1) return;

    const Matrix inv = m.inverted();
    const double sw = src.width, sh = src.height;
    bool touched = false;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // A destination pixel takes part when its centre falls inside the source.
            const Point s = inv.apply({x + 0.5, y + 0.5});
            if (!(s.x >= 0 && s.y >= 0 && s.x < sw && s.y < sh)) continue;
            // s counts from the picture's corner while the sampler puts pixel centres at whole
            // numbers, hence the half. An unscaled draw at a whole offset thus hits each source
            // pixel exactly, without blur.
            const Premul sp = scaled(sampleBilinear(src, s.x - 0.5, s.y - 0.5), alpha);
            uint32_t& d = pixels_.at(x, y);
            if (mode == BlendMode::Erase) {
                // An opaque pixel under a source alpha of 0.6 ends at alpha 102. Its colour bits
                // stay, even when alpha reaches 0.
                const uint32_t a = channel(((d >> 24) * kInv255) * (1.0 - sp.a));
                d = (a << 24) | (d & 0x00FFFFFFu);
            } else {
                d = fixAlpha(pack(over(unpack(d), sp)));
            }
            touched = true;
        }
    }
    // Reports the whole clipped box, which for a rotated picture is larger than the pixels
    // written.
    if (touched) changed(x0, y0, x1, y1);
}

void BitmapData::applyAlphaMask(const Pixmap& mask) {
    if (pixels_.empty() || !transparent_) return;
    // An empty or inconsistent mask covers nothing, so the whole bitmap turns transparent.
    const bool maskUsable = usable(mask);
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            const bool covered = maskUsable && x < mask.width && y < mask.height;
            const double m = covered ? (mask.at(x, y) >> 24) * kInv255 : 0.0;
            uint32_t& d = pixels_.at(x, y);
            // A pixel alpha of 200 under a mask alpha of 128 becomes 100; the colour bits are
            // kept.
            d = (channel(((d >> 24) * kInv255) * m) << 24) | (d & 0x00FFFFFFu);
        }
    }
    changed(0, 0, width(), height());
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(*this);
    copy->version_ = 0;
    return copy;
}

}  // namespace stage
