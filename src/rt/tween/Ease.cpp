/*
 * Implements the easing curves; each clamps its input first, so progress outside 0..1 gives an end
 * value.
 */
#include "rt/tween/Ease.hpp"

#include <cmath>
#include <numbers>

namespace velmora::rt::ease {
namespace {
double clamp01(double t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
}  // namespace

double linear(double t) { return clamp01(t); }

double quadOut(double t) {
    t = clamp01(t);
    return t * (2 - t);
}

double cubicOut(double t) {
    t = clamp01(t) - 1;
    return t * t * t + 1;
}

double cubicInOut(double t) {
    t = clamp01(t);
    if (t < 0.5) return 4 * t * t * t;
    const double u = 2 * t - 2;
    return 0.5 * u * u * u + 1;
}

double elasticOut(double t) {
    t = clamp01(t);
    // Without this, t = 1 would give about 1.0005, as the decaying wave has not quite died out
    // there.
    if (t == 0 || t == 1) return t;
    constexpr double period = 0.3;
    constexpr double shift = period / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - shift) * (2 * std::numbers::pi) / period) + 1;
}

}  // namespace velmora::rt::ease
