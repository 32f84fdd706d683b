// The easing curves, kept apart from the Tweener so that anything may use them without the display tree.
#include <cmath>
#include <numbers>

#include "stage/tween.h"

namespace stage {
namespace {

constexpr double kPi = std::numbers::pi;

double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// Amplitude 1, so the phase shift is a quarter period.
double elasticOut(double t, double period) {
    const double s = period / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}
double elasticIn(double t, double period) {
    const double s = period / 4;
    const double u = t - 1;
    return -std::pow(2, 10 * u) * std::sin((u - s) * 2 * kPi / period);
}

}  // namespace

double ease(Ease e, double t) {
    // The ends are exact whatever the curve's arithmetic, so a finished tween lands where it was told.
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    switch (e) {
        case Ease::QuadOut:
            return t * (2 - t);
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadInOut:
            return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::Linear:
            return t;
        case Ease::CubicIn:
            return t * t * t;
        case Ease::CubicOut: {
            const double u = t - 1;
            return u * u * u + 1;
        }
        case Ease::CubicInOut: {
            if (t < 0.5) return 4 * t * t * t;
            const double u = 2 * t - 2;
            return 0.5 * u * u * u + 1;
        }
        case Ease::ElasticIn:
            return elasticIn(t, 0.3);
        case Ease::ElasticOut:
            return elasticOut(t, 0.3);
        case Ease::ElasticInOut: {
            // Each half is the in or out curve on half the time, with the in-out period of 0.45.
            constexpr double period = 0.45;
            const double s = period / 4;
            const double u = 2 * t - 1;
            const double wave = std::sin((u - s) * 2 * kPi / period);
            if (u < 0) return -0.5 * std::pow(2, 10 * u) * wave;
            return 0.5 * std::pow(2, -10 * u) * wave + 1;
        }
        case Ease::BackOut: {
            constexpr double s = 1.70158;
            const double u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::BounceOut:
            return bounceOut(t);
        case Ease::SineInOut:
            return -0.5 * (std::cos(kPi * t) - 1);
    }
    return t;
}

}  // namespace stage
