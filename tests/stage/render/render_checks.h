// What the renderer tests share: the fixture pictures, colours, and a tolerant pixel comparison.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "stage/picture.h"

namespace stage::render_checks {

inline const std::string kPictures = GAME_TEST_FIXTURES "/render";

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

// A 100 by 100 fixture picture ("red_square", or "red_blue": red left half, blue right half).
inline std::shared_ptr<Picture> picture(const std::string& id, double x, double y, double ox = 0,
                                        double oy = 0) {
    auto p = std::make_shared<Picture>(id, 100, 100, ox, oy);
    p->setPosition(x, y);
    return p;
}

// Channels may differ by a few steps from rounding in blends and filtering.
inline bool close(uint32_t a, uint32_t b, int tolerance = 4) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

}  // namespace stage::render_checks
