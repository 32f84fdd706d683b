#include "stage/filters.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "stage/log.h"

namespace stage {
namespace {

constexpr double kMaxBlur = 255;
constexpr double kMaxStrength = 255;
// The editor offers 1 to 3 passes, but code may ask for more: every glow of the steps asks for 4.
constexpr double kMaxQuality = 15;

// One box of a fractional width: `whole` full taps on each side of the centre and one tap of weight `frac`
// beyond them, so a blur of 5.4 pixels (a scaled window) is not rounded to 5 or 7.
struct Box {
    int whole = 0;
    double frac = 0;
    double norm = 1;
    int reach() const { return whole + (frac > 1e-9 ? 1 : 0); }
};

Box boxFor(double width) {
    const double r = (std::max(width, 1.0) - 1.0) / 2.0;
    Box b;
    b.whole = static_cast<int>(std::floor(r));
    b.frac = r - b.whole;
    b.norm = 1.0 / (2 * b.whole + 1 + 2 * b.frac);
    return b;
}

// Single-channel plane of coverage values; everything beyond its edge reads as `outside`.
struct Plane {
    int w = 0, h = 0;
    std::vector<float> v;
    float& at(int x, int y) { return v[static_cast<size_t>(y) * w + x]; }
};

// One box pass over `n` values `stride` apart, with a running sum: O(n) whatever the box width. The line is
// copied into `line` with the outside value on both ends so the loop needs no bounds checks.
void boxLine(float* data, int n, ptrdiff_t stride, const Box& box, float outside, std::vector<float>& line) {
    const int pad = box.whole + 1;
    line.assign(static_cast<size_t>(n) + 2 * pad, outside);
    float* v = line.data() + pad;
    for (int i = 0; i < n; ++i) v[i] = data[i * stride];
    double sum = 0;
    for (int k = -box.whole; k <= box.whole; ++k) sum += v[k];
    const double frac = box.frac, norm = box.norm;
    for (int i = 0; i < n; ++i) {
        const double edge = frac * (v[i - pad] + v[i + pad]);
        data[i * stride] = static_cast<float>((sum + edge) * norm);
        sum += v[i + pad] - v[i - box.whole];
    }
}

void blur(Plane& p, const Box& bx, const Box& by, int passes, float outside) {
    std::vector<float> line;
    for (int pass = 0; pass < passes; ++pass) {
        if (bx.reach() > 0) {
            for (int y = 0; y < p.h; ++y) boxLine(&p.at(0, y), p.w, 1, bx, outside, line);
        }
        if (by.reach() > 0) {
            for (int x = 0; x < p.w; ++x) boxLine(&p.at(x, 0), p.h, p.w, by, outside, line);
        }
    }
}

double clampLogged(double v, double lo, double hi, const char* what) {
    if (std::isnan(v) || v < lo || v > hi) {
        const double fixed = std::isnan(v) ? lo : std::clamp(v, lo, hi);
        log("[Filters] " + std::string(what) + " " + std::to_string(v) + " out of range, using " +
            std::to_string(fixed));
        return fixed;
    }
    return v;
}

// Straight-alpha pixel built from channels in 0..1.
uint32_t straight(double a, double r, double g, double b) {
    const auto c = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
    const uint32_t ca = c(a);
    if (ca == 0) return 0;
    return (ca << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

Pixmap applyOne(const Pixmap& src, const Filter& f, double scale, int& padL, int& padT) {
    // Pixel sizes are capped too, so a large window scale cannot make the padding (and memory) explode.
    const double blurX = std::min(clampLogged(f.blurX, 0, kMaxBlur, "blurX") * scale, kMaxBlur);
    const double blurY = std::min(clampLogged(f.blurY, 0, kMaxBlur, "blurY") * scale, kMaxBlur);
    const int passes = static_cast<int>(clampLogged(f.quality, 1, kMaxQuality, "quality"));
    const double strength = clampLogged(f.strength, 0, kMaxStrength, "strength");
    const double alpha = clampLogged(f.alpha, 0, 1, "alpha");
    const Box bx = boxFor(blurX), by = boxFor(blurY);

    int dx = 0, dy = 0;
    if (f.type == Filter::Type::DropShadow) {
        const double dist =
            std::clamp(clampLogged(f.distance, -kMaxBlur, kMaxBlur, "distance") * scale, -kMaxBlur, kMaxBlur);
        const double angle = std::isfinite(f.angleDeg) ? f.angleDeg * M_PI / 180.0 : 0.0;
        dx = static_cast<int>(std::lround(dist * std::cos(angle)));
        dy = static_cast<int>(std::lround(dist * std::sin(angle)));
    }

    // An outer effect reaches past the source by the blur's full reach, plus the shadow's offset on the side
    // it falls; an inner one stays within the source.
    const int reachX = passes * bx.reach(), reachY = passes * by.reach();
    padL = f.inner ? 0 : reachX + std::max(0, -dx);
    padT = f.inner ? 0 : reachY + std::max(0, -dy);
    const int padR = f.inner ? 0 : reachX + std::max(0, dx);
    const int padB = f.inner ? 0 : reachY + std::max(0, dy);

    Plane cover{src.width + padL + padR, src.height + padT + padB, {}};
    cover.v.resize(static_cast<size_t>(cover.w) * cover.h);
    const auto srcAlpha = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= src.width || y >= src.height) return 0.0f;
        return static_cast<float>((src.at(x, y) >> 24) / 255.0);
    };
    // Inner effects blur what lies outside the shape (the inverted alpha; beyond the picture is all outside).
    const float outside = f.inner ? 1.0f : 0.0f;
    for (int y = 0; y < cover.h; ++y) {
        for (int x = 0; x < cover.w; ++x) {
            const float a = srcAlpha(x - padL - dx, y - padT - dy);
            cover.at(x, y) = f.inner ? 1.0f - a : a;
        }
    }
    blur(cover, bx, by, passes, outside);

    const double gr = ((f.color >> 16) & 0xFF) / 255.0, gg = ((f.color >> 8) & 0xFF) / 255.0,
                 gb = (f.color & 0xFF) / 255.0;
    const uint32_t glowRgb = f.color & 0xFFFFFFu;
    const auto glowPixel = [glowRgb](double g) {
        const uint32_t a = static_cast<uint32_t>(std::clamp(g, 0.0, 1.0) * 255.0 + 0.5);
        return a ? (a << 24) | glowRgb : 0u;
    };
    Pixmap out(cover.w, cover.h);
    for (int y = 0; y < cover.h; ++y) {
        for (int x = 0; x < cover.w; ++x) {
            const double g = std::min(1.0, cover.at(x, y) * strength) * alpha;
            const int sx = x - padL, sy = y - padT;
            const bool inSrc = sx >= 0 && sy >= 0 && sx < src.width && sy < src.height;
            const uint32_t s = inSrc ? src.at(sx, sy) : 0;
            const uint32_t sa8 = s >> 24;
            const double sa = sa8 / 255.0;
            uint32_t& o = out.at(x, y);
            if (f.knockout) {
                o = glowPixel(f.inner ? g * sa : g * (1 - sa));
                continue;
            }
            // The common cases first: away from the shape's soft edges nothing needs blending.
            if (sa8 == 0) {
                o = f.inner ? 0u : glowPixel(g);
                continue;
            }
            if ((sa8 == 255 && !f.inner) || g <= 0) {
                o = s;
                continue;
            }
            const double sr = ((s >> 16) & 0xFF) / 255.0, sg = ((s >> 8) & 0xFF) / 255.0,
                         sb = (s & 0xFF) / 255.0;
            if (f.inner) {
                // The rim tints the source's own colour; the shape's alpha is kept.
                o = straight(sa, sr + (gr - sr) * g, sg + (gg - sg) * g, sb + (gb - sb) * g);
            } else {
                // Source over the glow, in straight alpha.
                const double k = g * (1 - sa);
                const double a = sa + k;
                o = straight(a, (sr * sa + gr * k) / a, (sg * sa + gg * k) / a, (sb * sa + gb * k) / a);
            }
        }
    }
    return out;
}

}  // namespace

Pixmap applyFilters(const Pixmap& src, const std::vector<Filter>& filters, double scale, int* padLeft,
                    int* padTop) {
    int totalL = 0, totalT = 0;
    Pixmap cur = src;
    if (cur.pixels.size() !=
        static_cast<size_t>(std::max(cur.width, 0)) * static_cast<size_t>(std::max(cur.height, 0))) {
        log("[Filters] picture of " + std::to_string(cur.width) + "x" + std::to_string(cur.height) +
            " has a mismatched buffer; nothing drawn");
        cur = Pixmap();
    }
    if (!std::isfinite(scale) || scale <= 0) {
        log("[Filters] scale " + std::to_string(scale) + " is not usable, using 1");
        scale = 1;
    }
    if (!cur.empty()) {
        for (const Filter& f : filters) {
            int l = 0, t = 0;
            cur = applyOne(cur, f, scale, l, t);
            totalL += l;
            totalT += t;
        }
    }
    if (padLeft) *padLeft = totalL;
    if (padTop) *padTop = totalT;
    return cur;
}

}  // namespace stage
