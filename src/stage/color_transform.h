// A colour transform as the editor sets it on an instance: each channel c (0..255, alpha included) becomes
// c * multiplier + offset, clamped to 0..255. It applies to the object and everything inside it, after the
// children's own transforms (a parent's tint colours its children's tints).
//
//   obj->setColorTransform(ColorTransform::multiply(1, 0.59, 0.08));   // white art turns orange
//   obj->setColorTransform({.redOffset = 255});                          // everything redder
//
// Multipliers from 0 to 1 without offsets (a tint, a fade) are drawn directly by the renderer; offsets or
// multipliers above 1 take the slower path through a cached offscreen picture (see renderer.h).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace stage {

struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;  // -255..255

    static ColorTransform multiply(double r, double g, double b, double a = 1) {
        return {.redMultiplier = r, .greenMultiplier = g, .blueMultiplier = b, .alphaMultiplier = a};
    }

    bool operator==(const ColorTransform&) const = default;
    bool isIdentity() const { return *this == ColorTransform{}; }
    // True when the transform only scales channels down (no offsets, every multiplier within 0..1): what a
    // texture's colour and alpha modulation can draw.
    bool scalesDownOnly() const {
        const auto unit = [](double m) { return m >= 0 && m <= 1; };
        return redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0 &&
               unit(redMultiplier) && unit(greenMultiplier) && unit(blueMultiplier) && unit(alphaMultiplier);
    }
    bool finite() const {
        for (const double v : {redMultiplier, greenMultiplier, blueMultiplier, alphaMultiplier, redOffset,
                               greenOffset, blueOffset, alphaOffset}) {
            if (!std::isfinite(v)) return false;
        }
        return true;
    }

    // `inner` first, then this one: what a child with `inner` shows inside a parent with this.
    ColorTransform operator*(const ColorTransform& inner) const {
        return {redMultiplier * inner.redMultiplier,
                greenMultiplier * inner.greenMultiplier,
                blueMultiplier * inner.blueMultiplier,
                alphaMultiplier * inner.alphaMultiplier,
                redMultiplier * inner.redOffset + redOffset,
                greenMultiplier * inner.greenOffset + greenOffset,
                blueMultiplier * inner.blueOffset + blueOffset,
                alphaMultiplier * inner.alphaOffset + alphaOffset};
    }

    // One pixel, 0xAARRGGBB with straight (not premultiplied) colour.
    uint32_t apply(uint32_t argb) const {
        const auto channel = [](uint32_t c, double m, double o) {
            return static_cast<uint32_t>(std::lround(std::clamp(c * m + o, 0.0, 255.0)));
        };
        return channel(argb >> 24, alphaMultiplier, alphaOffset) << 24 |
               channel((argb >> 16) & 0xFF, redMultiplier, redOffset) << 16 |
               channel((argb >> 8) & 0xFF, greenMultiplier, greenOffset) << 8 |
               channel(argb & 0xFF, blueMultiplier, blueOffset);
    }
};

// Between two transforms, t from 0 (a) to 1 (b): how a motion tween fades a colour.
inline ColorTransform lerp(const ColorTransform& a, const ColorTransform& b, double t) {
    const auto mix = [t](double p, double q) { return p + (q - p) * t; };
    return {mix(a.redMultiplier, b.redMultiplier),   mix(a.greenMultiplier, b.greenMultiplier),
            mix(a.blueMultiplier, b.blueMultiplier), mix(a.alphaMultiplier, b.alphaMultiplier),
            mix(a.redOffset, b.redOffset),           mix(a.greenOffset, b.greenOffset),
            mix(a.blueOffset, b.blueOffset),         mix(a.alphaOffset, b.alphaOffset)};
}

}  // namespace stage
