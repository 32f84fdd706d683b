#include "stage/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using stage::Ease;
using stage::ease;

constexpr Ease kAllEases[] = {Ease::QuadOut,    Ease::QuadIn,       Ease::QuadInOut,  Ease::Linear,
                              Ease::CubicIn,    Ease::CubicOut,     Ease::CubicInOut, Ease::ElasticIn,
                              Ease::ElasticOut, Ease::ElasticInOut, Ease::BackOut,    Ease::BounceOut,
                              Ease::SineInOut};

TEST(Ease, EndsAreExactAndOutOfRangeIsClamped) {
    for (const Ease e : kAllEases) {
        const int i = static_cast<int>(e);
        EXPECT_EQ(ease(e, 0), 0.0) << i;
        EXPECT_EQ(ease(e, 1), 1.0) << i;
        EXPECT_EQ(ease(e, -0.5), 0.0) << i;
        EXPECT_EQ(ease(e, 1.5), 1.0) << i;
        EXPECT_EQ(ease(e, std::nan("")), 0.0) << i;
        // Near the ends the curve approaches them; the elastic forms keep their classic tail of 2^-10 or
        // less.
        EXPECT_NEAR(ease(e, 1e-9), 0.0, 1e-3) << i;
        EXPECT_NEAR(ease(e, 1 - 1e-9), 1.0, 1e-3) << i;
    }
}

TEST(Ease, KnownValuesInsideTheRange) {
    struct Case {
        Ease e;
        double t;
        double expected;
    };
    const std::vector<Case> cases = {
        {Ease::QuadOut, 0.5, 0.75},
        {Ease::QuadIn, 0.5, 0.25},
        {Ease::QuadInOut, 0.25, 0.125},
        {Ease::QuadInOut, 0.75, 0.875},
        {Ease::Linear, 0.3, 0.3},
        {Ease::CubicIn, 0.5, 0.125},
        {Ease::CubicOut, 0.5, 0.875},
        {Ease::CubicInOut, 0.25, 0.0625},
        {Ease::CubicInOut, 0.75, 0.9375},
        // Elastic, amplitude 1: a period of 0.3 puts a crest of 2^-5 above the end at t = 0.5.
        {Ease::ElasticOut, 0.5, 1 + std::sin(5 * std::numbers::pi / 6) / 32},
        {Ease::ElasticOut, 0.15, 1 + std::pow(2, -1.5)},  // the first crest, half a period in
        {Ease::ElasticIn, 0.5, -1.0 / 64},
        {Ease::ElasticInOut, 0.5, 0.5},
        // With the in-out period of 0.45, a quarter period after the middle (in doubled time) is a crest.
        {Ease::ElasticInOut, 0.5 + 0.45 / 4,
         1 + 0.5 * std::pow(2, -10 * 0.225) * std::sin(std::numbers::pi / 2)},
        {Ease::BackOut, 0.5, 1 + 0.25 * (1.70158 - 0.5 * 2.70158)},
        {Ease::BounceOut, 0.5, 0.765625},
        {Ease::BounceOut, 1 / 2.75, 1.0},  // the first landing
        {Ease::SineInOut, 0.5, 0.5},
        {Ease::SineInOut, 0.25, (1 - std::sqrt(0.5)) / 2},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ease(c.e, c.t), c.expected, 1e-9) << static_cast<int>(c.e) << " at " << c.t;
    }
}

TEST(Ease, InAndOutCurvesMirrorEachOther) {
    const std::vector<std::pair<Ease, Ease>> pairs = {
        {Ease::QuadIn, Ease::QuadOut}, {Ease::CubicIn, Ease::CubicOut}, {Ease::ElasticIn, Ease::ElasticOut}};
    for (const auto& [in, out] : pairs) {
        for (double t = 0.05; t < 1; t += 0.1) {
            EXPECT_NEAR(ease(in, t), 1 - ease(out, 1 - t), 1e-12) << static_cast<int>(in) << " at " << t;
        }
    }
    for (const Ease e : {Ease::QuadInOut, Ease::CubicInOut, Ease::ElasticInOut, Ease::SineInOut}) {
        for (double t = 0.05; t < 0.5; t += 0.1) {
            EXPECT_NEAR(ease(e, t), 1 - ease(e, 1 - t), 1e-12) << static_cast<int>(e) << " at " << t;
        }
    }
}

}  // namespace
